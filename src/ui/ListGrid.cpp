/*
 * Writes a hint in grey at the top of a table view that has no rows; setting the hint repaints at
 * once, so a change shows straight away.
 */
#include "ui/ListGrid.h"

#include <QPainter>

void ListGrid::SetEmptyText(const QString &text)
{
    FEmptyText = text;
    viewport()->update();
}

void ListGrid::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    // Drawn after the table so it lies on top, and only with a model that has no rows and a hint
    // that is not empty, 8 pixels below the top.
    if (model() && model()->rowCount() == 0 && !FEmptyText.isEmpty()) {
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        painter.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                         FEmptyText);
    }
}
