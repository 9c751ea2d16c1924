/*
 * Draws one line of text in three runs, the middle one bold, on a rounded box. sizeHint and
 * paintEvent measure the same strings in the same fonts, which keeps the padding even on both
 * sides; a change to a run or a font has to reach both.
 */
#include "write/focus_hint.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {
const QString before = QStringLiteral("Focus mode \u00B7 press ");
const QString key = QStringLiteral("Esc");
const QString after = QStringLiteral(" to return");
constexpr qreal padX = 10;
constexpr qreal padY = 4;

QFont plainFont()
{
    return systemFont(12);
}

QFont boldFont()
{
    return systemFont(12, QFont::Bold);
}
} // namespace

FocusHint::FocusHint(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("focusHint"));
    ScrPaint::followTheme(this);
}

QString FocusHint::text() const
{
    return before + key + after;
}

QSize FocusHint::sizeHint() const
{
    const QFontMetricsF plain(plainFont());
    const QFontMetricsF bold(boldFont());
    const qreal width = plain.horizontalAdvance(before) + bold.horizontalAdvance(key) + plain.horizontalAdvance(after);
    // Rounded up so that a fraction is not cut off: a text 200.3 wide with its padding asks for
    // 221.
    return QSize(int(std::ceil(width + 2 * padX)), int(std::ceil(plain.height() + 2 * padY)));
}

void FocusHint::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    // A radius of half the height turns the ends into semicircles at any height.
    ScrPaint::roundedBox(p, box, box.height() / 2, t.panel, t.line);
    p.setPen(t.muted);
    qreal x = padX;
    for (const auto &[text, font] : {std::pair{before, plainFont()}, std::pair{key, boldFont()},
                                     std::pair{after, plainFont()}}) {
        p.setFont(font);
        const qreal w = QFontMetricsF(font).horizontalAdvance(text);
        // The extra point keeps rounding from clipping a run's last glyph. x moves on by w alone,
        // so it opens no gap between runs.
        p.drawText(QRectF(x, 0, w + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        x += w;
    }
}

} // namespace ink
