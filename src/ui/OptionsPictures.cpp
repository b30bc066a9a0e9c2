#include "ui/OptionsPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace OptionsPictures {

namespace {

const QColor Paper(255, 255, 255);
const QColor Ink(40, 40, 40);
const QColor Leaf(255, 244, 200);
const QColor Printer(120, 130, 145);

// A shape outlined in ink.
void DrawOutlined(QPainter &painter, const QRectF &shape, const QColor &fill, qreal radius = 0)
{
    painter.setPen(QPen(Ink, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(shape, radius, radius);
}

// A cheque leaf: a tinted rectangle with a few lines where the texts go.
void DrawLeaf(QPainter &painter, const QRectF &leaf, bool upright)
{
    DrawOutlined(painter, leaf, Leaf);
    painter.setPen(QPen(Ink.lighter(200), 1));
    for (int i = 1; i <= 3; ++i) {
        if (upright) {
            const double x = leaf.left() + leaf.width() * i / 4.0;
            painter.drawLine(QPointF(x, leaf.top() + 4), QPointF(x, leaf.bottom() - 4));
        } else {
            const double y = leaf.top() + leaf.height() * i / 4.0;
            painter.drawLine(QPointF(leaf.left() + 4, y), QPointF(leaf.right() - 4, y));
        }
    }
}

// Opaque, since the two feed pictures lie on top of each other and only the upper one may show.
QPixmap Canvas(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(QColor(236, 242, 250));
    return pixmap;
}

} // namespace

QPixmap Feed(bool portrait)
{
    QPixmap pixmap = Canvas(FeedSize);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    // The printer body along the bottom, with its paper slot.
    DrawOutlined(painter, QRectF(8, 62, 84, 30), Printer, 4);
    painter.setBrush(Ink);
    painter.drawRect(QRectF(14, 62, 72, 3));

    // The leaf going in: a portrait leaf stands tall (short edge first), a landscape one lies wide.
    const QRectF leaf = portrait ? QRectF(34, 6, 32, 60) : QRectF(14, 32, 72, 32);
    DrawLeaf(painter, leaf, portrait);

    // The direction of feed.
    painter.setPen(QPen(Ink, 2));
    const double x = portrait ? 78 : 92;
    painter.drawLine(QPointF(x, 10), QPointF(x, 28));
    QPainterPath head;
    head.moveTo(x - 4, 24);
    head.lineTo(x, 30);
    head.lineTo(x + 4, 24);
    painter.drawPath(head);
    return pixmap;
}

QPixmap A4(bool rightEdge)
{
    QPixmap pixmap = Canvas(A4Size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    // The A4 sheet as it enters the printer, short edge first (210 x 297 drawn 50 x 70).
    const QRectF sheet(15, 8, 50, 70);
    DrawOutlined(painter, sheet, Paper);

    // The leaf lies on it turned, along the leading edge: in the middle or against the right edge.
    const QSizeF cheque(22, 48);
    const double left = rightEdge ? sheet.right() - cheque.width() : sheet.center().x() - cheque.width() / 2;
    DrawLeaf(painter, QRectF(QPointF(left, sheet.top()), cheque), true);

    // The printer's edge guide the leaf is lined up with.
    painter.setPen(QPen(Qt::red, 2));
    const double guide = rightEdge ? sheet.right() : sheet.center().x();
    painter.drawLine(QPointF(guide, 0), QPointF(guide, 6));
    return pixmap;
}

} // namespace OptionsPictures
