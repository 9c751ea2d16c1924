#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

namespace ink {

// A capsule label: a dot and a short text in one colour on a faint wash of it,
// such as a scene's status.
class Pill : public QWidget
{
    Q_OBJECT
public:
    Pill(const QString &text, const QColor &color, QWidget *parent = nullptr);

    void setText(const QString &text);
    void setColor(const QColor &color);

    // The pill's font, size and drawing, for views that paint pills themselves.
    static QFont pillFont();
    static QSizeF measure(const QString &text);
    static void paint(QPainter &painter, const QRectF &box, const QString &text, const QColor &color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString text_;
    QColor color_;
};

} // namespace ink
