#pragma once

#include <QAbstractButton>
#include <functional>

namespace ink {

// A plain button of the writing bars: one glyph (a symbol, a styled letter or
// a small drawing) centred in a frame at least 30 points square, the whole
// frame clickable. While on, the glyph turns the ground colour on an ink
// square of radius 7. Its help text is its tooltip and accessible name.
class GlyphButton : public QAbstractButton
{
    Q_OBJECT
public:
    // Draws the glyph centred in `box` in `color`.
    using Draw = std::function<void(QPainter &painter, const QRectF &box, const QColor &color)>;

    GlyphButton(QSizeF glyphSize, Draw draw, const QString &help, QWidget *parent = nullptr);

    static GlyphButton *symbol(const QString &icon, qreal fontSize, const QString &help, QWidget *parent = nullptr);
    static GlyphButton *text(const QString &text, const QFont &font, const QString &help, QWidget *parent = nullptr);

    void setOn(bool on);
    bool isOn() const { return on_; }
    QColor glyphColor() const;

    QSize sizeHint() const override;

    static constexpr qreal side = 30;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF glyphSize_;
    Draw draw_;
    bool on_ = false;
};

} // namespace ink
