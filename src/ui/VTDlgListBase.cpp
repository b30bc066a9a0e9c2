/*
 * Base dialog for picking one name from a list module: a search box filters the list, a
 * three-column grid shows it, and Select, New, double-click and Delete act on the list's current
 * row. The list holds the filter and the current row. The grid only mirrors them through
 * ListGridColumns, a proxy over the list's filtered model. SyncGrid copies the current row into
 * the grid's selection, and FSyncing keeps that copy from echoing back. FormCreate must run after
 * a subclass's own setup and before anything is shown; ExecuteList then runs the dialog modally
 * and returns the chosen name.
 */
#include "ui/VTDlgListBase.h"

#include "ui_VTDlgListBase.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>

namespace {

// The list's filtered view as the grid's three columns: the check field, the key field and the
// Delete button. The rows are the view's rows; any change of them resets the grid, which is cheap
// for lists of this size and leaves no stale highlight behind.
class ListGridColumns : public QAbstractProxyModel
{
public:
    // keyColumn and checkColumn are source column numbers, -1 when the field is absent; with no
    // check column the check cells stay empty.
    ListGridColumns(QSortFilterProxyModel &source, int keyColumn, int checkColumn, QObject *parent)
        : QAbstractProxyModel(parent), FKeyColumn(keyColumn), FCheckColumn(checkColumn)
    {
        setSourceModel(&source);
        // Each about-to signal opens a reset and its matching done signal closes it, so begin and
        // end always pair.
        const auto begin = [this]() { beginResetModel(); };
        const auto end = [this]() { endResetModel(); };
        connect(&source, &QAbstractItemModel::modelAboutToBeReset, this, begin);
        connect(&source, &QAbstractItemModel::modelReset, this, end);
        connect(&source, &QAbstractItemModel::rowsAboutToBeInserted, this, begin);
        connect(&source, &QAbstractItemModel::rowsInserted, this, end);
        connect(&source, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin);
        connect(&source, &QAbstractItemModel::rowsRemoved, this, end);
        connect(&source, &QAbstractItemModel::rowsAboutToBeMoved, this, begin);
        connect(&source, &QAbstractItemModel::rowsMoved, this, end);
        connect(&source, &QAbstractItemModel::layoutAboutToBeChanged, this, begin);
        connect(&source, &QAbstractItemModel::layoutChanged, this, end);
        // A changed source range repaints all three columns of its rows, whichever source column
        // changed; rows 2 to 4 repaint cells (2,0) to (4,2).
        connect(&source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                    emit dataChanged(index(topLeft.row(), 0), index(bottomRight.row(), columnCount() - 1));
                });
    }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override
    {
        // Flat table: indexes carry no internal pointer and no parent, and out-of-range requests
        // give an invalid index.
        return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
    }
    QModelIndex parent(const QModelIndex &) const override { return QModelIndex(); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : sourceModel()->rowCount();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 3;
    }

    QModelIndex mapToSource(const QModelIndex &proxy) const override
    {
        if (!proxy.isValid())
            return QModelIndex();
        // Only the check column maps to the check field; the key and Delete columns both map to
        // the key field, so a Delete cell still has a valid source index.
        const int column = proxy.column() == TfrmDlgListBase::CheckboxColumn && FCheckColumn >= 0
                               ? FCheckColumn
                               : FKeyColumn;
        return sourceModel()->index(proxy.row(), column);
    }
    QModelIndex mapFromSource(const QModelIndex &source) const override
    {
        if (!source.isValid())
            return QModelIndex();
        // Source columns other than the key and check fields have no place in the grid.
        if (source.column() == FKeyColumn)
            return index(source.row(), TfrmDlgListBase::KeyFieldColumn);
        if (source.column() == FCheckColumn)
            return index(source.row(), TfrmDlgListBase::CheckboxColumn);
        return QModelIndex();
    }

    QVariant data(const QModelIndex &proxy, int role) const override
    {
        if (!proxy.isValid())
            return QVariant();
        const QModelIndex source = mapToSource(proxy);
        switch (proxy.column()) {
        case TfrmDlgListBase::CheckboxColumn:
            // The check state is the source value read as a bool; no display text is given, so
            // only the box shows.
            if (role == Qt::CheckStateRole && FCheckColumn >= 0)
                return source.data().toBool() ? Qt::Checked : Qt::Unchecked;
            return QVariant();
        case TfrmDlgListBase::KeyFieldColumn:
            // The hint shows a name too long for its cell.
            if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
                return source.data();
            return QVariant();
        default:
            // The Delete column has no data of its own, only a hint; its face comes from
            // DeleteButtonDelegate.
            if (role == Qt::ToolTipRole)
                return QStringLiteral("Delete");
            return QVariant();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Only the key column is titled; the other two headers are blank, and other roles fall
        // back to the base class.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole &&
            section == TfrmDlgListBase::KeyFieldColumn)
            return QStringLiteral("Name");
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QString();
        return QAbstractProxyModel::headerData(section, orientation, role);
    }

    // Read only: the check box shows the state and cannot be ticked here.
    Qt::ItemFlags flags(const QModelIndex &proxy) const override
    {
        return proxy.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    int FKeyColumn;
    int FCheckColumn;
};

// The picture button of the Delete column: a small red cross on a button face.
class DeleteButtonDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        QStyleOptionButton button;
        // The face is inset one pixel inside its cell on every side.
        button.rect = option.rect.adjusted(1, 1, -1, -1);
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.palette = option.palette;
        const QWidget *widget = option.widget;
        // With no widget in the option, the application style draws the face.
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
        // Saving and restoring keeps the red pen and antialiasing out of the cells painted after
        // this one.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(QColor(200, 30, 30), 2, Qt::SolidLine, Qt::RoundCap));
        // The cross spans an 8 by 8 square centred on the face, so it keeps its size whatever the
        // row height.
        const QRect glyph = QRect(0, 0, 8, 8);
        QRect at = glyph;
        at.moveCenter(button.rect.center());
        painter->drawLine(at.topLeft(), at.bottomRight());
        painter->drawLine(at.topRight(), at.bottomLeft());
        painter->restore();
    }
};

// Finds a source column by its horizontal header text; an empty name or no match gives -1, which
// FormCreate turns into a hidden check column.
int SourceColumn(const QAbstractItemModel &model, const QString &name)
{
    if (name.isEmpty())
        return -1;
    for (int column = 0; column < model.columnCount(); ++column)
        if (model.headerData(column, Qt::Horizontal).toString() == name)
            return column;
    return -1;
}

} // namespace

TfrmDlgListBase::TfrmDlgListBase(TdmListBase &list, QWidget *parent)
    : TfrmVTBaseDlg(parent), FList(list), ui(std::make_unique<Ui::TfrmDlgListBase>())
{
    ui->setupUi(this);
    FinishForm(ui->buttonBar);
    SetBodyColor(LightBlue());

    connect(ui->btnSelect, &QPushButton::clicked, this, &TfrmDlgListBase::btnSelectClick);
    connect(ui->btnNew, &QPushButton::clicked, this, &TfrmDlgListBase::btnNewClick);
    connect(ui->edTarget, &QLineEdit::textChanged, this, &TfrmDlgListBase::edTargetChange);
    // These filters route arrow keys, the Delete key and double-clicks on Delete cells through
    // eventFilter.
    ui->edTarget->installEventFilter(this);
    ui->cxgList->installEventFilter(this);
    ui->cxgList->viewport()->installEventFilter(this);
}

TfrmDlgListBase::~TfrmDlgListBase() = default;

void TfrmDlgListBase::FormCreate(const QString &caption, const QString &emptyText)
{
    setWindowTitle(caption);
    // The list is opened before its columns are looked up by header name.
    FList.Open();
    ListGrid *grid = ui->cxgList;
    grid->SetEmptyText(emptyText);

    QSortFilterProxyModel &source = GetDataSource();
    const int keyColumn = SourceColumn(source, GetKeyFieldName());
    const int checkColumn = SourceColumn(source, GetCheckFieldName());
    // The grid owns the proxy as its QObject parent.
    grid->setModel(new ListGridColumns(source, keyColumn, checkColumn, grid));

    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are fixed at the font height plus 6 pixels, so a 16-pixel font gives 22.
    grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QHeaderView *header = grid->horizontalHeader();
    header->setSectionsMovable(false);
    header->setSectionResizeMode(CheckboxColumn, QHeaderView::Fixed);
    header->setSectionResizeMode(KeyFieldColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(ButtonColumn, QHeaderView::Fixed);
    // The check and Delete columns are 20 pixels wide; the name column takes the rest.
    header->resizeSection(CheckboxColumn, 20);
    header->resizeSection(ButtonColumn, 20);
    grid->setItemDelegateForColumn(ButtonColumn, new DeleteButtonDelegate(grid));
    // Lists without a check field show only the name and Delete columns.
    grid->setColumnHidden(CheckboxColumn, checkColumn < 0);

    // The highlighted row keeps its colours while the typing caret is in the search box.
    QPalette colours = grid->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    grid->setPalette(colours);
    grid->setFont(font());

    // After a reset the proxy has no selection, so the current row is put back from the list.
    connect(grid->model(), &QAbstractItemModel::modelReset, this, &TfrmDlgListBase::SyncGrid);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // FSyncing is true while SyncGrid moves the selection, so that move is not written
                // back to the list; moves the user makes are written back.
                if (!FSyncing && current.isValid())
                    SetCurrentItem(current.row());
            });
    connect(grid, &QAbstractItemView::doubleClicked, this, &TfrmDlgListBase::cxgListDBTableView1CellDblClick);
    // A single click on a Delete cell deletes that row at once.
    connect(grid, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == ButtonColumn)
            deleteButtonClick(index.row());
    });
    SyncGrid();
}

QString TfrmDlgListBase::ExecuteList(bool refresh)
{
    // The filter is cleared on entry and again on exit, so the list is unfiltered both when the
    // dialog opens and after it returns.
    ClearFilter();
    if (refresh)
        RefreshList();
    else
        SyncGrid();
    QString name;
    // The name is read from the list's current row only on accept; any other close returns an
    // empty string.
    if (exec() == QDialog::Accepted)
        name = FList.GetName();
    ClearFilter();
    return name;
}

QLineEdit &TfrmDlgListBase::SearchBox() const
{
    return *ui->edTarget;
}

void TfrmDlgListBase::AddToTabOrder(QWidget *button)
{
    // Each call moves its second control to follow the first: the button comes right after the
    // grid, and New and Close keep their places after it.
    setTabOrder(ui->cxgList, button);
    setTabOrder(button, ui->btnNew);
    setTabOrder(ui->btnNew, ui->btnClose);
}

void TfrmDlgListBase::ShowAdded(const QString &name)
{
    if (name.isEmpty())
        return;
    // The text change refreshes the list; refresh again for a name equal to the old text.
    ui->edTarget->setText(name);
    RefreshList();
    // The current row moves to the added name if the filtered view shows it; otherwise it stays
    // where the refresh left it.
    LocateName(name);
}

QString TfrmDlgListBase::SearchText() const
{
    return ui->edTarget->text().trimmed();
}

int TfrmDlgListBase::SelectTag() const
{
    // 1 means Select currently adds, 0 that it selects; RefreshList sets it.
    return ui->btnSelect->property("tag").toInt();
}

void TfrmDlgListBase::RefreshList()
{
    // An all-space search counts as blank because SearchText trims, so the filter is removed.
    if (!SearchText().isEmpty())
        ApplyFilter();
    else
        ClearFilter();
    // With nothing to show, from an empty list or a filter with no match, Select becomes Add, and
    // its tag sends the click to AddItem.
    if (IsListEmpty()) {
        ui->btnSelect->setText(tr("&Add"));
        ui->btnSelect->setProperty("tag", 1);
    } else {
        ui->btnSelect->setText(tr("&Select"));
        ui->btnSelect->setProperty("tag", 0);
    }
    SyncGrid();
}

void TfrmDlgListBase::SyncGrid()
{
    QTableView *grid = ui->cxgList;
    // Before FormCreate the grid has no model, so nothing is synced.
    if (!grid->model())
        return;
    FSyncing = true;
    const int row = CurrentItem();
    // Row -1 means no current row, and the grid then shows no selection.
    if (row < 0) {
        grid->selectionModel()->clear();
    } else {
        // The whole row is selected from the key column and scrolled into view; list rows and grid
        // rows match one to one through the proxy.
        const QModelIndex index = grid->model()->index(row, KeyFieldColumn);
        grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
        grid->scrollTo(index);
    }
    FSyncing = false;
}

void TfrmDlgListBase::LocateName(const QString &name)
{
    const QAbstractItemModel *grid = ui->cxgList->model();
    // Exact, case-sensitive search of the displayed names; the first match wins, and no match
    // changes nothing.
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->index(row, KeyFieldColumn).data().toString() == name) {
            SetCurrentItem(row);
            SyncGrid();
            return;
        }
}

bool TfrmDlgListBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Up and Down in the search box move the list's current row without leaving the box, and
        // the grid follows.
        if (watched == ui->edTarget && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            if (key == Qt::Key_Down)
                NextItem();
            else
                PriorItem();
            SyncGrid();
            return true;
        }
        // The Delete key in the grid acts like the current row's Delete button.
        if (watched == ui->cxgList && key == Qt::Key_Delete) {
            DeleteAndRefresh();
            return true;
        }
    }
    // The second click of a double-click on a Delete button must not delete the row that moved
    // up under it, nor choose it.
    if (watched == ui->cxgList->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        ui->cxgList->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()).column() ==
            ButtonColumn)
        return true;
    return TfrmVTBaseDlg::eventFilter(watched, event);
}

void TfrmDlgListBase::btnSelectClick()
{
    // Tag 1, set when nothing is shown, turns Select into Add; otherwise the dialog closes
    // accepted on the current row.
    if (SelectTag() == 1)
        AddItem();
    else
        accept();
}

void TfrmDlgListBase::btnNewClick()
{
    AddItem();
}

void TfrmDlgListBase::cxgListDBTableView1CellDblClick()
{
    // Going through the button makes a double-click follow the same Add-or-Select choice.
    ui->btnSelect->click();
}

void TfrmDlgListBase::deleteButtonClick(int row)
{
    // The clicked row is made current before the list's Delete is called.
    SetCurrentItem(row);
    DeleteAndRefresh();
}

void TfrmDlgListBase::DeleteAndRefresh()
{
    // Guards both the Delete key and the Delete button against an empty view.
    if (IsListEmpty())
        return;
    DeleteItem();
    // The refresh turns Select back into Add once the last shown row is gone, and reselects
    // whichever row the list made current.
    RefreshList();
}

void TfrmDlgListBase::edTargetChange()
{
    // Each keystroke in the search box filters the list again at once.
    RefreshList();
}

void TfrmDlgListBase::DeleteItem()
{
    FList.Delete();
}

void TfrmDlgListBase::NextItem()
{
    FList.Next();
}

void TfrmDlgListBase::PriorItem()
{
    FList.Prior();
}

void TfrmDlgListBase::ApplyFilter()
{
    // The trimmed search text is the filter, so leading and trailing spaces do not change the
    // match.
    FList.SetFilter(SearchText());
}

void TfrmDlgListBase::ClearFilter()
{
    FList.ClearFilter();
}

bool TfrmDlgListBase::IsListEmpty()
{
    return FList.IsEmpty();
}

QSortFilterProxyModel &TfrmDlgListBase::GetDataSource()
{
    return FList.dsData();
}

int TfrmDlgListBase::CurrentItem()
{
    // Rows passed both ways here are grid rows, which are the rows of the list's filtered model.
    return FList.CurrentRow();
}

void TfrmDlgListBase::SetCurrentItem(int row)
{
    FList.SetCurrentRow(row);
}
