#pragma once

#include <QWidget>

namespace ink {

// A progress capsule in the look's gradient over a faint track, as wide as it
// is given; a pause mark at its end while its companion does not grow.
class PetBar : public QWidget
{
    Q_OBJECT
public:
    PetBar(double frac, qreal height, double minFrac, bool paused, QWidget *parent = nullptr);

    void setFrac(double frac);
    void setPaused(bool paused);
    double frac() const { return frac_; }

    // The width of the fill on a bar `width` wide; 0 when nothing is drawn.
    static qreal fillWidth(qreal width, qreal height, double frac, double minFrac);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double frac_;
    qreal height_;
    double minFrac_;
    bool paused_;
};

} // namespace ink
