#pragma once

#include "data/Account.h"
#include "data/RegisterRow.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QHash>
#include <QVector>

// The register rows a window holds, shown through a filter: the rows are read from the file once
// for an account and date range, and a change of status or payee is judged on the rows held.
class RegisterTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        AccountColumn,
        DateColumn,
        LeafColumn,
        PayeeColumn,
        AmountColumn,
        CrossingColumn,
        StatusColumn,
        PositivePayColumn,
        RemarkColumn,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Holds these rows of the accounts, judged on the day today, and shows those the filter lets
    // through.
    void SetRows(QVector<RegisterRow> rows, const QVector<Account> &accounts, const QDate &today);
    // Shows the rows held that the filter lets through, until it is set again.
    void SetFilter(const RegisterFilter &filter);

    // The row shown at this position.
    const RegisterRow &Shown(int position) const { return FRows.at(FShown.at(position)); }
    QVector<RegisterRow> ShownRows() const;
    // The amounts of the rows shown.
    const RegisterSums &ShownSums() const { return FSums; }
    // A cell's text as the table shows it.
    QString Text(const RegisterRow &row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Whether the bank still has to be told of the cheque: at or above its account's threshold,
    // not void and not yet reported.
    bool PositivePayDue(const RegisterRow &row) const;

    // Judges the rows held again.
    void ApplyFilter();

    QVector<RegisterRow> FRows;
    RegisterFilter FFilter;
    QVector<int> FShown; // positions in FRows
    RegisterSums FSums;
    QHash<int64_t, Account> FAccounts;
    QDate FToday;
};
