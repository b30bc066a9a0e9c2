/*
 * Parses a template from JSON into a ReportTemplate. LoadReportFile reads the file and LoadReport
 * checks the document, the root fields and the page. Each entry of "elements" is then sent by its
 * "kind" to ReadText, ReadLine or ReadPicture, all of which use ReadCommon for position and size.
 * FieldReader handles every field: it supplies defaults for absent keys and throws ReportError
 * with a location prefix for wrong types. Every failure throws, so nothing half-read is returned,
 * and RequireElements runs last, so a template comes back only when it has every name asked for.
 */
#include "cheque/report/ReportLoader.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// Reads the fields of one JSON object, each with its default, and reports where it is wrong.
class FieldReader
{
public:
    // FObject is kept as a reference; only the location text is copied.
    FieldReader(const QJsonObject &object, const QString &where) : FObject(object), FWhere(where) {}

    double Number(const char *key) const
    {
        const QJsonValue value = FObject.value(QLatin1String(key));
        // An absent key and a key of the wrong type get different messages. Every JSON number,
        // whole or not, passes isDouble.
        if (!value.isDouble())
            Fail(value.isUndefined() ? QStringLiteral("has no \"%1\"")
                                     : QStringLiteral("has a \"%1\" that is not a number"),
                 key);
        return value.toDouble();
    }

    double Number(const char *key, double fallback) const
    {
        // A key that is present goes through the strict check, so "left": null throws instead of
        // taking the fallback.
        return FObject.contains(QLatin1String(key)) ? Number(key) : fallback;
    }

    int Integer(const char *key, int fallback) const
    {
        const double value = Number(key, fallback);
        // For example, 12.5 becomes 12, and 12.0 differs from 12.5, so it fails; 12.0 passes as
        // 12.
        if (value != double(int(value)))
            Fail(QStringLiteral("has a \"%1\" that is not a whole number"), key);
        return int(value);
    }

    bool Boolean(const char *key, bool fallback) const
    {
        const QJsonValue value = FObject.value(QLatin1String(key));
        // Only an absent key takes the fallback; null or any other non-boolean throws.
        if (value.isUndefined())
            return fallback;
        if (!value.isBool())
            Fail(QStringLiteral("has a \"%1\" that is not true or false"), key);
        return value.toBool();
    }

    QString String(const char *key, const QString &fallback) const
    {
        const QJsonValue value = FObject.value(QLatin1String(key));
        if (value.isUndefined())
            return fallback;
        if (!value.isString())
            Fail(QStringLiteral("has a \"%1\" that is not a text"), key);
        return value.toString();
    }

    // The key must be present and a text, but an empty text is accepted.
    QString RequiredString(const char *key) const
    {
        if (!FObject.contains(QLatin1String(key)))
            Fail(QStringLiteral("has no \"%1\""), key);
        return String(key, QString());
    }

    QColor Color(const char *key, const QColor &fallback) const
    {
        const QString text = String(key, QString());
        // An absent key and an empty text both give the fallback. Otherwise QColor::fromString
        // must accept the text, for example a colour name or a "#rrggbb" value.
        if (text.isEmpty())
            return fallback;
        const QColor color = QColor::fromString(text);
        if (!color.isValid())
            Fail(QStringLiteral("has a \"%1\" that is not a colour"), key);
        return color;
    }

    // One of the given words; the index of the word.
    int Choice(const char *key, std::initializer_list<const char *> words) const
    {
        // An absent key picks the first word, index 0, and matching is case-sensitive. For
        // example, hAlign "center" gives index 2.
        const QString text = String(key, QString::fromLatin1(*words.begin()));
        int index = 0;
        for (const char *word : words) {
            if (text == QLatin1String(word))
                return index;
            ++index;
        }
        Fail(QStringLiteral("has an unknown \"%1\""), key);
        return 0;
    }

    QJsonObject Object(const char *key, bool required) const
    {
        const QJsonValue value = FObject.value(QLatin1String(key));
        // An optional object that is absent comes back empty, so a reader over it returns every
        // fallback. A required one, or one present but not an object, throws.
        if (value.isUndefined() && !required)
            return QJsonObject();
        if (!value.isObject())
            Fail(QStringLiteral("has no \"%1\" object"), key);
        return value.toObject();
    }

    [[noreturn]] void Fail(const QString &pattern, const char *key) const
    {
        // The message is the location, a blank, then the pattern with the key filled in, e.g.
        // "Template X element Y has no "left"".
        throw ReportError(FWhere + QLatin1Char(' ') + pattern.arg(QLatin1String(key)));
    }

private:
    const QJsonObject &FObject;
    QString FWhere;
};

// Templates share their reference images; each is decoded once.
bool LoadImage(const QString &path, QImage &image)
{
    // The cache is static, so it is shared across every template loaded in the process. Only
    // successful loads are cached, so a failed path is tried again next time.
    static QHash<QString, QImage> cache;
    const auto found = cache.constFind(path);
    if (found != cache.constEnd()) {
        image = *found;
        return true;
    }
    if (!image.load(path))
        return false;
    cache.insert(path, image);
    return true;
}

// Left, top, width and height have no fallback and must be numbers; the other common fields are
// optional.
void ReadCommon(const FieldReader &fields, ReportElement &element)
{
    element.Left = fields.Number("left");
    element.Top = fields.Number("top");
    element.Width = fields.Number("width");
    element.Height = fields.Number("height");
    element.Visible = fields.Boolean("visible", true);
    element.Printable = fields.Boolean("printable", true);
    element.Tag = fields.Integer("tag", 0);
}

std::unique_ptr<ReportElement> ReadText(const QJsonObject &object, const QString &where)
{
    const FieldReader fields(object, where);
    auto text = std::make_unique<ReportText>();
    ReadCommon(fields, *text);
    text->Text = fields.String("text", QString());
    const QJsonObject fontObject = fields.Object("font", true);
    const FieldReader font(fontObject, where + QStringLiteral(" font"));
    // A font needs a name. The height fallback of 0 makes an absent height fail the check below,
    // as does a height of 0 or less.
    text->Font.Name = font.RequiredString("name");
    text->Font.Height = font.Integer("height", 0);
    if (text->Font.Height <= 0)
        font.Fail(QStringLiteral("needs a \"%1\" in pixels above 0"), "height");
    // Style is optional but must be a list when given. A non-text item turns into an empty string
    // and so fails as unknown.
    const QJsonValue style = fontObject.value(QLatin1String("style"));
    if (!style.isUndefined() && !style.isArray())
        font.Fail(QStringLiteral("has a \"%1\" that is not a list"), "style");
    for (const QJsonValue &item : style.toArray()) {
        const QString word = item.toString();
        if (word == QLatin1String("bold"))
            text->Font.Bold = true;
        else if (word == QLatin1String("italic"))
            text->Font.Italic = true;
        else if (word == QLatin1String("underline"))
            text->Font.Underline = true;
        else if (word == QLatin1String("strikeout"))
            text->Font.StrikeOut = true;
        else
            font.Fail(QStringLiteral("has an unknown \"%1\""), "style");
    }
    text->Font.Color = font.Color("color", Qt::black);
    text->Font.Charset = font.Integer("charset", 1);
    // The index of the matched word is cast straight to the enum, so the word order here must
    // follow the enum's order.
    text->HAlign = HorizontalAlignment(fields.Choice("hAlign", {"left", "right", "center", "justify"}));
    text->VAlign = VerticalAlignment(fields.Choice("vAlign", {"top", "center", "bottom"}));
    text->WordWrap = fields.Boolean("wordWrap", true);
    text->LineSpacing = fields.Number("lineSpacing", 2);
    text->GapX = fields.Number("gapX", 2);
    text->GapY = fields.Number("gapY", 1);
    text->Rotation = fields.Number("rotation", 0);
    text->AutoWidth = fields.Boolean("autoWidth", false);
    text->RightToLeft = fields.Boolean("rtl", false);
    text->Clipped = fields.Boolean("clipped", true);
    return text;
}

std::unique_ptr<ReportElement> ReadLine(const QJsonObject &object, const QString &where)
{
    const FieldReader fields(object, where);
    auto line = std::make_unique<ReportLine>();
    ReadCommon(fields, *line);
    line->Diagonal = fields.Boolean("diagonal", false);
    return line;
}

std::unique_ptr<ReportElement> ReadPicture(const QJsonObject &object, const QString &where)
{
    const FieldReader fields(object, where);
    auto picture = std::make_unique<ReportPicture>();
    ReadCommon(fields, *picture);
    picture->ImagePath = fields.String("image", QString());
    // An empty image path is allowed and leaves Image unset; a non-empty one must decode, or the
    // template is refused.
    if (!picture->ImagePath.isEmpty() && !LoadImage(picture->ImagePath, picture->Image))
        fields.Fail(QStringLiteral("has an \"%1\" that cannot be read"), "image");
    picture->AutoSize = fields.Boolean("autoSize", false);
    picture->Center = fields.Boolean("center", false);
    picture->KeepAspectRatio = fields.Boolean("keepAspectRatio", false);
    picture->Stretched = fields.Boolean("stretched", false);
    picture->HighQuality = fields.Boolean("highQuality", false);
    picture->Transparent = fields.Boolean("transparent", false);
    picture->TransparentColor = fields.Color("transparentColor", Qt::white);
    return picture;
}

void ReadPage(const QJsonObject &object, const QString &where, ReportPage &page)
{
    const FieldReader fields(object, where);
    page.Name = fields.String("name", QStringLiteral("Page1"));
    page.PaperSize = fields.Integer("paperSize", 9);
    page.Width = fields.Number("width");
    page.Height = fields.Number("height");
    // Both sizes are required and must be above 0; the message names "width" for either failure.
    if (page.Width <= 0 || page.Height <= 0)
        fields.Fail(QStringLiteral("needs a positive \"%1\" and height"), "width");
    page.Orientation = PageOrientation(fields.Choice("orientation", {"portrait", "landscape"}));
    // Margins are optional; when absent, all four are 0.
    const FieldReader margins(fields.Object("margins", false), where + QStringLiteral(" margins"));
    page.MarginLeft = margins.Number("left", 0);
    page.MarginTop = margins.Number("top", 0);
    page.MarginRight = margins.Number("right", 0);
    page.MarginBottom = margins.Number("bottom", 0);
}

} // namespace

// Throws on the first name in the list that the template does not contain.
void RequireElements(const ReportTemplate &report, const QStringList &names)
{
    for (const QString &name : names)
        if (!report.FindObject(name))
            throw ReportError(QStringLiteral("Template %1 has no element %2.").arg(report.Name, name));
}

std::unique_ptr<ReportTemplate> LoadReport(const QByteArray &json, const QString &templateName,
                                           const QStringList &requiredElements)
{
    const QString where = QStringLiteral("Template %1").arg(templateName);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // The parser's offset is a byte position in the JSON text, so the message points at the place
    // it stopped.
    if (parseError.error != QJsonParseError::NoError)
        throw ReportError(QStringLiteral("%1 is not valid JSON: %2 at offset %3.")
                              .arg(where, parseError.errorString())
                              .arg(parseError.offset));
    if (!document.isObject())
        throw ReportError(where + QStringLiteral(" is not a JSON object."));

    const QJsonObject root = document.object();
    const FieldReader fields(root, where);
    auto report = std::make_unique<ReportTemplate>();
    // An absent name takes the expected one, so only a template that states a different name (case
    // counts) is refused.
    report->Name = fields.String("name", templateName);
    if (report->Name != templateName)
        throw ReportError(QStringLiteral("%1 calls itself %2.").arg(where, report->Name));
    report->Author = fields.String("author", QString());
    report->Printer = fields.String("printer", QStringLiteral("Default"));
    ReadPage(fields.Object("page", true), where + QStringLiteral(" page"), report->Page);

    const QJsonValue elements = root.value(QLatin1String("elements"));
    if (!elements.isArray())
        throw ReportError(where + QStringLiteral(" has no \"elements\" list."));
    QSet<QString> names;
    int index = 0;
    for (const QJsonValue &value : elements.toArray()) {
        // An entry that is not an object becomes an empty object with no name, so it is reported
        // by its position as having no name.
        const QJsonObject object = value.toObject();
        const QString name = object.value(QLatin1String("name")).toString();
        const QString at = name.isEmpty() ? QStringLiteral("%1 element %2").arg(where).arg(index)
                                          : QStringLiteral("%1 element %2").arg(where, name);
        if (!value.isObject() || name.isEmpty())
            throw ReportError(at + QStringLiteral(" has no name."));
        // Names are compared lower-cased, so "mmPayee" and "MMPAYEE" count as the same element.
        if (names.contains(name.toLower()))
            throw ReportError(at + QStringLiteral(" is there twice."));
        names.insert(name.toLower());

        // The kind must be exactly "text", "line" or "picture"; an absent or other kind throws.
        const QString kind = object.value(QLatin1String("kind")).toString();
        std::unique_ptr<ReportElement> element;
        if (kind == QLatin1String("text"))
            element = ReadText(object, at);
        else if (kind == QLatin1String("line"))
            element = ReadLine(object, at);
        else if (kind == QLatin1String("picture"))
            element = ReadPicture(object, at);
        else
            throw ReportError(at + QStringLiteral(" has an unknown \"kind\"."));
        element->Name = name;
        report->Elements.push_back(std::move(element));
        // The index is the entry's position in the list and only appears in the message for an
        // entry without a name.
        ++index;
    }
    // This runs only after every element has been read, so an element named in the list may appear
    // anywhere in it.
    RequireElements(*report, requiredElements);
    return report;
}

std::unique_ptr<ReportTemplate> LoadReportFile(const QString &path, const QString &templateName,
                                               const QStringList &requiredElements)
{
    QFile file(path);
    // The message gives the template name, the path and the file error that Qt reported.
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Template %1 cannot be read from %2: %3.")
                              .arg(templateName, path, file.errorString()));
    // Everything after reading the file, including any parse error, reports under the template
    // name rather than the path.
    return LoadReport(file.readAll(), templateName, requiredElements);
}
