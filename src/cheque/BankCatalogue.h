#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// One row of the bank catalogue.
struct BankRow
{
    int32_t ID;
    QString Name;
};

// The banks of a country by name: kept in name order, looked up by the exact name.
class BankCatalogue
{
public:
    // Adds a row at its place in name order.
    void Append(int32_t id, const QString &name);

    // Appends every bank name in catalogue order, then "More...". Does not clear the list.
    void FillBankList(QStringList &list) const;
    // The identifier of the bank with exactly this name (case counts); 0 when there is none.
    int32_t FindBankID(const QString &name) const;
    // The identifier of the bank with exactly this name; no value when there is none, for callers
    // that must never fall back to another bank's layout.
    std::optional<int32_t> Find(const QString &name) const;
    // The name of the bank with this identifier; empty when there is none.
    QString NameOf(int32_t id) const;

    // The rows in name order.
    const std::vector<BankRow> &Rows() const { return FRows; }
    std::vector<BankRow>::const_iterator begin() const { return FRows.begin(); }
    std::vector<BankRow>::const_iterator end() const { return FRows.end(); }
    size_t size() const { return FRows.size(); }

    // Name order: letters compared without regard to case, then, for names that differ only in
    // case, upper case first. Character order otherwise (blank and punctuation before digits and
    // letters), so the order is the same on every platform and locale.
    static bool NameLess(const QString &a, const QString &b);

private:
    std::vector<BankRow> FRows;
};
