// End to end: cheques written to PDF by the real pipeline, read back with poppler's tools.
#include "PdfReadBack.h"
#include "SampleCheque.h"
#include "cheque/VTDataReportIN.h"
#include "cheque/report/ReportOutputTarget.h"
#include "cheque/report/TextLayout.h"

#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QtMath>
#include <gtest/gtest.h>

namespace {

constexpr double PointsPerUnit = 72.0 / 96.0;
constexpr double Tolerance = 0.2 * 72.0 / 25.4; // 0.2 mm in points

// Where the first line of a left-aligned text element starts on the paper, in points.
QPointF TextOrigin(const ReportText &element)
{
    const QFontMetricsF metrics(QFontOf(element.Font), MeasureDevice());
    double top = element.Top + element.GapY;
    if (element.VAlign == VerticalAlignment::Center)
        top = element.Top + (element.Height - metrics.ascent() - metrics.descent()) / 2;
    return QPointF(element.Left + element.GapX, top) * PointsPerUnit;
}

// Signed distance of a point below a line through two points (positive: below), in points.
double Below(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    return (d.x() * (p.y() - a.y()) - d.y() * (p.x() - a.x())) / length;
}

class ChequePdf : public ::testing::Test
{
protected:
    void SetUp() override { PrepareSampleCheque(options, report, target); }

    void ExpectAt(const std::vector<Word> &words, const QString &text, const QPointF &origin,
                  int occurrence = 0)
    {
        const Word *word = FindWord(words, text, occurrence);
        ASSERT_NE(word, nullptr) << text.toStdString();
        EXPECT_NEAR(word->box.left(), origin.x(), Tolerance) << text.toStdString();
        EXPECT_NEAR(word->box.top(), origin.y(), Tolerance) << text.toStdString();
    }

    // The crossing lines as printed, in points.
    std::pair<QPointF, QPointF> Line(const char *name) const
    {
        const ReportElement &line =
            *report.Template(QStringLiteral("frxrptAxisBank"))->FindObject(QLatin1String(name));
        return {QPointF(line.Left, line.Top) * PointsPerUnit,
                QPointF(line.Left + line.Width, line.Top + line.Height) * PointsPerUnit};
    }

    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("axis.pdf"));
    TVTOptions options;
    TdmReportIN report{options};
    PdfFileTarget target{pdf};
};

} // namespace

TEST_F(ChequePdf, AxisChequeLandsWhereTheLayoutPutsIt)
{
    report.PrintCheque(0, false, true, 0, {});
    QString info;
    const QSizeF size = PdfPageSize(pdf, &info);
    ASSERT_FALSE(size.isEmpty()) << info.toStdString();
    EXPECT_NEAR(size.width(), 204 * 72 / 25.4, 0.5);
    EXPECT_NEAR(size.height(), 94 * 72 / 25.4, 0.5);
    EXPECT_TRUE(info.contains(QStringLiteral("Cheque Printed by Vantrel Cheque Writer")))
        << info.toStdString();

    const std::vector<Word> words = Words(pdf);
    const ReportTemplate &axis = *report.Template(QStringLiteral("frxrptAxisBank"));
    ExpectAt(words, QStringLiteral("**Ramesh"), TextOrigin(*axis.FindText(QStringLiteral("mmPayee"))));
    ExpectAt(words, QStringLiteral("**1,20,500.50**"),
             TextOrigin(*axis.FindText(QStringLiteral("mmAmount"))));
    ExpectAt(words, QStringLiteral("**One"), TextOrigin(*axis.FindText(QStringLiteral("mmAmountText1"))));
    ASSERT_NE(FindWord(words, QStringLiteral("Only**")), nullptr);

    // Each date digit in its own box: 05 03 2024, the century boxes between month and year.
    const struct
    {
        const char *box;
        const char *digit;
        int occurrence;
    } digits[] = {{"mmD1", "0", 0}, {"mmD2", "5", 0}, {"mmM1", "0", 1}, {"mmM2", "3", 0},
                  {"mmY3", "2", 0}, {"mmY4", "0", 2}, {"mmY1", "2", 1}, {"mmY2", "4", 0}};
    for (const auto &d : digits)
        ExpectAt(words, QLatin1String(d.digit), TextOrigin(*axis.FindText(QLatin1String(d.box))),
                 d.occurrence);

    // Design samples and the invisible bank label never reach the paper.
    EXPECT_EQ(FindWord(words, QStringLiteral("Axis")), nullptr);
    EXPECT_EQ(FindWord(words, QStringLiteral("Name")), nullptr);
}

TEST_F(ChequePdf, CrossingTextLiesBetweenTheLinesAndParallelToThem)
{
    for (int crossing : {0, 1}) {
        report.PrintCheque(0, false, true, crossing, {});
        const std::vector<Word> words = Words(pdf);
        // Crossing 1 moves the second line while printing; its printed place is the design
        // place plus the move.
        auto [a1, b1] = Line("lnPayee1");
        auto [a2, b2] = Line("lnPayee2");
        if (crossing == 1) {
            const double k = 14 * 0.574 * PointsPerUnit;
            a2 += QPointF(k, k);
            b2 += QPointF(k - 20 * PointsPerUnit, k + 560.0 / 39.0 * PointsPerUnit);
        }
        // The crossing corner: above the payee and the words, left of the date.
        std::vector<QPointF> centres;
        for (const Word &word : words)
            if (word.box.right() < 160 && word.box.bottom() < 70 && !word.text.contains(QLatin1Char('*')))
                centres.push_back(word.box.center());
        ASSERT_GE(centres.size(), crossing == 1 ? 8u : 4u) << crossing;
        for (const QPointF &c : centres) {
            EXPECT_GT(Below(c, a1, b1), 2.0) << crossing << " at " << c.x() << "," << c.y();
            EXPECT_LT(Below(c, a2, b2), -2.0) << crossing << " at " << c.x() << "," << c.y();
        }
        if (crossing == 0) {
            // One line of text running up at the crossing's angle.
            const QPointF first = *std::max_element(centres.begin(), centres.end(),
                                                    [](QPointF a, QPointF b) { return a.y() < b.y(); });
            const QPointF last = *std::min_element(centres.begin(), centres.end(),
                                                   [](QPointF a, QPointF b) { return a.y() < b.y(); });
            const double angle = qRadiansToDegrees(std::atan2(first.y() - last.y(), last.x() - first.x()));
            EXPECT_NEAR(angle, 35, 2);
        }
    }
}

TEST_F(ChequePdf, FiguresPrintWholeWithBothStarsOnEveryLayout)
{
    // Every layout of the catalogue with the largest amount and with the widest figures, as the
    // pages of one document.
    struct Cheque
    {
        QString layout;
        QString figures;
        QRectF box; // the figures' element, points
    };
    const struct
    {
        Money value;
        const char *figures;
    } amounts[] = {{MaxChequeAmount, "**2,00,00,00,000.00**"},
                   {MoneyFromUnits(1'999'999'999) + 9900, "**1,99,99,99,999.99**"}};
    std::vector<Cheque> cheques;
    const QString document = dir.filePath(QStringLiteral("figures.pdf"));
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    PdfDocumentTarget pages(file);
    report.SetOutput(&pages);
    for (const BankRow &bank : report.cdsBank()) {
        for (bool alternate : {false, true}) {
            if (alternate && !report.HasAlternateLayout(bank.ID))
                continue;
            TExtraOptions extra;
            extra.AlternateLayout = alternate;
            for (const auto &amount : amounts) {
                report.Amount = amount.value;
                report.PrintCheque(bank.ID, false, true, 0, extra);
                const ReportElement &figures = *report.Report->FindObject(QStringLiteral("mmAmount"));
                cheques.push_back({report.ChooseLayout(bank.ID, extra)->TemplateName,
                                   QLatin1String(amount.figures),
                                   QRectF(QPointF(figures.Left, figures.Top) * PointsPerUnit,
                                          QSizeF(figures.Width, figures.Height) * PointsPerUnit)});
            }
        }
    }
    pages.Finish();
    file.close();
    ASSERT_EQ(cheques.size(), 2 * 121u);

    const std::vector<PdfPage> printed = PdfPages(document);
    ASSERT_EQ(printed.size(), cheques.size());
    for (size_t i = 0; i < cheques.size(); ++i) {
        const Cheque &cheque = cheques[i];
        // Inside the figures' box: the whole figures as one word, nothing cut off onto a line below.
        QStringList inBox;
        for (const Word &word : printed[i].words) {
            if (cheque.box.contains(word.box.center())) {
                inBox.append(word.text);
                EXPECT_GE(word.box.left(), cheque.box.left()) << cheque.layout.toStdString();
                EXPECT_LE(word.box.right(), cheque.box.right()) << cheque.layout.toStdString();
            }
        }
        EXPECT_EQ(inBox.join(QLatin1Char(' ')), cheque.figures) << cheque.layout.toStdString();
    }
}
