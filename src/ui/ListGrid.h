#pragma once

#include <QString>
#include <QTableView>

// The grid of a list dialog: a table view that says so when it has no row.
class ListGrid : public QTableView
{
    Q_OBJECT

public:
    using QTableView::QTableView;

    // What the grid shows, at its top, while it has no row.
    QString EmptyText() const { return FEmptyText; }
    void SetEmptyText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString FEmptyText;
};
