#pragma once

#include <QPointer>
#include <QWidget>

class QSlider;

namespace ink {

class KRCheckbox;
class KRModelCard;
class KRPrizeGrid;
class KRSkinTones;
class ScrPicker;
class Store;

// The settings sheet's "Typewriter": the machine and its finish, paper,
// ribbon and typeface, the prizes won, the sounds and their volume, the
// keyboard, the virtual hands and their skin tone. Every control writes the
// settings at once and follows them when they change elsewhere.
class TypewriterSettingsSection : public QWidget
{
    Q_OBJECT
public:
    explicit TypewriterSettingsSection(Store &store, QWidget *parent = nullptr);

    void refresh();
    // Opens the model sheet over the settings.
    void showModels();

    KRModelCard *modelCard() const { return card_; }
    ScrPicker *finishPicker() const { return finish_; }
    ScrPicker *paperPicker() const { return paper_; }
    ScrPicker *ribbonPicker() const { return ribbon_; }
    ScrPicker *typefacePicker() const { return typeface_; }
    KRPrizeGrid *prizeGrid() const { return grid_; }
    QSlider *volumeSlider() const { return volume_; }
    KRSkinTones *skinTones() const { return skins_; }
    const QList<KRCheckbox *> &checks() const { return checks_; }
    QWidget *modelSheet() const { return sheet_; }

private:
    QWidget *pickers();
    QWidget *rewardsHint();
    QWidget *volumeRow();
    void playSample();

    Store &store_;
    bool refreshing_ = false;
    KRModelCard *card_;
    ScrPicker *finish_;
    ScrPicker *paper_;
    ScrPicker *ribbon_;
    ScrPicker *typeface_;
    KRPrizeGrid *grid_;
    QSlider *volume_;
    KRSkinTones *skins_;
    QList<KRCheckbox *> checks_;
    QPointer<QWidget> sheet_;
};

} // namespace ink
