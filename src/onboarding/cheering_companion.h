#pragma once

#include <QVariantAnimation>
#include <QWidget>
#include <optional>

namespace ink {

class CompanionView;
class Store;

// The writer's companion celebrating, well fed: it hops 10 pixels up while
// tilting from −4° to +4°, and back, once every 1.1 s for as long as it shows.
// With reduced motion it stands at rest, tilted −4°.
class CheeringCompanion : public QWidget
{
    Q_OBJECT
public:
    static constexpr int hop = 10;
    static constexpr qreal tilt = 4;
    static constexpr int halfPeriodMs = 550;

    CheeringCompanion(int size, std::optional<QString> kind, std::optional<qint64> stage, std::optional<QString> hat,
                      Store &store, QWidget *parent = nullptr);

    CompanionView *figure() const { return figure_; }
    // How far up the hop is, 0 at rest and 1 at the top.
    qreal lift() const { return lift_; }
    qreal angle() const { return -tilt + 2 * tilt * lift_; }
    bool isHopping() const { return hops_.state() == QAbstractAnimation::Running; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void pose(qreal lift);

    CompanionView *figure_;
    qreal lift_ = 0;
    QVariantAnimation hops_;
};

} // namespace ink
