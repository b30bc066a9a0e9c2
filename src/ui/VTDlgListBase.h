#pragma once

#include "data/VTDataListBase.h"

#include "ui/VTFrmBase.h"

#include <QString>
#include <memory>

class QLineEdit;
class QSortFilterProxyModel;

namespace Ui {
class TfrmDlgListBase;
}

// The picker shared by the payee, address and envelope lists: a search box, a grid of names with
// a Delete button in every row, and Select (or Add, when nothing matches), New and Close.
//
// Subclasses implement the list operations and call FormCreate at the end of their constructor,
// once those operations can be called. A list's own buttons are a small form set up on the bar.
class TfrmDlgListBase : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    // list: the module whose list the dialog shows and changes.
    explicit TfrmDlgListBase(TdmListBase &list, QWidget *parent = nullptr);
    ~TfrmDlgListBase() override;

    // Filters the list by the search text and sets the Select/Add state.
    void RefreshList();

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

    // Opens the list and shows it in the grid, under the caption; emptyText is what the grid shows
    // when it has no row.
    void FormCreate(const QString &caption, const QString &emptyText);
    // Runs the dialog on the whole list; the chosen name, or empty when it was closed without a
    // choice. refresh: the Select button follows the list first, so that an empty list opens with
    // "&Add".
    QString ExecuteList(bool refresh);
    // The search text as the filter uses it.
    QString SearchText() const;
    // The search box, for what a list does with it beyond searching (its length, the caret after an
    // add).
    QLineEdit &SearchBox() const;
    // A list's own button, set up on the bar at its left, comes between the grid and New in the
    // tab order.
    void AddToTabOrder(QWidget *button);
    // Highlights the row whose key is name, when the list shows it.
    void LocateName(const QString &name);
    // Shows the item an editor has just added: its name in the search box, its row highlighted.
    // Nothing happens for an empty name (the editor was cancelled).
    void ShowAdded(const QString &name);
    // Moves the grid's highlight to the list's current row.
    void SyncGrid();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // 1 while the button reads "&Add", 0 while it reads "&Select".
    int SelectTag() const;
    void btnSelectClick();
    void btnNewClick();
    void cxgListDBTableView1CellDblClick();
    void deleteButtonClick(int row);
    void edTargetChange();
    void DeleteAndRefresh();

    std::unique_ptr<Ui::TfrmDlgListBase> ui;
    bool FSyncing = false;
};
