#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

namespace ink {

// One background glow of a look: a radial gradient from `color` at `point` (in
// unit coordinates of the window, top left 0,0) fading to clear at 700 pixels.
struct ThemeGlow
{
    QColor color;
    QPointF point;

    bool operator==(const ThemeGlow &) const = default;
};

// A tile of the look picker.
struct ThemeLook
{
    QString id;
    QString label;
    QList<QColor> swatch;
    QColor accent;
    QColor paper;

    bool operator==(const ThemeLook &) const = default;
};

// The palette of one look. Every view draws in the colours of the current one
// (see ThemeContext); it is a plain value, copied freely.
struct Theme
{
    QString id;
    bool dark = false;
    QColor bg;
    QColor panel;
    QColor paper;
    QColor ink;
    QColor muted;
    QColor line;
    QColor accent;
    QColor accentInk;
    QColor accentSoft;
    QColor rule;
    QColor ruleRed;
    QColor ok;
    QColor warn;
    QColor info;
    QColor plain;
    QColor love;
    QList<QColor> grad; // at least two stops
    QList<ThemeGlow> art;

    bool operator==(const Theme &) const = default;

    // Scene status ("idea", "outlined", ...) to its colour.
    QColor statusColor(const QString &status) const;
    // Relationship group ("family", "love", ...) to its colour.
    QColor groupColor(const QString &group) const;

    static const Theme &light();
    static const Theme &darkBase();
    static const QList<ThemeLook> &looks();

    // The palette of a stored look id. Only "system" (and any id it does not
    // know, compared case-sensitively) and "rainbow" follow the system appearance.
    static Theme resolve(const QString &look, bool systemDark);
};

} // namespace ink
