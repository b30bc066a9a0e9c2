/*
 * Holds a database list in memory and shows it filtered. ListModel keeps the rows sorted by the
 * key column and is the source of ListFilter, which hides rows whose Name lacks a text and, when
 * there is a text, ranks the best matches first. TdmListBase reads the rows once through its
 * subclass's select and keeps a current row as an index into the filtered view. It maps that index
 * to the full list for Delete, GetName and the subclasses, and it changes the list only after a
 * Transaction scope has committed.
 */
#include "data/VTDataListBase.h"

#include "data/Transaction.h"
#include "data/VTDataMain.h"

#include <algorithm>

ListModel::ListModel(const QStringList &columns, int keyColumn, QObject *parent)
    : QAbstractTableModel(parent), FColumns(columns), FKeyColumn(keyColumn)
{
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FRows.size());
}

int ListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FColumns.size());
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return FRows.at(index.row()).at(index.column());
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FColumns.size())
        return FColumns.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ListModel::SetValue(int row, int column, const QVariant &value)
{
    // The row keeps its place because nothing re-sorts. The signal lets attached views redraw the
    // one cell.
    FRows[row][column] = value;
    emit dataChanged(index(row, column), index(row, column));
}

bool ListModel::KeyLess(const QString &a, const QString &b)
{
    // Letter case only breaks ties, so "Apple" sorts before "apple" and both before "banana". Keys
    // that are equal as written compare equal.
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a.compare(b, Qt::CaseSensitive) < 0;
}

void ListModel::Reset(QVector<QVector<QVariant>> rows)
{
    std::sort(rows.begin(), rows.end(), RowLess());
    beginResetModel();
    FRows = std::move(rows);
    endResetModel();
}

// The new rows are sorted on their own, appended, and merged into the sorted list in one pass.
// Views are told of a reset because the rows land at scattered places.
void ListModel::InsertMany(QVector<QVector<QVariant>> rows)
{
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end(), RowLess());
    beginResetModel();
    const qsizetype middle = FRows.size();
    FRows.append(std::move(rows));
    std::inplace_merge(FRows.begin(), FRows.begin() + middle, FRows.end(), RowLess());
    endResetModel();
}

int ListModel::Insert(const QVector<QVariant> &row)
{
    // upper_bound puts a row after every row with an equal key, so equal keys keep the order in
    // which they were inserted.
    const auto at = std::upper_bound(FRows.begin(), FRows.end(), row, RowLess());
    const int position = int(at - FRows.begin());
    beginInsertRows(QModelIndex(), position, position);
    FRows.insert(position, row);
    endInsertRows();
    return position;
}

void ListModel::Remove(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    FRows.remove(row);
    endRemoveRows();
}

ListFilter::ListFilter(ListModel &source)
    : FSource(source), FNameColumn(source.Column(QStringLiteral("Name"))),
      FMatcher(QString(), Qt::CaseInsensitive)
{
    setSourceModel(&source);
}

void ListFilter::SetText(const QString &text)
{
    FText = text;
    FMatcher.setPattern(text);
    invalidateFilter();
    // Without a text the list keeps its own order.
    sort(text.isEmpty() ? -1 : FNameColumn);
}

int ListFilter::Rank(int sourceRow) const
{
    const QString name = FSource.ValueRef(sourceRow, FNameColumn).toString();
    // For the text "smith", "Smith" ranks 0, "Smithers" 1 and "Blacksmith" 2.
    if (name.compare(FText, Qt::CaseInsensitive) == 0)
        return 0;
    return name.startsWith(FText, Qt::CaseInsensitive) ? 1 : 2;
}

bool ListFilter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const int leftRank = Rank(left.row());
    const int rightRank = Rank(right.row());
    // Ties go by source row, and the source is sorted by key, so each rank keeps list order.
    return leftRank != rightRank ? leftRank < rightRank : left.row() < right.row();
}

bool ListFilter::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    // Straight to the stored text: this runs for every row on every keystroke.
    if (FText.isEmpty())
        return true;
    const QVariant &name = FSource.ValueRef(sourceRow, FNameColumn);
    // The matcher ignores letter case and takes the text literally, so "a.b" matches only those
    // three characters.
    return FMatcher.indexIn(name.toString()) >= 0;
}

TdmListBase::TdmListBase(TdmMain &main, DataMessages &messages, const QStringList &columns, int keyColumn)
    : FMain(main), FMessages(messages), cdsData(columns, keyColumn), FView(cdsData)
{
}

void TdmListBase::Open()
{
    if (FOpen)
        return;
    Transaction unit(FMain);
    FbStatement &query = FMain.ibcqueDB();
    query.SetSQL(GetSelectSQL());
    query.Open();
    QVector<QVector<QVariant>> rows;
    const int columns = cdsData.columnCount();
    const int nameColumn = cdsData.Column(QStringLiteral("Name"));
    // Each row is as wide as the model. The select's fields fill the leading columns in order, and
    // any further column starts as an empty QVariant.
    while (query.Next()) {
        QVector<QVariant> row(columns);
        for (int i = 0; i < query.FieldCount(); ++i)
            row[i] = query.Field(i);
        // Name mirrors the key column, which the select reads last.
        row[nameColumn] = row.at(query.FieldCount() - 1);
        rows.append(std::move(row));
    }
    query.Close();
    unit.Commit();
    cdsData.Reset(std::move(rows));
    FCurrent = 0;
    FOpen = true;
}

int TdmListBase::CurrentRow() const
{
    // FCurrent may point past the end after the filter shrank the view, so it is clamped when
    // read. An empty view gives -1.
    return FView.rowCount() == 0 ? -1 : std::min(FCurrent, FView.rowCount() - 1);
}

void TdmListBase::SetCurrentRow(int row)
{
    // In a view of 3 rows, Next from row 2 asks for 3 and stays at 2, and Prior from 0 stays at 0.
    FCurrent = std::clamp(row, 0, std::max(0, FView.rowCount() - 1));
}

void TdmListBase::Next()
{
    SetCurrentRow(CurrentRow() + 1);
}

void TdmListBase::Prior()
{
    SetCurrentRow(CurrentRow() - 1);
}

bool TdmListBase::IsEmpty() const
{
    return FView.rowCount() == 0;
}

void TdmListBase::SetFilter(const QString &text)
{
    FView.SetText(text);
    FCurrent = 0;
}

void TdmListBase::ClearFilter()
{
    FView.SetText(QString());
    FCurrent = 0;
}

int TdmListBase::CurrentSourceRow() const
{
    const int row = CurrentRow();
    // View rows differ from list rows whenever the filter or the rank order is active, so the row
    // is mapped through the proxy.
    return row < 0 ? -1 : FView.mapToSource(FView.index(row, 0)).row();
}

void TdmListBase::InsertRow(const QVector<QVariant> &row)
{
    const int source = cdsData.Insert(row);
    // A row the filter hides maps to an invalid index, and the current row then stays where it
    // was.
    const QModelIndex shown = FView.mapFromSource(cdsData.index(source, 0));
    if (shown.isValid())
        FCurrent = shown.row();
}

void TdmListBase::ReportFailure(const QString &what, const std::exception &e, const QString &prefix,
                                const TLogProc &log)
{
    const QString text = what + QStringLiteral(": ") + QString::fromStdString(e.what());
    if (log)
        log(prefix + text);
    else
        FMessages.ShowMessage(text);
}

void TdmListBase::Delete()
{
    const int row = CurrentSourceRow();
    if (row < 0)
        return;
    const QString name = cdsData.Value(row, cdsData.KeyColumn()).toString();
    try {
        Transaction unit(FMain);
        FbStatement &query = FMain.ibcqueDB();
        // The table and key column come from the subclass and the list, and the key value is a
        // bound parameter.
        query.SetSQL(QStringLiteral("DELETE FROM %1 WHERE %2 = :KEY")
                         .arg(TableName(), cdsData.ColumnName(cdsData.KeyColumn())));
        query.SetParam(QStringLiteral("KEY"), name);
        query.Execute();
        unit.Commit();
        // The row leaves the list only after the commit, so a refused delete keeps it shown.
        cdsData.Remove(row);
    } catch (const FbError &e) {
        ReportFailure(QStringLiteral("\"%1\" could not be deleted").arg(name), e, QString(), {});
    }
}

QString TdmListBase::GetName() const
{
    const int row = CurrentSourceRow();
    return row < 0 ? QString() : cdsData.Value(row, cdsData.KeyColumn()).toString();
}
