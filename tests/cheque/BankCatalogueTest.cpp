/*
 * Checks the Indian bank catalogue held by TdmReportIN: the bank list offered to the user, lookup
 * of a bank's id by name, which banks have an alternate layout, and which template and leaf size
 * ChooseLayout picks for an id and layout choice. The last test checks the BanksIN rows
 * themselves: 114 entries with ids 0 to 113, unique names, and leaf sizes within fixed ranges.
 */
#include "cheque/BankCatalogueIN.h"
#include "cheque/VTDataReportIN.h"
#include "options/VTOptions.h"

#include <QSet>
#include <gtest/gtest.h>
#include <optional>

namespace {

class IndiaCatalogue : public ::testing::Test
{
protected:
    TVTOptions options;
    TdmReportIN report{options};
};

} // namespace

// 114 bank names sorted ignoring case, then the "More..." entry, 115 in all.
TEST_F(IndiaCatalogue, BankListIsInNameOrderThenMore)
{
    QStringList list;
    report.FillBankList(list);
    ASSERT_EQ(list.size(), 115);
    EXPECT_EQ(list.last(), QStringLiteral("More..."));
    EXPECT_EQ(list.first(), QStringLiteral("Abhyudaya Co-operative Bank"));
    EXPECT_EQ(list.at(113), QStringLiteral("Yes Bank - Prosperity Business"));
    // Indices 1 to 113 compare every adjacent pair of bank names and leave "More..." out of the
    // order check.
    for (qsizetype i = 1; i < 114; ++i)
        EXPECT_LT(list.at(i - 1).compare(list.at(i), Qt::CaseInsensitive), 0) << list.at(i).toStdString();

    // Upper and lower case sort together; punctuation and blanks come before letters.
    const char *const inOrder[] = {"Punjab & Sind Bank",
                                   "Punjab National Bank",
                                   "Saraswat Bank",
                                   "SBH",
                                   "Shree Warana Sahakari Bank",
                                   "SJSB",
                                   "Suco Bank",
                                   "SVC Co-operative Bank",
                                   "Syndicate Bank",
                                   "UCO Bank",
                                   "Union Bank",
                                   "Union Bank - Gold Privilege",
                                   "United Bank of India"};
    // A name that is a prefix of another sorts before it, as Union Bank comes before Union Bank -
    // Gold Privilege.
    for (size_t i = 1; i < std::size(inOrder); ++i)
        EXPECT_LT(list.indexOf(QString::fromLatin1(inOrder[i - 1])),
                  list.indexOf(QString::fromLatin1(inOrder[i])))
            << inOrder[i];
    EXPECT_EQ(list.indexOf(QStringLiteral("Standard Chartered Bank")) + 1,
              list.indexOf(QStringLiteral("Standard Chartered Bank - Priority")));
}

// A list that already holds entries keeps them at the front, and the catalogue's 115 follow.
TEST_F(IndiaCatalogue, FillBankListAppendsWithoutClearing)
{
    QStringList list{QStringLiteral("already there")};
    report.FillBankList(list);
    ASSERT_EQ(list.size(), 116);
    EXPECT_EQ(list.first(), QStringLiteral("already there"));
}

// Trailing blanks, a different case, the "More..." entry and the empty name all miss.
TEST_F(IndiaCatalogue, FindBankIdIsExactAndCaseSensitive)
{
    // Find says when there is no such bank, where FindBankID falls back to 0, the Axis Bank.
    const struct
    {
        const char *name;
        std::optional<int> id;
    } cases[] = {
        {"State Bank of India", 10},
        {"state bank of india", std::nullopt},
        {"State Bank of India ", std::nullopt},
        {"More...", std::nullopt},
        {"Axis Bank", 0},
        {"J&K Bank", 5},
        {"The Surat People's Co-op. Bank", 38},
        {"NKGSB Co-op. Bank", 85},
        {"Kotak Mahindra Bank (Privy League Current)", 113},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(report.FindBankID(name), c.id.value_or(0)) << c.name;
        EXPECT_EQ(report.cdsBank().Find(name), c.id) << c.name;
    }
}

TEST_F(IndiaCatalogue, SevenBanksHaveAnAlternateLayout)
{
    const QSet<int> withAlternate{0, 8, 10, 11, 12, 24, 28};
    // Ids from -2 to 115 reach past both ends of the catalogue, where the answer must be false.
    for (int id = -2; id <= 115; ++id)
        EXPECT_EQ(report.HasAlternateLayout(id), withAlternate.contains(id)) << id;
}

// Any nonzero AlternateLayout, even -7, picks the alternate template, which may have a different
// leaf size; a bank without one, such as id 1, keeps its standard template. Ids outside the
// catalogue yield no choice.
TEST_F(IndiaCatalogue, PrintEntryChoosesTemplateAndLeafSize)
{
    const struct
    {
        int id;
        int alternate;
        const char *layout;
        int width, height;
    } cases[] = {
        {0, 0, "frxrptAxisBank", 204, 94},
        {0, 1, "frxrptAxisBank_1", 202, 92},
        {0, -7, "frxrptAxisBank_1", 202, 92},
        {1, 1, "frxrptIDBIBankIN", 204, 92},
        {10, 1, "frxrptStateBankOfIndia_1", 203, 93},
        {24, 1, "frxrptUnionBank_GoldPrivilege_1", 211, 90},
        {24, 0, "frxrptUnionBank_GoldPrivilege", 205, 93},
        {85, 0, "frxNKGSBCoop", 204, 93},
        {99, 0, "frxrptVidyaSahakari", 201, 90},
        {113, 1, "frxrptKotakBank_Privy_Current", 203, 93},
    };
    for (const auto &c : cases) {
        TExtraOptions extra;
        extra.AlternateLayout = c.alternate;
        const std::optional<LayoutChoice> choice = report.ChooseLayout(c.id, extra);
        ASSERT_TRUE(choice.has_value()) << c.id;
        EXPECT_EQ(choice->TemplateName, QString::fromLatin1(c.layout)) << c.id;
        EXPECT_EQ(choice->WidthMm, c.width) << c.id;
        EXPECT_EQ(choice->HeightMm, c.height) << c.id;
    }
    for (int id : {-1, 114, 1000})
        EXPECT_FALSE(report.ChooseLayout(id, TExtraOptions()).has_value()) << id;
}

TEST_F(IndiaCatalogue, CatalogueRowsAreWholeAndLeavesWithinRange)
{
    ASSERT_EQ(report.cdsBank().size(), 114u);
    QSet<int> ids;
    QSet<QString> names;
    for (const BankEntryIN &bank : BanksIN) {
        ids.insert(bank.ID);
        names.insert(QString::fromUtf8(bank.Name));
        EXPECT_GE(bank.WidthMm, 200) << bank.Name;
        EXPECT_LE(bank.WidthMm, 211) << bank.Name;
        EXPECT_GE(bank.HeightMm, 90) << bank.Name;
        EXPECT_LE(bank.HeightMm, 94) << bank.Name;
        // Each row's own name must lead back to its id, which also proves FindBankID finds every
        // row.
        EXPECT_EQ(report.FindBankID(QString::fromUtf8(bank.Name)), bank.ID) << bank.Name;
    }
    EXPECT_EQ(ids.size(), 114);
    EXPECT_EQ(*std::min_element(ids.begin(), ids.end()), 0);
    EXPECT_EQ(*std::max_element(ids.begin(), ids.end()), 113);
    EXPECT_EQ(names.size(), 114);

    // 122 distinct template names, one more than the 114 standard and 7 alternate layouts the
    // banks reach.
    const QStringList layouts = TdmReportIN::LayoutNames();
    EXPECT_EQ(layouts.size(), 122);
    EXPECT_EQ(QSet<QString>(layouts.begin(), layouts.end()).size(), 122);
    EXPECT_TRUE(layouts.contains(QStringLiteral("frxrptNationsTrustBankIN")));
}
