#pragma once

#include <QList>
#include <QRectF>
#include <QSet>
#include <QString>

namespace ink {

// The drawing constants of one key cap style; any style not known gets the
// plain outlined row.
struct KRCapStyle {
    double rim;  // metal ring width; 0 draws a thin outline instead
    double depthUp;  // shadow below the cap at rest, in key sizes
    double depthDown;  // in key sizes, or points when `depthDownPoints`
    bool depthDownPoints;
    bool radial;  // face filled from a highlight, else top to bottom
    bool sheen;
    bool lip;
    double travel;  // in key sizes

    static KRCapStyle of(const QString &style);
    double depth(bool down, double size) const;
};

// One cap of the drawn keyboard: its printed label, the key it reports its
// frame under, and its frame at rest in keyboard coordinates.
struct KRCap {
    QString key;
    QString label;
    bool wide = false;
    bool space = false;
    QRectF rect;

    // Drawn pressed: the shift caps follow `shift`, every other cap its key in `down`.
    bool isDown(const QSet<QString> &down, bool shift) const;
};

// The four typing rows and the bottom row of shift keys and space bar, laid
// out for an offered width W and a key size s.
struct KRKeyboardLayout {
    static constexpr double topPadding = 14;

    double gap = 0;
    double height = 0;  // without the top padding
    double spaceWidth = 0;
    QList<KRCap> caps;

    static double gapFor(double size, bool upright);
    // The keyboard's height without its top padding.
    static double heightFor(double size, bool upright);
    static QSizeF capSize(const QString &style, double size, bool wide, bool space, double spaceWidth);
    static KRKeyboardLayout of(double width, double size, const QString &style, bool upright);
};

}  // namespace ink
