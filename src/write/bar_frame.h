#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace ink {

// The look both writing bars share: the ground colour with a 1-point rule
// along the bottom, or clear and rule-less in focus mode; faded out while
// focus mode is idle (over half a second) and back at once on waking.
class BarFrame : public QWidget
{
    Q_OBJECT
public:
    explicit BarFrame(QWidget *content, QWidget *parent = nullptr);

    void setZen(bool zen);
    void setFaded(bool faded);
    qreal opacity() const { return opacity_; }

    static constexpr int fadeMs = 500;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyOpacity(qreal opacity);

    bool zen_ = false;
    bool faded_ = false;
    qreal opacity_ = 1;
    QVariantAnimation fade_;
};

} // namespace ink
