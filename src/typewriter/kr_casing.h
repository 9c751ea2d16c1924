#pragma once

#include <QPixmap>
#include <QWidget>

class QPainter;

namespace ink {

class KRModel;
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
    // A casing of `model` in `finish` filling `bounds`, for views that draw a
    // machine of their own choosing.
    static void paint(QPainter &p, const QRectF &bounds, const KRModel &model, const QString &finish, bool keys);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Store &store_;
    QPixmap picture_;
    QString pictured_;  // what the picture shows: size, model, finish, keys
};

}  // namespace ink
