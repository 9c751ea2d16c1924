#pragma once

#include "model/w_metric.h"
#include "write/w_kept_picture.h"

#include <QAbstractButton>

namespace ink {

class CompanionView;
class SoftShadow;
class Store;

// The capsule that stands for the whole counter dock while it is tucked away:
// the companion in a small circle, the count against its goal while the
// counter is shown, and a chevron. Drawn in points at the dock's scale.
class WDockPill : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr qreal companionSide = 30;

    WDockPill(Store &store, QWidget *parent);

    void set(const WMetric &metric, bool showCount, const QString &companionName, qreal scale);
    // The count as the pill writes it: "12,345 / 1,500"; the goal at least 1.
    static QString countText(const WMetric &metric);
    QSizeF points() const;
    QSize sizeHint() const override;
    CompanionView *companion() const { return companion_; }
    bool showsCount() const { return showCount_; }
    // The times the capsule was drawn rather than copied.
    int drawn() const { return picture_.drawn(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void placeCompanion();
    // What the capsule shows and how, which its kept picture is drawn for.
    QString look() const;
    void paintCapsule(QPainter &p) const;

    Store &store_;
    WMetric metric_;
    bool showCount_ = true;
    qreal scale_ = 1;
    CompanionView *companion_ = nullptr;
    SoftShadow *shadow_;
    // The page beneath moves with every Page Down and repaints the pill
    // with it: its drawing is kept until what it shows changes.
    WKeptPicture picture_;
};

} // namespace ink
