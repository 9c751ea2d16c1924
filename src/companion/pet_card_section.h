#pragma once

#include <QWidget>

class QBoxLayout;

namespace ink {

class CompanionView;
class PetInfo;
class Store;

// The large card at the top of the rewards page: the companion at full size
// on a soft glow, its information beside it, or below it once the card is
// 560 wide or less.
class PetCardSection : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal stackWidth = 560;

    explicit PetCardSection(Store &store, QWidget *parent = nullptr);

    static bool stacked(qreal width) { return width <= stackWidth; }
    bool isStacked() const;
    PetInfo *info() const { return info_; }
    CompanionView *figure() const { return figure_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(qreal width);

    QBoxLayout *content_;
    QWidget *stage_;
    CompanionView *figure_;
    PetInfo *info_;
    qreal width_ = 800; // until the card is measured
};

} // namespace ink
