/*
 * Holds every row read for the window in FRows and shows the subset the filter lets through.
 * FShown lists the positions in FRows of the passing rows, in their original order, and FSums adds
 * up only those rows. SetRows and SetFilter both end in ApplyFilter, which resets the model so
 * that views drop their old indexes. Cell text, colours and headings are worked out from the row,
 * the account table and the day passed to SetRows.
 */
#include "ui/RegisterTableModel.h"

#include "amount/AmountFigures.h"
#include "export/RegisterSheet.h"

#include <QBrush>
#include <QColor>

namespace {

const QString DateShown = QStringLiteral("dd/MM/yyyy");

} // namespace

void RegisterTableModel::SetRows(QVector<RegisterRow> rows, const QVector<Account> &accounts,
                                 const QDate &today)
{
    FRows = std::move(rows);
    FAccounts.clear();
    // Accounts are keyed by Id, so cell text and Positive Pay checks find them without a scan. A
    // duplicate Id keeps the account inserted last.
    for (const Account &account : accounts)
        FAccounts.insert(account.Id, account);
    FToday = today;
    ApplyFilter();
}

void RegisterTableModel::SetFilter(const RegisterFilter &filter)
{
    FFilter = filter;
    ApplyFilter();
}

void RegisterTableModel::ApplyFilter()
{
    beginResetModel();
    FShown.clear();
    // The sums are rebuilt from zero on each pass, so they never carry amounts from an earlier
    // filter.
    FSums = {};
    for (int i = 0; i < FRows.size(); ++i) {
        if (FFilter.Matches(FRows.at(i), FToday)) {
            FShown.append(i);
            FSums.Add(FRows.at(i));
        }
    }
    endResetModel();
}

QVector<RegisterRow> RegisterTableModel::ShownRows() const
{
    QVector<RegisterRow> rows;
    rows.reserve(FShown.size());
    for (const int position : FShown)
        rows.append(FRows.at(position));
    return rows;
}

bool RegisterTableModel::PositivePayDue(const RegisterRow &row) const
{
    const auto account = FAccounts.constFind(row.AccountId);
    // A cheque whose account is not held is never due, since there is no threshold to compare it
    // with.
    return row.Kind == RowKind::Cheque && !row.Voided && !row.PositivePayExported.isValid() &&
           account != FAccounts.constEnd() && row.Amount >= account->PositivePayThreshold;
}

QString RegisterTableModel::Text(const RegisterRow &row, int column) const
{
    switch (column) {
    case AccountColumn:
        // An account that is not held gives a default Account, and so an empty number.
        return FAccounts.value(row.AccountId).Number;
    case DateColumn:
        return row.Date.toString(DateShown);
    case LeafColumn:
        return row.Kind == RowKind::Deposit      ? tr("Deposit")
               : row.Kind == RowKind::Withdrawal ? tr("Withdrawal")
                                                 : row.Leaf;
    case PayeeColumn:
        return row.Payee;
    case AmountColumn:
        return GroupedAmount(row.Amount);
    case CrossingColumn:
        return CrossingCaption(row);
    case StatusColumn: {
        const ChequeStatus status = StatusOf(row, FToday);
        QString name = StatusName(status);
        // Only the first letter is raised to upper case. A cleared row also shows its clearing
        // date.
        name[0] = name[0].toUpper();
        return status == ChequeStatus::Cleared ? tr("%1 %2").arg(name, row.Cleared.toString(DateShown))
                                               : name;
    }
    case PositivePayColumn:
        // A reported row shows its report date whatever its other state. Only an unreported row
        // can show Due or nothing.
        if (row.PositivePayExported.isValid())
            return tr("Reported %1").arg(row.PositivePayExported.date().toString(DateShown));
        return PositivePayDue(row) ? tr("Due") : QString();
    case RemarkColumn:
        return row.Remark;
    default:
        return QString();
    }
}

int RegisterTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FShown.size());
}

int RegisterTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(ColumnCount);
}

QVariant RegisterTableModel::data(const QModelIndex &index, int role) const
{
    // Positions beyond FShown get an empty value rather than an index into FRows.
    if (!index.isValid() || index.row() >= FShown.size())
        return {};
    const RegisterRow &row = Shown(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return Text(row, index.column());
    case Qt::TextAlignmentRole:
        return index.column() == AmountColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::ForegroundRole:
        // Money in and out of the account stands apart from the cheques; a void row is greyed.
        if (row.Voided)
            return QBrush(QColor(128, 128, 128));
        if (row.Kind == RowKind::Deposit)
            return QBrush(QColor(0, 110, 40));
        if (row.Kind == RowKind::Withdrawal)
            return QBrush(QColor(170, 60, 0));
        return {};
    default:
        return {};
    }
}

QVariant RegisterTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // QT_TR_NOOP only marks the headings for translation; tr translates them when they are asked
    // for. Their order must follow the Column enum.
    static const char *const headings[ColumnCount] = {
        QT_TR_NOOP("Account"), QT_TR_NOOP("Date"),         QT_TR_NOOP("Leaf"),
        QT_TR_NOOP("Payee"),   QT_TR_NOOP("Amount"),       QT_TR_NOOP("Crossing"),
        QT_TR_NOOP("Status"),  QT_TR_NOOP("Positive Pay"), QT_TR_NOOP("Remark"),
    };
    // Vertical headers, other roles and out-of-range sections fall back to the base class, which
    // shows row numbers counted from 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return tr(headings[section]);
}
