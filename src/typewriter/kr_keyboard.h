#pragma once

#include <QHash>
#include <QPixmap>
#include <QSet>

#include "typewriter/kr_frames_key.h"
#include "typewriter/kr_key_press.h"
#include "typewriter/kr_keyboard_layout.h"
#include "typewriter/kr_model.h"

class QPainter;

namespace ink {

// The drawn keyboard of a machine: every cap in the model's style, pressed
// while its key is held down. Each cap is drawn once per look and reused
// while the keys move.
class KRKeyboard
{
public:
    void setup(const KRModel &model, const KRColors &colors, double size, bool upright, double width);
    double height() const { return KRKeyboardLayout::topPadding + layout_.height; }
    const KRKeyboardLayout &layout() const { return layout_; }

    // Starts the presses and releases for the keys held now.
    void follow(const QSet<QString> &down, bool shift, double now);
    bool moving(double now) const;
    // How far a cap is down, 0 to 1.
    double pressOf(const QString &key, double now) const;

    // Drawn with the keyboard's top-left corner at `origin`; only the caps
    // that reach into `area`. `atRest` draws every cap up, as a picture of
    // the still keyboard.
    void paint(QPainter &p, QPointF origin, double now, const QRectF &area, bool atRest = false);
    // Round each cap that is on its way down or up, or (with `held`) also
    // each cap that stays down.
    QList<QRectF> movingAreas(QPointF origin, double now, bool held = false) const;
    // Every cap's frame at rest, under its key.
    KRFramesKey::Value frames(QPointF origin) const;

private:
    const QPixmap &picture(const KRCap &cap, bool down, qreal dpr);
    QRectF reach(const KRCap &cap) const;
    // Round cap `index` with its travel, in the keyboard's coordinates.
    QRectF reachAt(int index, QPointF top) const;

    KRKeyboardLayout layout_;
    QString style_;
    KRColors colors_;
    double size_ = 0;
    bool upright_ = false;
    QHash<QString, KRKeyPress> presses_;
    QHash<QString, QPixmap> pictures_;
    QList<QRectF> reaches_;  // reach() of each cap, in layout order
};

}  // namespace ink
