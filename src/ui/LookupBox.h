#pragma once

#include <QComboBox>
#include <QString>

class ListModel;

// A look-up box over the names of a list: typing completes to a listed name, text that no listed
// name begins with is refused, and the box keeps its choice while the list changes underneath it
// (a choice that leaves the list empties the box).
class LookupBox : public QComboBox
{
    Q_OBJECT

public:
    explicit LookupBox(QWidget *parent = nullptr);

    // The list whose names the box offers; the box starts empty.
    void SetList(ListModel &list);

    // The listed name the box shows, spelled as in the list; empty when it shows none.
    QString Name() const;
    // Shows the name when the list has it (letter case ignored); empties the box otherwise.
    void SetName(const QString &name);

private:
    // Holds the choice across a change of the list, then puts it back.
    void Keep();
    void Restore();

    QString FKept;
};
