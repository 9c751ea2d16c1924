/*
 * Paints the generated cover of a project from its text alone: a diagonal gradient, a stripe and a
 * frame, then title, author and genre. The hue that hueOf gives for the title is the base of the
 * gradient and stripe colours. Sizes are multiplied by s, the width over 1600, while the text is
 * anchored at fractions of the height. Later painting covers earlier painting, so the text comes
 * last.
 */
#include "publish/cover_renderer.h"

#include "model/project.h"
#include "model/text_helpers.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace ink::CoverRenderer {

namespace {

// The colour of a hue in degrees, saturation and lightness, as CSS converts it.
QColor hsl(double hue, double saturation, double lightness)
{
    // Brings the hue into 0 to 360. fmod keeps the sign, hence the added turn: -30 becomes 330,
    // and 300 + 180 becomes 120.
    const double h = std::fmod(std::fmod(hue, 360) + 360, 360);
    // The largest distance of a channel from the lightness: 0.45 and 0.22 give 0.099, so channels
    // run from 0.121 to 0.319.
    const double a = saturation * std::min(lightness, 1 - lightness);
    const auto component = [&](double n) {
        const double k = std::fmod(n + h / 30, 12);
        return lightness - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return QColor::fromRgbF(float(component(0)), float(component(8)), float(component(4)));
}

// The family as asked, or the interface font: the genre line has no Georgia fallback.
QFont plainFont(const QString &family, double size)
{
    if (auto installed = installedFont(family, size, false))
        return *installed;
    QFont system;
    system.setPointSizeF(size);
    system.setHintingPreference(QFont::PreferNoHinting);
    return system;
}

void drawCentred(QPainter &painter, const QFont &font, const QColor &color, const QString &text,
                 double width, double baseline, const QPaintDevice *device)
{
    // Measured for the bitmap's own resolution; metrics for another device could give another
    // width and put the text off centre.
    const QFontMetricsF metrics(font, device);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QPointF(width / 2 - metrics.horizontalAdvance(text) / 2, baseline), text);
}

} // namespace

QImage autoCover(const Project &project, int width, int height)
{
    QImage bitmap = canvas(width, height);
    if (bitmap.isNull())
        return bitmap;
    const double W = width, H = height, s = W / 1600;
    const int hue = hueOf(project.title);
    QPainter painter(&bitmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    QLinearGradient background(0, 0, W, H);
    background.setColorAt(0, hsl(hue, 0.45, 0.22));
    background.setColorAt(1, hsl(hue + 40, 0.50, 0.10));
    painter.fillRect(QRectF(0, 0, W, H), background);
    painter.fillRect(QRectF(0, 0.7 * H, W, 26 * s), hsl(hue + 180, 0.70, 0.60));
    // The pen straddles the rectangle, so the line covers 67 to 73 units from each edge.
    QPen framePen(QColor(255, 255, 255, qRound(0.25 * 255)), 6 * s);
    framePen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(framePen);
    painter.drawRect(QRectF(70 * s, 70 * s, W - 140 * s, H - 140 * s));

    const QString special = QStringLiteral("Special Elite");
    const QFont titleFont = font(special, 150 * s, special);
    const QString title = (project.title.isEmpty() ? QStringLiteral("Untitled") : project.title).toUpper();
    const QStringList lines = wrap(title, titleFont, 0, W - 260 * s);
    const qsizetype n = lines.size();
    // Each extra line moves the start up by half a line step, which keeps the block centred on
    // 0.36 of the height: three baselines sit at -174, 1 and 176 units from it.
    for (qsizetype i = 0; i < n; ++i) {
        drawCentred(painter, titleFont, QColor(0xf6, 0xf1, 0xe6), lines[i], W,
                    0.36 * H + 175 * s * double(i) - 87 * s * double(n - 1), &bitmap);
    }
    QColor soft(246, 241, 230);
    soft.setAlphaF(0.85f);
    if (!project.author.isEmpty())
        drawCentred(painter, font(special, 64 * s, special), soft, project.author.toUpper(), W, 0.82 * H, &bitmap);
    if (!project.genre.isEmpty())
        drawCentred(painter, plainFont(QStringLiteral("Courier Prime"), 44 * s), soft, project.genre, W, 0.62 * H,
                    &bitmap);
    return bitmap;
}

} // namespace ink::CoverRenderer
