#pragma once

#include <QList>
#include <QRectF>
#include <QWidget>

#include "typewriter/kr_model.h"

namespace ink {

// A small drawn preview of one catalogue model in one finish: the casing's
// silhouette with four key caps, standing on the bottom of a 58-point slot.
// Drawn from the catalogue record alone, for the screens that choose a machine.
class KRMiniMachine : public QWidget
{
    Q_OBJECT
public:
    static constexpr double slotHeight = 58;

    // Height, share of the offered width and corner radii by body kind.
    struct Silhouette {
        double height;
        double fraction;
        double top;
        double bottom;
    };

    KRMiniMachine(KRModel model, QString finish, QWidget *parent = nullptr);

    void setModel(const KRModel &model);
    void setFinish(const QString &finish);
    const KRModel &model() const { return model_; }
    const QString &finish() const { return finish_; }

    static Silhouette silhouetteFor(const QString &body);
    // Where the silhouette stands in a slot `width` wide.
    static QRectF silhouetteRect(double width, const QString &body);
    // The four key caps of a silhouette, 7 points above its bottom, centred.
    static QList<QRectF> keyRects(const QRectF &silhouette);
    // Only uprights carry the gold pinstripe.
    static bool pinstriped(const QString &body);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KRModel model_;
    QString finish_;
};

}  // namespace ink
