#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace ink {

// The view being left and the view arriving, as pictures, moving across their
// area (or cross-fading when motion is reduced) over whatever lies behind; the
// arriving view itself shows once they have passed. It lays itself over the
// whole of its parent and deletes itself at the end.
class PageSlide : public QWidget
{
    Q_OBJECT
public:
    static constexpr int slideMs = 450;
    static constexpr int fadeMs = 200;

    PageSlide(const QPixmap &from, const QPixmap &to, bool forward, bool reduce, QWidget *arriving, QWidget *parent);

    // Lays out a view that waits hidden, and hands it and every part of it
    // the move and resize it has pending, as showing it would. Called before
    // a picture of the view is taken: Qt would otherwise hand them over while
    // drawing the picture, with the view's updates held, and what the view
    // builds for its new size would keep its updates held and never paint.
    static void settle(QWidget *hidden);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap from_;
    QPixmap to_;
    bool forward_;
    bool reduce_;
    QPointer<QWidget> arriving_;
    qreal t_ = 0;
};

} // namespace ink
