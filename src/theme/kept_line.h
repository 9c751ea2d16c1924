#pragma once

#include <QFont>
#include <QStaticText>
#include <QString>

class QPainter;
class QRectF;

namespace ink {

// A line of text shaped once and drawn as it was shaped until its text, its
// font or the width it is cut to changes. QPainter::drawText shapes its text
// again at every call, which a list of many short rows pays at every paint of
// the window.
class KeptLine
{
public:
    // The text in `font`, cut at the right with an ellipsis to `width`.
    void set(const QString &text, const QFont &font, qreal width);
    // The width of the line as cut.
    qreal width() const;
    // Draws the line in the painter's pen at the left of `rect`, centred in
    // its height, as drawText does with Qt::AlignLeft | Qt::AlignVCenter.
    void draw(QPainter &painter, const QRectF &rect) const;

private:
    QString text_;
    QFont font_;
    qreal cutTo_ = -1;
    qreal height_ = 0;
    QStaticText shaped_;
};

} // namespace ink
