#pragma once

#include <QPointer>
#include <QWidget>

namespace ink {

class SpringValue;

// The companion's speech bubble. It lives beside the companion (a sibling, so
// it may stand outside the companion's square), follows it about, sits on top
// of it and never takes clicks. It comes and goes on a spring, growing from
// 0.6 about its bottom centre as it fades in.
class PetBubble : public QWidget
{
    Q_OBJECT
public:
    explicit PetBubble(QWidget *companion);

    // The width the bubble may take above a companion of `side` pixels.
    static int frameWidth(int side);

    QString text() const { return text_; }
    // How far the bubble has come in: 0 gone, 1 fully there.
    double presence() const { return presence_; }
    // Empty text hides the bubble.
    void setText(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF bubbleRect() const;
    void follow();
    // Springs to `presence`, or stands there at once under reduced motion.
    void moveTo(double presence);
    void settle(double presence);

    QPointer<QWidget> companion_;
    QString text_;
    QString shown_; // what is drawn: the text, kept while the bubble leaves
    double presence_ = 0;
    SpringValue *spring_;
};

} // namespace ink
