#pragma once

#include <QList>
#include <QWidget>
#include <functional>

class QSlider;

namespace ink {

class FXModeTile;
class KRCheckbox;
class Store;
struct FXSettings;

// Where the writer picks the sensory effect, its amount and whether bubbles
// keep to the margins. It holds nothing: it shows `Settings.fx` and every
// control writes the whole of it back at once.
class SensoryModePicker : public QWidget
{
    Q_OBJECT

public:
    // `showsDone` adds the title and the Done row that calls `dismiss`.
    SensoryModePicker(Store &store, bool showsDone, std::function<void()> dismiss = {}, QWidget *parent = nullptr);

    // A slider position as it is stored: one decimal, halves away from zero.
    static double storedAmount(double sliderValue);

    const QList<FXModeTile *> &tiles() const { return tiles_; }
    QSlider *amountSlider() const { return slider_; }
    KRCheckbox *marginsBox() const { return margins_; }

private:
    FXSettings current() const;
    void write(const std::function<void(FXSettings &)> &change);
    void refresh();

    Store &store_;
    QList<FXModeTile *> tiles_;
    QSlider *slider_;
    KRCheckbox *margins_;
    bool refreshing_ = false;
};

}  // namespace ink
