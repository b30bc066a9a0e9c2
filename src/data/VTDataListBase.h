#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <QStringMatcher>
#include <QVariant>
#include <QVector>
#include <functional>

class TdmMain;
class FbError;

// Where the data store's messages to the user go: message boxes in the desktop program,
// standard error in vtcheque, a list in tests.
class DataMessages
{
public:
    virtual ~DataMessages() = default;
    virtual void ShowMessage(const QString &text) = 0;
};

// Receives one line of log text.
using TLogProc = std::function<void(const QString &line)>;

// A list held in memory, kept sorted by its key column (letter case ignored, then as written).
class ListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    ListModel(const QStringList &columns, int keyColumn, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int Column(const QString &name) const { return int(FColumns.indexOf(name)); }
    int KeyColumn() const { return FKeyColumn; }
    QString ColumnName(int column) const { return FColumns.at(column); }
    QVariant Value(int row, int column) const { return FRows.at(row).at(column); }
    const QVariant &ValueRef(int row, int column) const { return FRows.at(row).at(column); }
    void SetValue(int row, int column, const QVariant &value);

    // Replaces every row; they are sorted here.
    void Reset(QVector<QVector<QVariant>> rows);
    // Inserts a row at its place by key; its row number.
    int Insert(const QVector<QVariant> &row);
    // Inserts many rows at their places in one pass over the list.
    void InsertMany(QVector<QVector<QVariant>> rows);
    void Remove(int row);

    static bool KeyLess(const QString &a, const QString &b);

private:
    // Orders whole rows by their key.
    auto RowLess() const
    {
        return [key = FKeyColumn](const QVector<QVariant> &x, const QVector<QVariant> &y) {
            return KeyLess(x.at(key).toString(), y.at(key).toString());
        };
    }

    QStringList FColumns;
    int FKeyColumn;
    QVector<QVector<QVariant>> FRows;
};

// The list as a view shows it: rows whose Name contains a text, letter case ignored. With a
// text, the name equal to it comes first, then the names that begin with it, then the others,
// each in list order: typing "Smith" must reach Smith before Blacksmith.
class ListFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ListFilter(ListModel &source);
    void SetText(const QString &text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    // 0: the name is the text, 1: it begins with it, 2: it holds it elsewhere.
    int Rank(int sourceRow) const;

    ListModel &FSource;
    int FNameColumn;
    QString FText;
    QStringMatcher FMatcher;
};

// The common part of the payee, address and envelope modules: the list read once from the
// database, its filtered view with a current row, and the messages.
class TdmListBase : public QObject
{
    Q_OBJECT

public:
    TdmListBase(TdmMain &main, DataMessages &messages, const QStringList &columns, int keyColumn);

    ListModel &GetDataSet() { return cdsData; }
    // What views attach to: the list as filtered.
    QSortFilterProxyModel &dsData() { return FView; }
    virtual QString GetSelectSQL() const = 0;
    // The table behind the list.
    virtual QString TableName() const = 0;

    // Reads the list once; later calls do nothing.
    virtual void Open();
    bool IsOpen() const { return FOpen; }

    // The current row, in the filtered view; -1 when the view is empty.
    int CurrentRow() const;
    void SetCurrentRow(int row);
    void Next();
    void Prior();
    bool IsEmpty() const;

    // Deletes the current row from the database, then from the list; nothing when the list as
    // filtered is empty.
    void Delete();
    // The key of the current row; empty when there is none.
    QString GetName() const;

    // Shows only the rows whose Name contains the text, letter case ignored; the text is literal.
    void SetFilter(const QString &text);
    void ClearFilter();

protected:
    // The row of the full list behind the current row of the view; -1 when there is none.
    int CurrentSourceRow() const;
    // Adds a row to the list and makes it the current one when the filter shows it.
    void InsertRow(const QVector<QVariant> &row);
    // Reports an error of an add or a delete that is not a duplicate.
    void ReportFailure(const QString &what, const std::exception &e, const QString &prefix,
                       const TLogProc &log);

    TdmMain &FMain;
    DataMessages &FMessages;
    ListModel cdsData;

private:
    ListFilter FView;
    int FCurrent = 0;
    bool FOpen = false;
};
