#pragma once

#include "data/VTDataListBase.h"

#include "ui/VTFrmBase.h"

#include <QString>

class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

// The picker shared by the payee, address and envelope lists: a search box, a grid of names with
// a Delete button in every row, and Select (or Add, when nothing matches), New and Close.
//
// Subclasses implement the list operations and call FormCreate at the end of their constructor,
// once those operations can be called.
class TfrmDlgListBase : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 461;
    static constexpr int ClientHeight = 343;

    // list: the module whose list the dialog shows and changes.
    explicit TfrmDlgListBase(TdmListBase &list, QWidget *parent = nullptr);

    // Filters the list by the search text and sets the Select/Add state.
    void RefreshList();
    // 1 while the button reads "&Add", 0 while it reads "&Select".
    int SelectTag() const;
    // What the grid shows when it has no row.
    QString EmptyText() const { return FEmptyText; }

    QLineEdit *edTarget;
    QPushButton *btnSelect;
    QTableView *cxgList;
    QPushButton *btnNew;
    QPushButton *btnClose;

    // Grid columns.
    enum
    {
        CheckboxColumn,
        KeyFieldColumn,
        ButtonColumn
    };

protected:
    // Browsing, filtering and deleting work the same on every list module.
    TdmListBase &FList;

    virtual void AddItem() = 0;
    virtual void DeleteItem();
    virtual void NextItem();
    virtual void PriorItem();
    virtual void ApplyFilter();
    virtual void ClearFilter();
    virtual bool IsListEmpty();
    virtual QSortFilterProxyModel &GetDataSource();
    virtual QString GetKeyFieldName() = 0;
    // The field ticked in the check-box column; none hides that column.
    virtual QString GetCheckFieldName() { return QString(); }

    // The list's current row in the filtered view; the grid highlights it.
    virtual int CurrentItem();
    virtual void SetCurrentItem(int row);

    void FormCreate(const QString &emptyText);
    // The search text as the filter uses it.
    QString SearchText() const;
    // Highlights the row whose key is name, when the list shows it.
    void LocateName(const QString &name);
    // Moves the grid's highlight to the list's current row.
    void SyncGrid();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btnSelectClick();
    void btnNewClick();
    void cxgListDBTableView1CellDblClick();
    void cxgPayeeDBTableView1Column1PropertiesButtonClick(int row);
    void edTargetChange();
    void DeleteAndRefresh();

    QString FEmptyText;
    bool FSyncing = false;
};
