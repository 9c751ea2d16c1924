#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include "model/settings.h"
#include "store/store.h"
#include "theme/scr_binding.h"

class QVBoxLayout;

namespace ink {

class ScrLookTile;
class ScrSheet;

// The one place where the writer changes the application's settings: a fixed
// 760 by 700 sheet titled "Settings" whose sections scroll above its "Done".
// Every change is stored in the library at once; closing stores nothing.
class SettingsSheet : public QWidget
{
    Q_OBJECT
public:
    static constexpr int sheetWidth = 760;
    static constexpr int sheetHeight = 700;

    explicit SettingsSheet(Store &store, QWidget *parent = nullptr);

    // Binds a control to one field of the library's settings. A write stores
    // the field even when it is unchanged: the library is marked unsaved and
    // its save is scheduled. The binding neither checks nor clamps.
    template <typename T>
    ScrBinding<T> s(T Settings::*field) const
    {
        Store *store = &store_;
        return {[store, field] { return store->settings().*field; },
                [store, field](const T &value) {
                    Settings settings = store->settings();
                    settings.*field = value;
                    store->setSettings(settings);
                }};
    }

    // Makes `widget` a column whose children stand 14 apart, as wide as it is
    // given.
    static QVBoxLayout *column(QWidget *widget);

    ScrSheet *frame() const { return frame_; }
    // The word counter sheet while it shows over this one.
    QDialog *counterSheet() const { return counter_; }
    void showCounter();

private:
    // Built anew with the sheet; each reads and writes through s().
    QWidget *look();
    QList<QWidget *> fontFields();
    QWidget *writing();
    QList<QWidget *> writingFields();
    QWidget *shortcuts();
    // Turning the sounds on plays one key strike at once.
    ScrBinding<bool> soundWithPreview() const;

    // Shows the stored values again after any change to the settings.
    void refresh();

    Store &store_;
    ScrSheet *frame_ = nullptr;
    QList<ScrLookTile *> lookTiles_;
    QPointer<QDialog> counter_;
    QString uiFont_;
};

} // namespace ink
