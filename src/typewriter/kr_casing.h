#pragma once

#include <QPixmap>
#include <QWidget>

namespace ink {

class Store;

// The machine's body below the paper window, in the chosen model's colours
// and finish, with its name on the front. A plain casing: it takes no clicks.
class KRCasing : public QWidget
{
    Q_OBJECT
public:
    explicit KRCasing(Store &store, QWidget *parent = nullptr);

    // The casing's height for a key size; a shown keyboard makes it deeper.
    static double heightFor(double keySize, bool keys);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintCasing(QPainter &p);

    Store &store_;
    QPixmap picture_;
    QString pictured_;  // what the picture shows: size, model, finish, keys
};

}  // namespace ink
