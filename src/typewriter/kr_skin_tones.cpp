/*
 * Shows a caption and a row of round buttons, one per catalogue tone. The row keeps no selection
 * of its own: while painting, a button asks through its callback whether its tone is the current
 * skin, and a click writes the tone to the store. Because the store is read anew at each paint,
 * refresh only has to ask for a repaint.
 */
#include "typewriter/kr_skin_tones.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "store/store.h"
#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"
#include "typewriter/kr_catalog.h"
#include "typewriter/kr_settings_writes.h"

namespace ink {

namespace {

constexpr int circle = 24;
constexpr int ringGap = 2;
// 24 + 2 * (2 + 2) = 32: the ring at its widest has radius 15 and a pen of 2, so its outer edge
// reaches 16, just the edge of the button.
constexpr int side = circle + 2 * (ringGap + 2);

class ToneButton : public QAbstractButton
{
public:
    ToneButton(const QString &tone, std::function<bool()> selected)
        : tone_(tone)
        , selected_(std::move(selected))
    {
        setFixedSize(side, side);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(KRSkinTones::tr("Skin tone"));
        setToolTip(tone);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Theme &t = ThemeContext::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = QRectF(rect()).center();
        p.setPen(QPen(t.paper, 2));
        p.setBrush(colorFromHex(tone_));
        p.drawEllipse(centre, circle / 2.0 - 1, circle / 2.0 - 1);
        const bool on = selected_();
        const qreal width = on || hasFocus() ? 2 : 1;
        // Selection outranks focus: a focused tone that is not selected gets a thick muted ring, a
        // selected one the accent either way.
        p.setPen(QPen(on ? t.accent : (hasFocus() ? t.muted : t.line), width));
        p.setBrush(Qt::NoBrush);
        // Half the pen is added so that the ring's inner edge stays 14 from the centre: the radius
        // is 14.5 for a thin ring and 15 for a thick one.
        const qreal ring = circle / 2.0 + ringGap + width / 2;
        p.drawEllipse(centre, ring, ring);
    }

private:
    QString tone_;
    std::function<bool()> selected_;
};

} // namespace

KRSkinTones::KRSkinTones(Store &store, QWidget *parent)
    : QWidget(parent)
    , store_(store)
{
    setObjectName(QStringLiteral("skinTones"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *caption = new QLabel(tr("Hand skin tone"));
    caption->setFont(systemFont(12.5));
    row->addWidget(caption, 0, Qt::AlignVCenter);
    ScrPaint::followTheme(this, [caption] { ScrPaint::setTextColor(caption, ThemeContext::current().muted); });
    // The callbacks below run long after the constructor, so they hold this pointer by value; the
    // store must outlive the row.
    Store *s = &store_;
    for (const QString &tone : KRCatalog::skins()) {
        auto *button = new ToneButton(tone, [s, tone] { return KRSettingsWrites::currentSkin(s->settings()) == tone; });
        connect(button, &QAbstractButton::clicked, this, [s, tone] {
            KRSettingsWrites::edit(*s, [&tone](KRSettings &kr) { kr.handSkin = tone; });
        });
        row->addWidget(button, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
}

int KRSkinTones::selectedIndex() const
{
    // Tones are compared as text, case included, so the same colour spelt differently counts as no
    // match.
    return int(KRCatalog::skins().indexOf(KRSettingsWrites::currentSkin(store_.settings())));
}

QList<QAbstractButton *> KRSkinTones::buttons() const
{
    return findChildren<QAbstractButton *>();
}

void KRSkinTones::refresh()
{
    for (QAbstractButton *button : buttons())
        button->update();
}

} // namespace ink
