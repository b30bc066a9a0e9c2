/*
 * Base for the editors that add one named item to a list. A subclass builds its form and then
 * calls FinishEditor, which must come before Execute and before showing, because both use the name
 * box and the box after it. Execute fills in the name, runs modally and returns the trimmed name
 * on OK. Refuse serves the subclass's checks before OK closes.
 */
#include "ui/ListItemEditor.h"

#include "ui/MessageBoxes.h"

#include <QAbstractSpinBox>
#include <QLineEdit>

ListItemEditor::ListItemEditor(QWidget *parent) : TfrmVTBaseDlg(parent) {}

void ListItemEditor::FinishEditor(QWidget *buttonBar, QLineEdit *nameBox, QWidget *afterName)
{
    FinishForm(buttonBar);
    SetBodyColor(LightBlue());
    FNameBox = nameBox;
    FAfterName = afterName;
}

QString ListItemEditor::Execute(const QString &initialName)
{
    FNameBox->setText(initialName);
    // Cancel returns an empty string, and so does OK with a name of only spaces.
    return exec() == QDialog::Accepted ? FNameBox->text().trimmed() : QString();
}

void ListItemEditor::showEvent(QShowEvent *event)
{
    TfrmVTBaseDlg::showEvent(event);
    // A name brought from the list's search box is usually the one wanted: go on to the next box.
    if (!FNameBox->text().isEmpty())
        FAfterName->setFocus();
    else
        FNameBox->setFocus();
}

void ListItemEditor::Refuse(QWidget *box, const QString &message)
{
    MessageBoxes::Info(this, message);
    // The value is selected so that typing replaces it.
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(box))
        spin->selectAll();
    box->setFocus();
}
