#include "cheque/VTDataReportIN.h"
#include "options/VTOptions.h"

#include <gtest/gtest.h>

namespace {

struct DateCase
{
    QDate date;
    double timeOfDay;
    int dayTens, dayUnits, monthTens, monthUnits, month, yearTens, yearUnits, yearThousands, yearHundreds;
};

} // namespace

TEST(ChequeRequest, DateIsSplitIntoItsDigits)
{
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
        const TDateTime value = DateTimeFromDate(c.date) + c.timeOfDay;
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
