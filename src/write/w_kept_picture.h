#pragma once

#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <functional>

class QPainter;

namespace ink {

// A widget's drawing kept as a picture, for a widget repainted with whatever
// moves beneath it. What it shows is named by keys: one for the whole, and
// one for each part that changes on its own (a bar that fills, a wheel that
// rolls). A new key for the whole draws it all again; a new key for a part
// draws again only the device pixels of the part's rectangle, with everything
// that covers them, so the picture is the one a whole drawing would give.
class WKeptPicture
{
public:
    struct Part {
        QString key;
        QRectF rect; // where the part may draw, in the widget's coordinates
    };

    // Draws the picture of a widget of `size` at the painter's origin; `paint`
    // draws the whole widget, and is clipped when only parts changed.
    void draw(QPainter &p, const QSize &size, const QString &key, const QList<Part> &parts,
              const std::function<void(QPainter &)> &paint);
    // The times the picture was drawn, whole or in part, rather than copied.
    int drawn() const { return drawn_; }

private:
    QPixmap picture_;
    QString key_;
    QList<Part> parts_;
    int drawn_ = 0;
};

} // namespace ink
