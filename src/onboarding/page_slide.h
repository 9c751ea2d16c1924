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
