#include "ui/VTDlgListBase.h"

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
#include <QTableView>

namespace {

// The list's filtered view as the grid's three columns: the check field, the key field and the
// Delete button. The rows are the view's rows; any change of them resets the grid, which is cheap
// for lists of this size and leaves no stale highlight behind.
class TListGridColumns : public QAbstractProxyModel
{
public:
    TListGridColumns(QSortFilterProxyModel &source, int keyColumn, int checkColumn, QObject *parent)
        : QAbstractProxyModel(parent), FKeyColumn(keyColumn), FCheckColumn(checkColumn)
    {
        setSourceModel(&source);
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
        connect(&source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                    emit dataChanged(index(topLeft.row(), 0), index(bottomRight.row(), columnCount() - 1));
                });
    }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override
    {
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
        const int column = proxy.column() == TfrmDlgListBase::CheckboxColumn && FCheckColumn >= 0
                               ? FCheckColumn
                               : FKeyColumn;
        return sourceModel()->index(proxy.row(), column);
    }
    QModelIndex mapFromSource(const QModelIndex &source) const override
    {
        if (!source.isValid())
            return QModelIndex();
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
            if (role == Qt::CheckStateRole && FCheckColumn >= 0)
                return source.data().toBool() ? Qt::Checked : Qt::Unchecked;
            return QVariant();
        case TfrmDlgListBase::KeyFieldColumn:
            // The hint shows a name too long for its cell.
            if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
                return source.data();
            return QVariant();
        default:
            if (role == Qt::ToolTipRole)
                return QStringLiteral("Delete");
            return QVariant();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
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
class TDeleteButtonDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        QStyleOptionButton button;
        button.rect = option.rect.adjusted(1, 1, -1, -1);
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.palette = option.palette;
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(QColor(200, 30, 30), 2, Qt::SolidLine, Qt::RoundCap));
        const QRect glyph = QRect(0, 0, 8, 8);
        QRect at = glyph;
        at.moveCenter(button.rect.center());
        painter->drawLine(at.topLeft(), at.bottomRight());
        painter->drawLine(at.topRight(), at.bottomLeft());
        painter->restore();
    }
};

// A table view that says so when it has no row.
class TListGrid : public QTableView
{
public:
    using QTableView::QTableView;
    QString EmptyText;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QTableView::paintEvent(event);
        if (model() && model()->rowCount() == 0 && !EmptyText.isEmpty()) {
            QPainter painter(viewport());
            painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
            painter.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                             EmptyText);
        }
    }
};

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
    : TfrmVTBaseDlg(ClientWidth, ClientHeight, parent), edTarget(new QLineEdit(this)),
      btnSelect(new QPushButton(QStringLiteral("&Select"), this)), cxgList(new TListGrid(this)),
      btnNew(new QPushButton(QStringLiteral("&New"), ButtonBar())),
      btnClose(new QPushButton(QStringLiteral("&Close"), ButtonBar())), FList(list)
{
    SetBodyColor(LightBlue());
    edTarget->setObjectName(QStringLiteral("edTarget"));
    edTarget->setGeometry(10, 12, 356, 21);
    edTarget->setMaxLength(100);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnSelect->setGeometry(376, 10, 75, 25);
    btnSelect->setDefault(true);
    btnSelect->setProperty("tag", 0);
    cxgList->setObjectName(QStringLiteral("cxgList"));
    cxgList->setGeometry(10, 44, 441, ClientHeight - ButtonBarHeight - 54);
    btnNew->setObjectName(QStringLiteral("btnNew"));
    btnNew->setGeometry(277, 9, 75, 25);
    btnNew->setAutoDefault(false);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(366, 9, 75, 25);
    btnClose->setAutoDefault(false);

    setTabOrder(edTarget, btnSelect);
    setTabOrder(btnSelect, cxgList);
    setTabOrder(cxgList, btnNew);
    setTabOrder(btnNew, btnClose);

    connect(btnSelect, &QPushButton::clicked, this, &TfrmDlgListBase::btnSelectClick);
    connect(btnNew, &QPushButton::clicked, this, &TfrmDlgListBase::btnNewClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(edTarget, &QLineEdit::textChanged, this, &TfrmDlgListBase::edTargetChange);
    edTarget->installEventFilter(this);
    cxgList->installEventFilter(this);
    cxgList->viewport()->installEventFilter(this);
}

void TfrmDlgListBase::FormCreate(const QString &emptyText)
{
    FEmptyText = emptyText;
    static_cast<TListGrid *>(cxgList)->EmptyText = emptyText;

    QSortFilterProxyModel &source = GetDataSource();
    const int keyColumn = SourceColumn(source, GetKeyFieldName());
    const int checkColumn = SourceColumn(source, GetCheckFieldName());
    cxgList->setModel(new TListGridColumns(source, keyColumn, checkColumn, cxgList));

    cxgList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgList->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxgList->setSelectionMode(QAbstractItemView::SingleSelection);
    cxgList->verticalHeader()->hide();
    cxgList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    cxgList->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    cxgList->setWordWrap(false);
    cxgList->setTabKeyNavigation(false);
    QHeaderView *header = cxgList->horizontalHeader();
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(20);
    header->setSectionResizeMode(CheckboxColumn, QHeaderView::Fixed);
    header->setSectionResizeMode(KeyFieldColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(ButtonColumn, QHeaderView::Fixed);
    header->resizeSection(CheckboxColumn, 20);
    header->resizeSection(ButtonColumn, 20);
    cxgList->setItemDelegateForColumn(ButtonColumn, new TDeleteButtonDelegate(cxgList));
    cxgList->setColumnHidden(CheckboxColumn, checkColumn < 0);

    // The highlighted row keeps its colours while the typing caret is in the search box.
    QPalette grid = cxgList->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        grid.setColor(QPalette::Inactive, role, grid.color(QPalette::Active, role));
    cxgList->setPalette(grid);
    cxgList->setFont(font());

    connect(cxgList->model(), &QAbstractItemModel::modelReset, this, &TfrmDlgListBase::SyncGrid);
    connect(cxgList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!FSyncing && current.isValid())
                    SetCurrentItem(current.row());
            });
    connect(cxgList, &QAbstractItemView::doubleClicked, this,
            &TfrmDlgListBase::cxgListDBTableView1CellDblClick);
    connect(cxgList, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == ButtonColumn)
            cxgPayeeDBTableView1Column1PropertiesButtonClick(index.row());
    });
    SyncGrid();
}

QString TfrmDlgListBase::SearchText() const
{
    return edTarget->text().trimmed();
}

int TfrmDlgListBase::SelectTag() const
{
    return btnSelect->property("tag").toInt();
}

void TfrmDlgListBase::RefreshList()
{
    if (!SearchText().isEmpty())
        ApplyFilter();
    else
        ClearFilter();
    if (IsListEmpty()) {
        btnSelect->setText(QStringLiteral("&Add"));
        btnSelect->setProperty("tag", 1);
    } else {
        btnSelect->setText(QStringLiteral("&Select"));
        btnSelect->setProperty("tag", 0);
    }
    SyncGrid();
}

void TfrmDlgListBase::SyncGrid()
{
    if (!cxgList->model())
        return;
    FSyncing = true;
    const int row = CurrentItem();
    if (row < 0) {
        cxgList->selectionModel()->clear();
    } else {
        const QModelIndex index = cxgList->model()->index(row, KeyFieldColumn);
        cxgList->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
        cxgList->scrollTo(index);
    }
    FSyncing = false;
}

void TfrmDlgListBase::LocateName(const QString &name)
{
    const QAbstractItemModel *grid = cxgList->model();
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
        if (watched == edTarget && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            if (key == Qt::Key_Down)
                NextItem();
            else
                PriorItem();
            SyncGrid();
            return true;
        }
        if (watched == cxgList && key == Qt::Key_Delete) {
            DeleteAndRefresh();
            return true;
        }
    }
    // The second click of a double-click on a Delete button must not delete the row that moved
    // up under it, nor choose it.
    if (watched == cxgList->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        cxgList->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()).column() == ButtonColumn)
        return true;
    return TfrmVTBaseDlg::eventFilter(watched, event);
}

void TfrmDlgListBase::btnSelectClick()
{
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
    btnSelect->click();
}

void TfrmDlgListBase::cxgPayeeDBTableView1Column1PropertiesButtonClick(int row)
{
    SetCurrentItem(row);
    DeleteAndRefresh();
}

void TfrmDlgListBase::DeleteAndRefresh()
{
    if (IsListEmpty())
        return;
    DeleteItem();
    RefreshList();
}

void TfrmDlgListBase::edTargetChange()
{
    RefreshList();
}

void TfrmDlgListBase::DeleteItem() { FList.Delete(); }

void TfrmDlgListBase::NextItem() { FList.Next(); }

void TfrmDlgListBase::PriorItem() { FList.Prior(); }

void TfrmDlgListBase::ApplyFilter() { FList.SetFilter(SearchText()); }

void TfrmDlgListBase::ClearFilter() { FList.ClearFilter(); }

bool TfrmDlgListBase::IsListEmpty() { return FList.IsEmpty(); }

QSortFilterProxyModel &TfrmDlgListBase::GetDataSource() { return FList.dsData(); }

int TfrmDlgListBase::CurrentItem() { return FList.CurrentRow(); }

void TfrmDlgListBase::SetCurrentItem(int row) { FList.SetCurrentRow(row); }
