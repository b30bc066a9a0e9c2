/*
 * Keeps bank rows sorted by NameLess as they are appended, and answers lookups by exact name or by
 * identifier with linear scans.
 */
#include "cheque/BankCatalogue.h"

#include <algorithm>

void BankCatalogue::Append(int32_t id, const QString &name)
{
    BankRow row{id, name};
    // upper_bound puts a new row after any row with an equal name, so rows with the same name keep
    // the order they were appended in.
    const auto at = std::upper_bound(FRows.begin(), FRows.end(), row, [](const BankRow &x, const BankRow &y) {
        return NameLess(x.Name, y.Name);
    });
    FRows.insert(at, std::move(row));
}

void BankCatalogue::FillBankList(QStringList &list) const
{
    for (const BankRow &row : FRows)
        list.append(row.Name);
    list.append(QStringLiteral("More..."));
}

int32_t BankCatalogue::FindBankID(const QString &name) const
{
    return Find(name).value_or(0);
}

std::optional<int32_t> BankCatalogue::Find(const QString &name) const
{
    // The comparison is exact and case-sensitive, and when names repeat the first match wins.
    const auto found =
        std::find_if(FRows.begin(), FRows.end(), [&](const BankRow &row) { return row.Name == name; });
    if (found == FRows.end())
        return std::nullopt;
    return found->ID;
}

QString BankCatalogue::NameOf(int32_t id) const
{
    const auto found =
        std::find_if(FRows.begin(), FRows.end(), [&](const BankRow &row) { return row.ID == id; });
    return found == FRows.end() ? QString() : found->Name;
}

bool BankCatalogue::NameLess(const QString &a, const QString &b)
{
    // "abc" against "ABD" folds to negative, so "abc" comes first. "Abc" against "abc" folds to 0,
    // and the case-sensitive compare puts "Abc" first.
    const int folded = a.compare(b, Qt::CaseInsensitive);
    if (folded != 0)
        return folded < 0;
    return a.compare(b, Qt::CaseSensitive) < 0;
}
