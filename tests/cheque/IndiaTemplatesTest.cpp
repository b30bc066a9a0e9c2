/*
 * Checks the Indian cheque templates built by TdmReportIN against their designed geometry, fonts
 * and visibility. One report object is built in SetUpTestSuite and shared by every test in the
 * suite. Each test looks templates up by layout name, either the full catalogue from LayoutNames()
 * or single named layouts. The tests then compare elements against exact design values, against
 * ranges every layout must respect, or against the Axis layout as a reference. ExpectBox and
 * ExpectWithin tag each failure with the template and element names so that a failure inside the
 * 122-layout loops can be traced.
 */
#include "cheque/VTDataReportIN.h"
#include "options/VTOptions.h"

#include <QRectF>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The members are static so that the whole template set is constructed once for the suite rather
// than once per test; tests only read from it.
class IndiaTemplates : public ::testing::Test
{
protected:
    // options has static storage and is initialised before any test suite starts, so it already
    // exists when it is handed to the constructor here.
    static void SetUpTestSuite() { report = new TdmReportIN(options); }
    static void TearDownTestSuite() { delete report; }

    static TVTOptions options;
    static TdmReportIN *report;
};

TVTOptions IndiaTemplates::options;
// Stays null until SetUpTestSuite runs; the tests dereference it without checking.
TdmReportIN *IndiaTemplates::report = nullptr;

// An expected element position and size, in the same units the template stores, looked up by
// element name.
struct Box
{
    const char *name;
    double left, top, width, height;
};

// EXPECT_DOUBLE_EQ allows only a few ulps of difference, so expected values must be written
// exactly as the template holds them. The ASSERT returns only from this helper, not from the
// calling test, which goes on to its next check.
void ExpectBox(const ReportTemplate &t, const Box &b)
{
    const ReportElement *e = t.FindObject(QLatin1String(b.name));
    ASSERT_NE(e, nullptr) << t.Name.toStdString() << " " << b.name;
    EXPECT_DOUBLE_EQ(e->Left, b.left) << t.Name.toStdString() << " " << b.name;
    EXPECT_DOUBLE_EQ(e->Top, b.top) << t.Name.toStdString() << " " << b.name;
    EXPECT_DOUBLE_EQ(e->Width, b.width) << t.Name.toStdString() << " " << b.name;
    EXPECT_DOUBLE_EQ(e->Height, b.height) << t.Name.toStdString() << " " << b.name;
}

// Inclusive range check with 1e-9 slack, so a value sitting on a bound passes despite rounding; a
// spacing of 18.599999999 still passes against a low of 18.6.
void ExpectWithin(const ReportTemplate &t, const char *name, double value, double low, double high,
                  const char *what)
{
    EXPECT_GE(value, low - 1e-9) << t.Name.toStdString() << " " << name << " " << what;
    EXPECT_LE(value, high + 1e-9) << t.Name.toStdString() << " " << name << " " << what;
}

// The sixteen elements every template must contain; OptionalElementsAsCounted treats any element
// beyond these sixteen as an extra.
const char *const Shared[] = {"mmPayee",  "mmAmount", "mmAmountText1", "mmAmountText2", "mmD1", "mmD2",
                              "mmM1",     "mmM2",     "mmY1",          "mmY2",          "mmY3", "mmY4",
                              "lnPayee1", "lnPayee2", "mmPayeeOnly",   "mmNoBearer"};
// The date boxes in left-to-right print order: the Y3 and Y4 boxes come before Y1 and Y2. In the
// Axis layout Y3, Y4, Y1 and Y2 sit at 660.36, 679.27, 698.19 and 717.10.
const char *const DateOrder[] = {"mmD1", "mmD2", "mmM1", "mmM2", "mmY3", "mmY4", "mmY1", "mmY2"};

} // namespace

// The catalogue must hold exactly 122 layouts, each resolving to a template of the same name on
// paper size 9 in landscape. An unknown name yields nullptr rather than a default template.
TEST_F(IndiaTemplates, EveryCatalogueLayoutHasItsTemplate)
{
    const QStringList names = TdmReportIN::LayoutNames();
    ASSERT_EQ(names.size(), 122);
    for (const QString &name : names) {
        const ReportTemplate *t = report->Template(name);
        ASSERT_NE(t, nullptr) << name.toStdString();
        EXPECT_EQ(t->Name, name);
        EXPECT_EQ(t->Printer, QStringLiteral("Default"));
        EXPECT_EQ(t->Page.PaperSize, 9) << name.toStdString();
        EXPECT_EQ(t->Page.Orientation, PageOrientation::Landscape) << name.toStdString();
    }
    EXPECT_EQ(report->Template(QStringLiteral("frxrptNoSuchBank")), nullptr);
}

// Axis is the reference layout: it has the sixteen shared elements plus mmBank, and later tests
// measure other layouts' shifts against it.
TEST_F(IndiaTemplates, AxisLayoutAsDesigned)
{
    const ReportTemplate &t = *report->Template(QStringLiteral("frxrptAxisBank"));
    const Box boxes[] = {
        {"mmPayeeOnly", 14.0, 5.10235, 128.50402, 98.26778},
        {"mmPayee", 52.7953, 71.60637, 529.1339315, 18.89763535},
        {"mmD1", 584.69326, 23.23619362, 15.1181078, 22.67716535},
        {"mmD2", 603.6088488185713, 23.23619362, 15.1181078, 22.67716535},
        {"mmM1", 622.5244376371429, 23.23619362, 15.1181078, 22.67716535},
        {"mmM2", 641.4400264557142, 23.23619362, 15.1181078, 22.67716535},
        {"mmY1", 698.1867929114286, 23.23619362, 15.1181078, 22.67716535},
        {"mmY2", 717.10238173, 23.23619362, 15.1181078, 22.67716535},
        {"mmAmount", 599.14175425, 134.1812, 139.84249528, 18.89763291},
        {"mmAmountText1", 100.14966, 102.74026, 627.4017115, 18.89763535},
        {"mmAmountText2", 32.11812, 134.87415, 461.1023915, 18.89763535},
        {"mmY3", 660.3556152742857, 23.23619362, 15.1181078, 22.67716535},
        {"mmY4", 679.2712040928571, 23.23619362, 15.1181078, 22.67716535},
        {"lnPayee1", -2.0, 71.47248, 105.82684, -75.5906},
        {"lnPayee2", -1.0, 98.70872, 147.40167, -105.82684},
        {"mmNoBearer", 585.28386, 78.37013, 154.96073, 18.89765},
        {"mmBank", 287.24428, 177.63791, 253.22851, 18.89765},
    };
    // Checked first so the indexed loop below cannot run past the element list; the ASSERT ends
    // the test on a mismatch.
    ASSERT_EQ(t.Elements.size(), std::size(boxes));
    for (size_t i = 0; i < std::size(boxes); ++i) {
        // Element names must also appear in the designed order, not merely be present.
        EXPECT_EQ(t.Elements[i]->Name, QLatin1String(boxes[i].name)) << i; // design order
        ExpectBox(t, boxes[i]);
    }
    EXPECT_EQ(t.FindText(QStringLiteral("mmPayee"))->Font.Height, 15);
    EXPECT_EQ(t.FindText(QStringLiteral("mmD1"))->Font.Height, 13);
    EXPECT_EQ(t.FindText(QStringLiteral("mmNoBearer"))->Font.Height, 16);
    // The strike-out text is fifteen X characters.
    EXPECT_EQ(t.FindText(QStringLiteral("mmNoBearer"))->Text, QString(15, QLatin1Char('X')));
    EXPECT_EQ(t.FindText(QStringLiteral("mmAmountText1"))->LineSpacing, 100);
    EXPECT_FALSE(t.FindText(QStringLiteral("mmAmountText2"))->WordWrap);
    EXPECT_FALSE(t.FindObject(QStringLiteral("mmBank"))->Visible);
    EXPECT_TRUE(t.FindText(QStringLiteral("mmBank"))->Font.Underline);
}

// Every layout must contain all shared elements and keep its text boxes within these ranges; a
// missing shared element aborts the test before any lookup below dereferences it.
TEST_F(IndiaTemplates, SharedPlanAndRangesHoldInEveryTemplate)
{
    for (const QString &name : TdmReportIN::LayoutNames()) {
        const ReportTemplate &t = *report->Template(name);
        for (const char *element : Shared)
            ASSERT_NE(t.FindObject(QLatin1String(element)), nullptr) << name.toStdString() << " " << element;

        // The crossing group is the same everywhere.
        ExpectBox(t, {"lnPayee1", -2.0, 71.47248, 105.82684, -75.5906});
        ExpectBox(t, {"lnPayee2", -1.0, 98.70872, 147.40167, -105.82684});
        ExpectBox(t, {"mmPayeeOnly", 14.0, 5.10235, 128.50402, 98.26778});
        EXPECT_TRUE(t.FindLine(QStringLiteral("lnPayee1"))->Diagonal);
        EXPECT_TRUE(t.FindLine(QStringLiteral("lnPayee2"))->Diagonal);
        EXPECT_EQ(t.FindLine(QStringLiteral("lnPayee1"))->Tag, 0);
        const ReportText &payeeOnly = *t.FindText(QStringLiteral("mmPayeeOnly"));
        EXPECT_EQ(payeeOnly.Text, QStringLiteral("A/C PAYEE ONLY"));
        EXPECT_EQ(payeeOnly.Rotation, 35);
        EXPECT_TRUE(payeeOnly.AutoWidth);
        EXPECT_EQ(payeeOnly.Font.Height, 11);

        // Eight date boxes of 4 x 6 mm, one top, left to right D1 D2 M1 M2 Y3 Y4 Y1 Y2 at one
        // spacing; where the leaf prints the century, Y3 and Y4 are parked out of sight.
        const bool parked = !t.FindObject(QStringLiteral("mmY3"))->Visible;
        std::vector<const ReportText *> boxes;
        for (const char *box : DateOrder) {
            const ReportText *e = t.FindText(QLatin1String(box));
            EXPECT_DOUBLE_EQ(e->Width, 15.1181078) << name.toStdString() << box;
            EXPECT_DOUBLE_EQ(e->Height, 22.67716535) << name.toStdString() << box;
            EXPECT_EQ(e->VAlign, VerticalAlignment::Center) << name.toStdString() << box;
            EXPECT_EQ(e->Font.Height, t.FindText(QStringLiteral("mmD1"))->Font.Height)
                << name.toStdString() << box;
            if (e->Visible)
                boxes.push_back(e);
        }
        ASSERT_EQ(boxes.size(), parked ? 6u : 8u) << name.toStdString();
        // The spacing is taken from the first two visible boxes, D1 and D2; for Axis it is
        // 603.6088 - 584.69326 = 18.9156.
        const double spacing = boxes[1]->Left - boxes[0]->Left;
        ExpectWithin(t, "date boxes", spacing, 18.6, 24.8, "spacing");
        const int steps[] = {0, 1, 2, 3, 4, 5, 6, 7};
        // With Y3 and Y4 hidden, Y1 and Y2 keep their slots 6 and 7, so two spacings are left
        // empty after M2.
        const int parkedSteps[] = {0, 1, 2, 3, 6, 7};
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_DOUBLE_EQ(boxes[i]->Top, boxes[0]->Top) << name.toStdString();
            // A 0.01 tolerance, unlike the exact box checks, because each offset is a multiple of
            // the measured spacing and accumulates rounding.
            EXPECT_NEAR(boxes[i]->Left - boxes[0]->Left, (parked ? parkedSteps[i] : steps[i]) * spacing, 0.01)
                << name.toStdString() << " " << boxes[i]->Name.toStdString();
        }
        ExpectWithin(t, "date boxes", boxes[0]->Top, 13.2, 36.2, "top");
        ExpectWithin(t, "mmD1", boxes[0]->Left, 459.1, 608.1, "left");
        ExpectWithin(t, "date boxes", boxes[0]->Font.Height, 13, 19, "font");

        const ReportText &payee = *t.FindText(QStringLiteral("mmPayee"));
        ExpectWithin(t, "mmPayee", payee.Left, 47.7, 148.7, "left");
        ExpectWithin(t, "mmPayee", payee.Top, 58.6, 91.6, "top");
        ExpectWithin(t, "mmPayee", payee.Width, 449.8, 669.0, "width");
        const ReportText &words1 = *t.FindText(QStringLiteral("mmAmountText1"));
        ExpectWithin(t, "mmAmountText1", words1.Left, 54.4, 134.1, "left");
        ExpectWithin(t, "mmAmountText1", words1.Top, 90.1, 127.7, "top");
        ExpectWithin(t, "mmAmountText1", words1.Width, 378.0, 680.3, "width");
        EXPECT_EQ(words1.LineSpacing, 100) << name.toStdString();
        const ReportText &words2 = *t.FindText(QStringLiteral("mmAmountText2"));
        ExpectWithin(t, "mmAmountText2", words2.Left, 18.7, 52.6, "left");
        ExpectWithin(t, "mmAmountText2", words2.Top, 121.9, 159.9, "top");
        ExpectWithin(t, "mmAmountText2", words2.Width, 412.0, 529.1, "width");
        EXPECT_FALSE(words2.WordWrap) << name.toStdString();
        const ReportText &amount = *t.FindText(QStringLiteral("mmAmount"));
        ExpectWithin(t, "mmAmount", amount.Left, 466.1, 627.1, "left");
        ExpectWithin(t, "mmAmount", amount.Top, 121.2, 154.2, "top");
        ExpectWithin(t, "mmAmount", amount.Font.Height, 15, 19, "font");
        // Payee and both amount-in-words lines use 15 or 16, and the two word lines must match
        // each other.
        for (const ReportText *e : {&payee, &words1, &words2})
            EXPECT_TRUE(e->Font.Height == 15 || e->Font.Height == 16)
                << name.toStdString() << e->Name.toStdString();
        EXPECT_EQ(words1.Font.Height, words2.Font.Height) << name.toStdString();

        const ReportText &noBearer = *t.FindText(QStringLiteral("mmNoBearer"));
        ExpectWithin(t, "mmNoBearer", noBearer.Font.Height, 13, 16, "font");
        // The strike-out must be 4 to 24 characters long and consist only of X characters.
        ExpectWithin(t, "mmNoBearer", noBearer.Text.size(), 4, 24, "letters");
        EXPECT_EQ(noBearer.Text, QString(noBearer.Text.size(), QLatin1Char('X'))) << name.toStdString();

        // Every text element in every layout is black, non-bold, non-italic Arial, and only mmBank
        // is underlined.
        for (const auto &e : t.Elements) {
            if (e->Kind() == ElementKind::Text) {
                const ReportText &text = static_cast<const ReportText &>(*e);
                EXPECT_EQ(text.Font.Name, QStringLiteral("Arial")) << name.toStdString();
                EXPECT_EQ(text.Font.Color, QColor(Qt::black)) << name.toStdString();
                EXPECT_FALSE(text.Font.Bold || text.Font.Italic) << name.toStdString();
                EXPECT_EQ(text.Font.Underline, e->Name == QLatin1String("mmBank")) << name.toStdString();
            }
        }
    }
}

TEST_F(IndiaTemplates, OptionalElementsAsCounted)
{
    // Each layout lands in at most one category, the first branch that matches. The five expected
    // counts add up to 122, so every layout must carry at least a bank name or a picture.
    int bankOnly = 0, pictureOnly = 0, both = 0, pictureAndSeparators = 0, bankAndSeparators = 0;
    QStringList withSeparators;
    for (const QString &name : TdmReportIN::LayoutNames()) {
        const ReportTemplate &t = *report->Template(name);
        const ReportElement *bank = t.FindObject(QStringLiteral("mmBank"));
        const ReportElement *picture = t.FindObject(QStringLiteral("Picture1"));
        const ReportElement *s1 = t.FindObject(QStringLiteral("mmS1"));
        const ReportElement *s2 = t.FindObject(QStringLiteral("mmS2"));
        // The separators come in pairs: a layout has both mmS1 and mmS2 or neither.
        EXPECT_EQ(s1 != nullptr, s2 != nullptr) << name.toStdString();
        if (s1) {
            withSeparators.append(name);
            for (const ReportElement *s : {s1, s2}) {
                EXPECT_FALSE(s->Visible) << name.toStdString();
                // The static_cast below relies on mmS elements being text elements.
                ExpectWithin(t, "mmS", s->Top, 546, 623, "top"); // below the leaf
                EXPECT_EQ(static_cast<const ReportText *>(s)->Text, QStringLiteral("-"));
            }
        }
        if (bank) {
            EXPECT_FALSE(bank->Visible) << name.toStdString();
        }
        if (picture) {
            // The leaf picture is never printable. It must hold an image and cover the template
            // from the origin at the fixed size given below.
            EXPECT_FALSE(picture->Printable) << name.toStdString();
            const ReportPicture &image = static_cast<const ReportPicture &>(*picture);
            EXPECT_FALSE(image.Image.isNull()) << name.toStdString();
            EXPECT_TRUE(image.AutoSize && image.Center) << name.toStdString();
            ExpectBox(t, {"Picture1", 0, 0, 771.02362205, 355.27559055});
        }
        // extras counts elements beyond the sixteen shared ones. A count is checked only for
        // bank-with-picture, bank-only and picture-only layouts, not for those with separators.
        const int extras = t.Elements.size() - 16;
        if (bank && picture) {
            ++both;
            EXPECT_EQ(extras, 2) << name.toStdString();
        } else if (bank && s1) {
            ++bankAndSeparators;
        } else if (picture && s1) {
            ++pictureAndSeparators;
        } else if (bank) {
            ++bankOnly;
            EXPECT_EQ(extras, 1) << name.toStdString();
        } else if (picture) {
            ++pictureOnly;
            EXPECT_EQ(extras, 1) << name.toStdString();
        }
    }
    // The counts must match exactly, so moving a layout from one category to another fails this
    // test even when each template is valid on its own.
    EXPECT_EQ(bankOnly, 62);
    EXPECT_EQ(pictureOnly, 43);
    EXPECT_EQ(both, 14);
    EXPECT_EQ(pictureAndSeparators, 2);
    EXPECT_EQ(bankAndSeparators, 1);
    EXPECT_TRUE(withSeparators.contains(QStringLiteral("frxrptAndhraBank")));
}

TEST_F(IndiaTemplates, IndividuallyDesignedLayouts)
{
    // These layouts have individually designed positions that differ from the Axis plan, so they
    // are checked with exact values.
    const ReportTemplate &gujarat = *report->Template(QStringLiteral("frxrptGujaratState"));
    ExpectBox(gujarat, {"mmY3", 496.25, 210.43, 15.1181078, 22.67716535});
    ExpectBox(gujarat, {"mmY4", 519.88, 210.43, 15.1181078, 22.67716535});
    // Only Y4 is asserted hidden here, at its parked position; Y3's visibility is not checked.
    EXPECT_FALSE(gujarat.FindObject(QStringLiteral("mmY4"))->Visible);
    EXPECT_DOUBLE_EQ(gujarat.FindObject(QStringLiteral("mmD1"))->Left, 587.69);
    EXPECT_DOUBLE_EQ(gujarat.FindObject(QStringLiteral("mmD1"))->Top, 24.24);
    EXPECT_EQ(gujarat.FindText(QStringLiteral("mmNoBearer"))->Text.size(), 18);
    EXPECT_DOUBLE_EQ(gujarat.FindObject(QStringLiteral("mmNoBearer"))->Left, 621.15);
    EXPECT_DOUBLE_EQ(gujarat.FindObject(QStringLiteral("mmNoBearer"))->Top, 69.37);
    EXPECT_DOUBLE_EQ(gujarat.FindObject(QStringLiteral("mmNoBearer"))->Width, 120.94);

    const ReportTemplate &andhra = *report->Template(QStringLiteral("frxrptAndhraBank"));
    EXPECT_EQ(andhra.FindText(QStringLiteral("mmD1"))->Font.Height, 15);
    EXPECT_DOUBLE_EQ(andhra.FindObject(QStringLiteral("mmD1"))->Left, 579.6);
    EXPECT_DOUBLE_EQ(andhra.FindObject(QStringLiteral("mmD1"))->Top, 15.24);
    // Andhra's date spacing is 21.36, against Axis's 18.92.
    EXPECT_NEAR(andhra.FindObject(QStringLiteral("mmD2"))->Left - 579.6, 21.36, 1e-6);
    EXPECT_DOUBLE_EQ(andhra.FindObject(QStringLiteral("mmPayee"))->Top, 58.61);
    EXPECT_DOUBLE_EQ(andhra.FindObject(QStringLiteral("mmPayee"))->Height, 22.68);

    const ReportTemplate &sbi = *report->Template(QStringLiteral("frxrptStateBankOfIndia"));
    EXPECT_DOUBLE_EQ(sbi.FindObject(QStringLiteral("mmD1"))->Left, 601.60);
    EXPECT_DOUBLE_EQ(sbi.FindObject(QStringLiteral("mmD1"))->Top, 25.24);
    EXPECT_EQ(sbi.FindText(QStringLiteral("mmD1"))->Font.Height, 15);
    EXPECT_DOUBLE_EQ(sbi.FindObject(QStringLiteral("mmPayee"))->Left, 63.69);
    EXPECT_DOUBLE_EQ(sbi.FindObject(QStringLiteral("mmPayee"))->Top, 72.61);
    EXPECT_DOUBLE_EQ(sbi.FindObject(QStringLiteral("mmPayee"))->Width, 495.12);
    EXPECT_DOUBLE_EQ(sbi.FindObject(QStringLiteral("mmNoBearer"))->Width, 192.76);
    EXPECT_DOUBLE_EQ(sbi.FindObject(QStringLiteral("mmNoBearer"))->Left, 563.0);
    EXPECT_DOUBLE_EQ(sbi.FindObject(QStringLiteral("mmNoBearer"))->Top, 77.59);

    const ReportTemplate &union1 = *report->Template(QStringLiteral("frxrptUnionBank_GoldPrivilege_1"));
    EXPECT_EQ(union1.FindText(QStringLiteral("mmD1"))->Font.Height, 19);
    EXPECT_DOUBLE_EQ(union1.FindObject(QStringLiteral("mmD1"))->Top, 20.24);
    EXPECT_DOUBLE_EQ(union1.FindObject(QStringLiteral("mmD1"))->Left, 583.69);
    EXPECT_EQ(union1.FindText(QStringLiteral("mmAmount"))->Font.Height, 19);
    EXPECT_DOUBLE_EQ(union1.FindObject(QStringLiteral("mmAmount"))->Height, 26.46);
    // Its figures box is 52 mm wide, so every amount fits at 19 px; it ends where the Axis box
    // ends, moved with the 7 mm wider leaf's right edge.
    const ReportElement &figures = *union1.FindObject(QStringLiteral("mmAmount"));
    const ReportElement &axisFigures =
        *report->Template(QStringLiteral("frxrptAxisBank"))->FindObject(QStringLiteral("mmAmount"));
    // 52 mm expressed in template units through UnitsPerMm.
    EXPECT_NEAR(figures.Width, 52 * UnitsPerMm, 1e-6);
    EXPECT_NEAR(figures.Left + figures.Width, axisFigures.Left + axisFigures.Width + 7 * UnitsPerMm, 1e-6);
    for (const char *name : {"mmPayee", "mmAmountText1", "mmAmountText2"}) {
        EXPECT_EQ(union1.FindText(QLatin1String(name))->Font.Height, 16) << name;
        EXPECT_DOUBLE_EQ(union1.FindObject(QLatin1String(name))->Height, 22.68) << name;
    }
    EXPECT_DOUBLE_EQ(union1.FindObject(QStringLiteral("mmNoBearer"))->Width, 60.47);
    EXPECT_DOUBLE_EQ(union1.FindObject(QStringLiteral("mmNoBearer"))->Left, 695.18);

    const ReportTemplate &sbh = *report->Template(QStringLiteral("frxrptSBH"));
    EXPECT_DOUBLE_EQ(sbh.FindObject(QStringLiteral("mmD1"))->Top, 29.24);
    EXPECT_DOUBLE_EQ(sbh.FindObject(QStringLiteral("mmD1"))->Left, 594.14);
    EXPECT_DOUBLE_EQ(sbh.FindObject(QStringLiteral("mmAmountText1"))->Top, 105.74);
    EXPECT_DOUBLE_EQ(sbh.FindObject(QStringLiteral("mmAmountText2"))->Top, 136.87);
}

TEST_F(IndiaTemplates, RightEdgeElementsFollowTheLeafWidth)
{
    // The date boxes, figures and strike-out move with the leaf's right edge. The payee line stays
    // put on a wider leaf; on a narrower one its right end moves with the strike-out.
    const ReportTemplate &axis = *report->Template(QStringLiteral("frxrptAxisBank"));
    const struct
    {
        const char *layout;
        int mm; // the leaf's width less Axis's
    } cases[] = {{"frxrptUCOBank", 3}, {"frxrptDeutscheBank", -3}, {"frxrptCorporation", -4}};
    for (const auto &c : cases) {
        const ReportTemplate &t = *report->Template(QLatin1String(c.layout));
        // How far the named element's left edge sits from Axis's, in template units.
        auto moved = [&](const char *name) {
            return t.FindObject(QLatin1String(name))->Left - axis.FindObject(QLatin1String(name))->Left;
        };
        for (const char *name : {"mmD1", "mmY2", "mmAmount", "mmNoBearer"})
            EXPECT_NEAR(moved(name), c.mm * UnitsPerMm, 1e-6) << c.layout << " " << name;
        for (const char *name : {"mmPayee", "mmAmountText1", "mmAmountText2"})
            EXPECT_DOUBLE_EQ(moved(name), 0) << c.layout << " " << name;
        const ReportElement &payee = *t.FindObject(QStringLiteral("mmPayee"));
        const ReportElement &axisPayee = *axis.FindObject(QStringLiteral("mmPayee"));
        // std::min keeps only the narrowing: UCO at +3 mm keeps Axis's payee width, while Deutsche
        // at -3 mm is 3 * UnitsPerMm narrower.
        EXPECT_NEAR(payee.Width - axisPayee.Width, std::min(c.mm, 0) * UnitsPerMm, 1e-6) << c.layout;
    }
}

TEST_F(IndiaTemplates, NoTwoPrintedTextBoxesOverlap)
{
    // Only these text boxes are compared; the crossing lines, mmPayeeOnly, mmBank and the
    // separators are not in the list.
    std::vector<const char *> printed(std::begin(DateOrder), std::end(DateOrder));
    printed.insert(printed.end(), {"mmPayee", "mmAmountText1", "mmAmountText2", "mmAmount", "mmNoBearer"});
    for (const QString &name : TdmReportIN::LayoutNames()) {
        const ReportTemplate &t = *report->Template(name);
        std::vector<const ReportElement *> boxes;
        for (const char *element : printed) {
            const ReportElement *e = t.FindObject(QLatin1String(element));
            // Hidden boxes such as parked Y3 and Y4 are skipped, so they may overlap anything.
            if (e->Visible)
                boxes.push_back(e);
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            const QRectF a(boxes[i]->Left, boxes[i]->Top, boxes[i]->Width, boxes[i]->Height);
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const QRectF b(boxes[j]->Left, boxes[j]->Top, boxes[j]->Width, boxes[j]->Height);
                // The intersection is used only for the failure message. QRectF::intersects is
                // false when boxes merely share an edge, so touching boxes pass.
                const QRectF overlap = a.intersected(b);
                EXPECT_FALSE(a.intersects(b)) << name.toStdString() << ": " << boxes[i]->Name.toStdString()
                                              << " and " << boxes[j]->Name.toStdString() << " overlap by "
                                              << overlap.width() << " x " << overlap.height();
            }
        }
    }
}
