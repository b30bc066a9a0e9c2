/*
 * Tests how TdmReportIN takes a cheque request: the date split into per-digit fields, the serial
 * date-time counting days from 30 December 1899, the payee and amount kept unchanged, and typed
 * wordings folded to one line. The PrintRequest fixture then prints whole requests through the
 * India module to a RecordingTarget and checks the chosen template, the printed text elements,
 * that the module's output is restored, and that an invalid date is refused before any field is
 * changed.
 */
#include "cheque/ChequeRequest.h"
#include "RecordingTarget.h"
#include "amount/AmountInWords.h"
#include "cheque/VTDataReportIN.h"
#include "options/NewDatabaseOptions.h"
#include "options/VTOptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One expected split of a date: day and month as tens and units digits, the whole month number,
// and the year as four digits, with timeOfDay added to the serial value to show it is ignored.
struct DateCase
{
    QDate date;
    double timeOfDay;
    int dayTens, dayUnits, monthTens, monthUnits, month, yearTens, yearUnits, yearThousands, yearHundreds;
};

} // namespace

TEST(ChequeRequest, DateIsSplitIntoItsDigits)
{
    // For 2024-03-05 the day gives 0 and 5, the month 0 and 3 with Month 3, and the year 2024
    // gives tens 2, units 4, thousands 2 and hundreds 0.
    const DateCase cases[] = {
        {QDate(2024, 3, 5), 0.0, 0, 5, 0, 3, 3, 2, 4, 2, 0},
        {QDate(1999, 12, 31), 0.0, 3, 1, 1, 2, 12, 9, 9, 1, 9},
        {QDate(2000, 1, 1), 0.0, 0, 1, 0, 1, 1, 0, 0, 2, 0},
        {QDate(2026, 10, 20), 0.999, 2, 0, 1, 0, 10, 2, 6, 2, 0}, // the time of day never changes the day
        {QDate(1899, 12, 30), 0.5, 3, 0, 1, 2, 12, 9, 9, 1, 8},
        {QDate(9999, 9, 19), 0.25, 1, 9, 0, 9, 9, 9, 9, 9, 9},
    };
    TVTOptions options;
    TdmReportIN report(options);
    for (const DateCase &c : cases) {
        // The serial value carries the time of day as its fraction; SetChequeDate keeps it
        // unchanged in ChequeDate but splits only the date.
        const SerialDateTime value = DateTimeFromDate(c.date) + c.timeOfDay;
        report.SetChequeDate(value);
        const QString at = c.date.toString(Qt::ISODate);
        EXPECT_EQ(report.ChequeDate, value) << at.toStdString();
        EXPECT_EQ(report.DayTens, c.dayTens) << at.toStdString();
        EXPECT_EQ(report.DayUnits, c.dayUnits) << at.toStdString();
        EXPECT_EQ(report.MonthTens, c.monthTens) << at.toStdString();
        EXPECT_EQ(report.MonthUnits, c.monthUnits) << at.toStdString();
        EXPECT_EQ(report.Month, c.month) << at.toStdString();
        EXPECT_EQ(report.YearTens, c.yearTens) << at.toStdString();
        EXPECT_EQ(report.YearUnits, c.yearUnits) << at.toStdString();
        EXPECT_EQ(report.YearThousands, c.yearThousands) << at.toStdString();
        EXPECT_EQ(report.YearHundreds, c.yearHundreds) << at.toStdString();
    }
}

// Day 0 is 30 December 1899, so 1 January 1900 is 2, and the fraction is dropped when a serial
// value is turned back into a date.
TEST(ChequeRequest, DateTimeCountsDaysFromTheEndOf1899)
{
    EXPECT_EQ(DateTimeFromDate(QDate(1899, 12, 30)), 0.0);
    EXPECT_EQ(DateTimeFromDate(QDate(1900, 1, 1)), 2.0);
    EXPECT_EQ(DateTimeFromDate(QDate(2024, 3, 5)), 45356.0);
    EXPECT_EQ(DateOfDateTime(45356.75), QDate(2024, 3, 5));
}

TEST(ChequeRequest, PayeeAndAmountAreKeptAsGiven)
{
    TVTOptions options;
    TdmReportIN report(options);
    report.SetPayee(QStringLiteral("  Ramesh & Sons  "));
    report.Amount = 1'205'005'000;
    EXPECT_EQ(report.Payee, QStringLiteral("  Ramesh & Sons  "));
    EXPECT_EQ(report.Amount, 1'205'005'000);
}

// Changing a copy of TExtraOptions leaves the caller's value alone, the default wording mode is 0,
// and there are five crossing captions.
TEST(ChequeRequest, ExtraOptionsTravelByValue)
{
    TExtraOptions caller;
    caller.CrossingOption = 3;
    TExtraOptions copy = caller;
    copy.CrossingOption = 1;
    EXPECT_EQ(caller.CrossingOption, 3);
    EXPECT_EQ(TExtraOptions().WordingMode, 0);
    EXPECT_EQ(std::size(CrossingCaptions), 5u);
    EXPECT_STREQ(CrossingCaptions[1], "Cross A/C Payee + Not Negotiable + Or Bearer");
}

// CR, LF, a CR LF pair, the line separator and the paragraph separator each become one blank; LF
// followed by CR counts as two breaks, and blanks or tabs already present stay as they are.
TEST(ChequeRequest, EachLineBreakOfATypedWordingBecomesOneBlank)
{
    const QString lineSeparator(QChar::LineSeparator);
    const QString paragraphSeparator(QChar::ParagraphSeparator);
    const struct
    {
        QString typed;
        QString printed;
    } cases[] = {
        {QStringLiteral("Rupees\r\nTen"), QStringLiteral("Rupees Ten")},
        {QStringLiteral("Rupees\nTen\rOnly"), QStringLiteral("Rupees Ten Only")},
        {QStringLiteral("a\n\rb"), QStringLiteral("a  b")}, // LF then CR: two breaks
        {QStringLiteral("a\r\n\r\nb"), QStringLiteral("a  b")},
        {QStringLiteral("a ") + lineSeparator + QStringLiteral("b"), QStringLiteral("a  b")},
        {QStringLiteral("a") + paragraphSeparator + QStringLiteral("b"), QStringLiteral("a b")},
        {QStringLiteral("\nTen\r\n"), QStringLiteral(" Ten ")},
        {QStringLiteral(" keep  spaces\tand tabs "), QStringLiteral(" keep  spaces\tand tabs ")},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OneLineWording(c.typed), c.printed) << c.typed.toStdString();
}

namespace {

// A request printed through the India module onto a recording PDF target.
class PrintRequest : public ::testing::Test
{
protected:
    void SetUp() override { ApplyNewDatabaseOptions(options); }

    const ReportText &Printed(const char *name) const
    {
        return *target.Printed.FindText(QLatin1String(name));
    }

    QTemporaryDir dir;
    TVTOptions options;
    TdmReportIN report{options};
    RecordingTarget target{dir.filePath(QStringLiteral("cheque.pdf"))};
};

} // namespace

// The alternate Axis layout is chosen, 202 mm wide; the typed wording is used word for word;
// LeftToRight false sets RightToLeft on the words; and crossing 2 shows lnPayee1 while hiding
// mmNoBearer.
TEST_F(PrintRequest, HandsTheRequestOverAndPrintsItOnTheBanksLayout)
{
    ChequeRequest request;
    request.BankID = report.FindBankID(QStringLiteral("Axis Bank"));
    request.AlternateLayout = true;
    request.Date = QDate(2024, 3, 5);
    request.Payee = QStringLiteral("Ramesh Kumar");
    request.Amount = MoneyFromUnits(120500) + 5000;
    request.Crossing = 2;
    request.Wording = ChequeRequest::WordingMode::UserInput;
    request.TypedWording = QStringLiteral("Rupees One Lakh Twenty Thousand Five Hundred Only");
    request.LeftToRight = false;
    report.PrintRequest(request, target);

    ASSERT_EQ(target.Outputs, 1);
    EXPECT_FALSE(target.Previewed);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("cheque.pdf"))));
    EXPECT_EQ(report.Report, report.Template(QStringLiteral("frxrptAxisBank_1")));
    EXPECT_EQ(target.Printed.Page.Width, 202);
    EXPECT_EQ(report.ChequeDate, DateTimeFromDate(QDate(2024, 3, 5)));
    EXPECT_EQ(Printed("mmD2").Text, QStringLiteral("5"));
    EXPECT_EQ(Printed("mmM2").Text, QStringLiteral("3"));
    EXPECT_EQ(report.Payee, QStringLiteral("Ramesh Kumar"));
    EXPECT_TRUE(Printed("mmPayee").Text.contains(QStringLiteral("Ramesh Kumar")));
    EXPECT_EQ(report.Amount, MoneyFromUnits(120500) + 5000);
    EXPECT_EQ(report.AmountWords, request.TypedWording);
    EXPECT_TRUE(Printed("mmAmountText1").RightToLeft);
    EXPECT_TRUE(target.Printed.FindObject(QStringLiteral("lnPayee1"))->Visible); // crossing 2
    EXPECT_FALSE(target.Printed.FindObject(QStringLiteral("mmNoBearer"))->Visible);

    // The English words, on the standard layout, without the date, to the preview.
    request.AlternateLayout = false;
    request.DateOn = false;
    request.Wording = ChequeRequest::WordingMode::English;
    report.PrintRequest(request, target, true);
    EXPECT_TRUE(target.Previewed);
    EXPECT_EQ(report.Report, report.Template(QStringLiteral("frxrptAxisBank")));
    // With English chosen, AmountWords is generated by AmountInWords from the amount and options
    // rather than taken from TypedWording, which is still set.
    EXPECT_EQ(report.AmountWords, AmountInWords(1, request.Amount, options));
    EXPECT_EQ(report.DayUnits, 5); // handed over, not printed
    EXPECT_TRUE(Printed("mmD2").Text.isEmpty());
}

// The given target is used only for this call: the module's earlier output neither receives the
// cheque nor is replaced, even when printing throws.
TEST_F(PrintRequest, PrintsOnItsOwnOutputAndLeavesTheModulesAsItWas)
{
    RecordingTarget earlier(dir.filePath(QStringLiteral("earlier.pdf")));
    report.SetOutput(&earlier);
    ChequeRequest request;
    request.Date = QDate(2024, 3, 5);
    request.Amount = MoneyFromUnits(10);
    report.PrintRequest(request, target);
    EXPECT_EQ(target.Outputs, 1);
    EXPECT_EQ(earlier.Outputs, 0);
    EXPECT_EQ(report.Output(), &earlier);

    // An output that fails: the error reaches the caller and the module still prints where it did.
    PdfFileTarget unwritable(QDir(dir.path()).filePath(QStringLiteral("missing/cheque.pdf")));
    // The folder missing does not exist, so writing the PDF fails and an Error reaches the caller.
    EXPECT_THROW(report.PrintRequest(request, unwritable), Error);
    EXPECT_EQ(report.Output(), &earlier);
}

// The request's Date is left unset, which the message treats as not a valid date; since the payee
// set before stays, the check runs before any request field reaches the module.
TEST_F(PrintRequest, ADateToPrintThatIsNoDateIsRefusedBeforeAnythingIsHandedOver)
{
    report.SetPayee(QStringLiteral("from before"));
    ChequeRequest request;
    request.Payee = QStringLiteral("Ramesh Kumar");
    request.Amount = MoneyFromUnits(10);
    try {
        report.PrintRequest(request, target);
        FAIL() << "printed";
    } catch (const Error &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The cheque cannot be printed: its date is not a valid date."));
    }
    EXPECT_EQ(target.Outputs, 0);
    EXPECT_EQ(report.Payee, QStringLiteral("from before"));

    // Without the date printed, no date is needed.
    request.DateOn = false;
    report.PrintRequest(request, target);
    EXPECT_EQ(target.Outputs, 1);
}
