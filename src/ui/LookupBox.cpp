#include "ui/LookupBox.h"

#include "data/VTDataListBase.h"

#include <QCompleter>
#include <QLineEdit>
#include <QValidator>

namespace {

// Accepts a listed name and the beginnings of listed names, letter case ignored; fixing up
// completes a beginning to the first name in list order.
class ListNameValidator : public QValidator
{
public:
    ListNameValidator(const QComboBox &box, QObject *parent) : QValidator(parent), FBox(box) {}

    State validate(QString &input, int &) const override
    {
        if (input.isEmpty() || FBox.findText(input, Qt::MatchFixedString) >= 0)
            return Acceptable;
        return FirstStartingWith(input) >= 0 ? Intermediate : Invalid;
    }

    void fixup(QString &input) const override
    {
        const int row = FirstStartingWith(input);
        if (row >= 0)
            input = FBox.itemText(row);
    }

private:
    int FirstStartingWith(const QString &text) const { return FBox.findText(text, Qt::MatchStartsWith); }

    const QComboBox &FBox;
};

} // namespace

LookupBox::LookupBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Without a placeholder the box would pick the first name by itself when an empty list gets one.
    setPlaceholderText(QStringLiteral(" "));
    setValidator(new ListNameValidator(*this, this));
    // The names that begin with what is typed drop down; leaving the box or Enter completes to the
    // first of them (an inline completion would offer the first name for an empty box).
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
    completer()->setCompletionMode(QCompleter::PopupCompletion);
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // The list's spelling, whatever case was typed.
        if (const QString name = Name(); !name.isEmpty() && name != currentText())
            SetName(name);
    });
}

void LookupBox::SetList(ListModel &list)
{
    setModel(&list);
    setModelColumn(list.KeyColumn());
    setCurrentIndex(-1);
    setEditText(QString());

    // Connected after the box's own handlers, so these run last and have the final word.
    connect(&list, &QAbstractItemModel::rowsAboutToBeInserted, this, &LookupBox::Keep);
    connect(&list, &QAbstractItemModel::rowsInserted, this, &LookupBox::Restore);
    connect(&list, &QAbstractItemModel::rowsAboutToBeRemoved, this, &LookupBox::Keep);
    connect(&list, &QAbstractItemModel::rowsRemoved, this, &LookupBox::Restore);
    connect(&list, &QAbstractItemModel::modelAboutToBeReset, this, &LookupBox::Keep);
    connect(&list, &QAbstractItemModel::modelReset, this, &LookupBox::Restore);
}

QString LookupBox::Name() const
{
    const int row = findText(currentText(), Qt::MatchFixedString);
    return currentText().isEmpty() || row < 0 ? QString() : itemText(row);
}

void LookupBox::SetName(const QString &name)
{
    const int row = name.isEmpty() ? -1 : findText(name, Qt::MatchFixedString);
    setCurrentIndex(row);
    setEditText(row < 0 ? QString() : itemText(row));
}

void LookupBox::Keep()
{
    FKept = Name();
}

void LookupBox::Restore()
{
    SetName(FKept);
}
