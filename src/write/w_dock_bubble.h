#pragma once

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QTextLayout>
#include <QWidget>
#include <optional>

#include "write/w_kept_picture.h"

namespace ink {

// The companion's speech bubble beside the counter dock: the text wrapped at
// 300 points on paper, rounded by 16 points but for one small corner on the
// side the dock stands (bottom-trailing at the right, else bottom-leading).
// It keeps room for its shadow around it and never takes clicks. Each time it
// comes on screen it grows from 0.6 about that small corner as it fades in,
// on the spring the companion speaks with (at once when motion is reduced).
class SpringValue;

class WDockBubble : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal maxTextWidth = 300;
    // Room for the shadow on every side, in points.
    static constexpr qreal shadowRoom = 14;

    explicit WDockBubble(QWidget *parent = nullptr);

    void set(const QString &text, bool right, qreal scale);
    QString text() const { return text_; }
    bool right() const { return right_; }
    // The bubble itself in points, without the shadow's room.
    QSizeF bubbleSize() const;
    // The bubble's outline in points, from its own top-left corner.
    QPainterPath shape() const;

    QSize sizeHint() const override;
    // How far it has come in: 0 just shown, 1 in place.
    double entered() const;
    bool entering() const;
    // The times the bubble was drawn, rather than copied from its picture.
    int drawn() const { return picture_.drawn(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The text laid out in the interface font of the moment.
    const QTextLayout &textLayout() const;
    // The bubble as the entrance has brought it in, on its own canvas.
    void paintBubble(QPainter &p) const;

    QString text_;
    bool right_ = false;
    qreal scale_ = 1;
    SpringValue *enter_;
    // Kept from paint to paint: the bubble is repainted at every frame of its
    // entrance and of whatever moves beneath the dock, while its text and
    // shape change only with what the companion says.
    mutable QTextLayout layout_;
    mutable std::optional<QFont> layoutFont_; // none: not laid out yet
    mutable QImage shadow_;
    // The bubble drawn, copied until what it shows changes or it comes in.
    WKeptPicture picture_;
};

} // namespace ink
