#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

namespace ink {

class SoftShadow;

// The cover as shown on the stage: an image stretched into a 2:3 frame with
// rounded corners and a shadow, or the look's line colour while there is no
// image. When it takes the pointer, a press and every move report the
// pointer's height, and the release ends the drag.
class CoverPreview : public QWidget
{
    Q_OBJECT
public:
    explicit CoverPreview(QWidget *parent = nullptr);
    void setImage(const QImage &image);
    const QImage &image() const { return image_; }
    // Dragging on or off; off shows an uploaded picture that takes no pointer.
    void setTakesPointer(bool takes);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return qRound(width * 1.5); }
    QSize sizeHint() const override { return {360, 540}; }

signals:
    void dragged(double y, double height);
    void released();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage image_;
    bool takesPointer_ = true;
    bool pressed_ = false;
    SoftShadow *shadow_;
};

} // namespace ink
