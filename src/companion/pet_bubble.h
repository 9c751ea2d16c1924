#pragma once

#include <QPointer>
#include <QWidget>

namespace ink {

// The companion's speech bubble. It lives beside the companion (a sibling, so
// it may stand outside the companion's square), follows it about, sits on top
// of it and never takes clicks.
class PetBubble : public QWidget
{
    Q_OBJECT
public:
    explicit PetBubble(QWidget *companion);

    // The width the bubble may take above a companion of `side` pixels.
    static int frameWidth(int side);

    QString text() const { return text_; }
    // Empty text hides the bubble.
    void setText(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF bubbleRect() const;
    void follow();

    QPointer<QWidget> companion_;
    QString text_;
};

} // namespace ink
