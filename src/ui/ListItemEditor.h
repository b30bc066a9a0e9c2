#pragma once

#include "ui/VTFrmBase.h"

class QLineEdit;

// An editor that adds one named item to a list (an address, an envelope size). A list dialog
// opens it with the name typed in its search box and gets back the name that was added.
class ListItemEditor : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    // Runs the editor with the name box filled in; the trimmed name on OK, empty otherwise.
    QString Execute(const QString &initialName);

protected:
    explicit ListItemEditor(QWidget *parent);

    // Once the form is set up: its bar, its name box, and the box that takes the focus when the
    // editor opens with a name.
    void FinishEditor(QWidget *buttonBar, QLineEdit *nameBox, QWidget *afterName);
    // Shows why the box's value cannot be added, selects the value and puts the focus there.
    void Refuse(QWidget *box, const QString &message);

    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *FNameBox = nullptr;
    QWidget *FAfterName = nullptr;
};
