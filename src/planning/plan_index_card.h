#pragma once

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <optional>

#include "model/scene.h"
#include "theme/heights_by_width.h"

class QPainter;

namespace ink {

struct Theme;

// The face of a scene's index card: ruled paper with a red header rule, the
// title, up to five lines of synopsis, and a footer of status, point of view
// and words. It is painted, not built of widgets, so that a board of
// hundreds of cards lays out and draws quickly; the synopsis is measured
// once per width.
class PlanIndexCard
{
public:
    static constexpr qreal minHeight = 170;
    static constexpr qreal cornerRadius = 2;

    PlanIndexCard(const Scene &scene, const std::optional<QString> &povName);

    const Scene &scene() const { return scene_; }
    const std::optional<QString> &povName() const { return pov_; }
    // The shown texts.
    QString titleText() const;
    QString synopsisText() const;
    QString wordsText() const;

    qreal heightFor(qreal width) const;
    // The face in `face`, clipped to its corners (the shadow is the caller's).
    void paint(QPainter &painter, const QRectF &face, const Theme &theme) const;

    // The drag image: the face without the point of view, 220 wide, at 0.9 opacity.
    static QPixmap dragPreview(const Scene &scene, const Theme &theme, qreal devicePixelRatio);

    // The y of every ruled line of a face this high, and of the header rule.
    static QList<qreal> ruleLines(qreal height);
    static constexpr qreal headerRule = 37;

private:
    struct Lines {
        qreal width = -1;
        QStringList text; // the synopsis as wrapped, the last line cut when more follows

        static Lines wrap(const PlanIndexCard &card, qreal width);
    };
    // The lines drawn, wrapped again only when the face's width changes.
    const Lines &synopsisLines(qreal width) const;

    Scene scene_;
    std::optional<QString> pov_;
    mutable Lines lines_;
    mutable HeightsByWidthOf<qreal> heights_;
};

} // namespace ink
