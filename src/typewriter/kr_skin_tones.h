#pragma once

#include <QWidget>

class QAbstractButton;

namespace ink {

class Store;

// "Hand skin tone" and one circle per tone; the tone the hands are drawn in
// is ringed in the accent, and a click makes a tone the hands' own.
class KRSkinTones : public QWidget
{
    Q_OBJECT
public:
    explicit KRSkinTones(Store &store, QWidget *parent = nullptr);

    // The index of the ringed tone, or -1 when the hands' colour is none of them.
    int selectedIndex() const;
    QList<QAbstractButton *> buttons() const;
    void refresh();

private:
    Store &store_;
};

} // namespace ink
