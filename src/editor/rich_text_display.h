#pragma once

#include "model/text_attributes.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

namespace ink {

// The editor's display style: what the ten keys are drawn against.
struct RichTextStyle
{
    QString family = QStringLiteral("Courier Prime");
    qreal size = 19;        // base text size, logical pixels
    QColor ink;             // text colour
    QColor accent;          // the look's accent (the editor's caret)
    qreal lineHeight = 1.75; // line-height multiple of body text

    bool operator==(const RichTextStyle &) const = default;
};

// What one run looks like on screen, derived from its keys and the style;
// never stored. Lengths in logical pixels.
struct DisplayAttributes
{
    // Characters.
    QFont font;
    qreal fontSize = 0;
    QColor foreground;
    std::optional<QColor> background;
    bool underline = false;
    bool strike = false;
    qreal baselineOffset = 0; // upwards

    // The paragraph the run opens.
    qreal lineHeight = 1;
    qreal spacingBefore = 0;
    qreal spacingAfter = 0;
    Qt::Alignment alignment = Qt::AlignLeading;
    qreal headIndent = 0;
    qreal firstLineHeadIndent = 0;
    qreal tabInterval = 0;
};

namespace RichText {

DisplayAttributes displayAttributes(const TextAttributes &keys, const RichTextStyle &style);

} // namespace RichText

// A colour from a CSS colour text as stored in krColor and krBg: "#rgb",
// "#rgba", "#rrggbb", "#rrggbbaa", "rgb(r, g, b)", "rgba(r, g, b, a)" or one
// of a dozen names. Channels past 255 and opacities past 1 are clamped.
std::optional<QColor> colorFromCss(const QString &text);

} // namespace ink
