#pragma once

#include "model/counter_settings.h"
#include "write/write_bar_model.h"

#include <QWidget>
#include <functional>

class QDialog;
class QLabel;
class QSlider;

namespace ink {

class KRField;
class ScrCheck;
class Store;
class StyledButton;
class WSeg;

// The "Word counter" sheet: which count the dock shows and its goal, the card
// style and look, size, opacity, corner, words per minute and whether the
// counter shows at all. Every change goes to the Store as it is made; "Done"
// only closes the sheet. Its one state of its own is the goal field's text.
class WordCounterSheet : public QWidget
{
    Q_OBJECT
public:
    static constexpr int minWidth = 560, minHeight = 520;
    static constexpr double scaleLow = 0.55, scaleHigh = 1.9, opacityLow = 0.3, opacityHigh = 1.0;
    // The sliders move in steps this fine: close to continuous.
    static constexpr double sliderStep = 0.001;

    explicit WordCounterSheet(Store &store, QWidget *parent = nullptr);

    // Shows the sheet over `window`, window-modal; `closed` runs once it has
    // closed, whichever way.
    static QDialog *present(Store &store, QWidget *window, std::function<void()> closed = {});

    static const QList<WSegItem> &metricItems();
    static const QList<WSegItem> &styleItems();
    static const QList<WSegItem> &skinItems();
    static const QList<WSegItem> &cornerItems();

    QString goalText() const { return goalText_; }
    KRField *goalField() const { return goalField_; }
    QLabel *goalTitle() const { return goalTitle_; }
    WSeg *metricSeg() const { return metric_; }
    WSeg *styleSeg() const { return style_; }
    WSeg *skinSeg() const { return skin_; }
    WSeg *cornerSeg() const { return corner_; }
    QSlider *sizeSlider() const { return size_; }
    QSlider *opacitySlider() const { return opacity_; }
    ScrCheck *wpmToggle() const { return wpm_; }
    ScrCheck *showToggle() const { return show_; }
    StyledButton *doneButton() const { return done_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void set(const std::function<void(CounterSettings &)> &change);
    // The goal field takes the chosen metric's goal, and stores it as shown.
    void fillGoal();
    void refresh();
    QSlider *slider(double low, double high, const std::function<void(CounterSettings &, double)> &store);
    // A titled setting; `fill` lets the content take the row's width.
    QWidget *field(const QString &title, QWidget *content, QLabel **titleLabel = nullptr, bool fill = false);

    Store &store_;
    QString goalText_;
    KRField *goalField_;
    QLabel *goalTitle_ = nullptr;
    WSeg *metric_;
    WSeg *style_;
    WSeg *skin_;
    WSeg *corner_;
    QSlider *size_;
    QSlider *opacity_;
    ScrCheck *wpm_;
    ScrCheck *show_;
    StyledButton *done_;
};

} // namespace ink
