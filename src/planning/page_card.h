#pragma once

#include <QMargins>
#include <QWidget>

namespace ink {

// A card on the shelf drawn as a sheet of US Letter paper (8.5 by 11) with
// corner radius 3, filling its column's width. The widget leaves room around
// the sheet for what is drawn past its edges (a shadow, a ribbon over the top
// edge, a lift); the shelf's grid places it with these same outsets. The sheet
// takes clicks, and Return and Space when it has the keyboard focus.
class PageCard : public QWidget
{
    Q_OBJECT
public:
    static constexpr QMargins outsets{10, 11, 10, 15};
    static constexpr qreal cornerRadius = 3;
    static constexpr qreal pageAspect = 8.5 / 11.0;

    explicit PageCard(QWidget *parent = nullptr);

    // The sheet in widget coordinates, raised by the current lift.
    QRectF sheetRect() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void activated();

protected:
    // Raises the sheet (and all drawn with it) by `lift` pixels.
    void setLift(qreal lift);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    qreal lift_ = 0;
    bool pressed_ = false;
};

} // namespace ink
