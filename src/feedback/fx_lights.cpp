#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "feedback/fx_canvas.h"
#include "feedback/fx_sim.h"
#include "theme/color_from_hex.h"

namespace ink {

namespace {

bool halloween(const QString &mode)
{
    return mode == QLatin1String("halloween");
}

double swag(double v)
{
    return std::sin(std::numbers::pi * std::fmod(v, 170.0) / 170);
}

// A bulb is four pieces, bottom first: cap, glow, body and highlight. Their
// shapes never change; only their opacities follow the brightness.
constexpr int bulbPieces = 4;
constexpr double glowSteps = 64;

QRectF bulbPieceBounds(const FXSim::Bulb &b, int piece)
{
    const double yb = b.y + 6;
    switch (piece) {
    case 0:
        return QRectF(b.x - 2.5, yb - 7, 5, 4);
    case 1:
        return QRectF(b.x - 18, yb - 15, 36, 36);
    case 2:
        return QRectF(b.x - 3.6, yb - 2.4, 7.2, 10.8);
    default:
        return QRectF(b.x - 2, yb - 0.5, 2, 4);
    }
}

double bulbPieceOpacity(int piece, double g)
{
    switch (piece) {
    case 0:
        return 0.9;
    case 1:
        return 0.55 * g;
    case 2:
        return 0.55 * g + 0.45;
    default:
        return 0.5 * g;
    }
}

void paintBulbPiece(QPainter &p, const FXSim::Bulb &b, int piece)
{
    static const QColor cap = colorFromHex(QStringLiteral("#2b2b2b"));
    const QRectF bounds = bulbPieceBounds(b, piece);
    QPainterPath shape;
    if (piece == 0) {
        shape.addRect(bounds);
        return p.fillPath(shape, cap);
    }
    shape.addEllipse(bounds);
    if (piece == 1) {
        QRadialGradient glow(bounds.center(), 18);
        glow.setColorAt(0, b.c);
        glow.setColorAt(1, Qt::transparent);
        return p.fillPath(shape, glow);
    }
    p.fillPath(shape, piece == 2 ? b.c : QColor(Qt::white));
}

}  // namespace

void FXSim::lightsInit()
{
    if (lights)
        return;
    static const char *const halloweenColors[] = {"#ff7a1a", "#a855f7", "#7cff4f", "#ff7a1a", "#c084fc"};
    static const char *const christmasColors[] = {"#ff3b3b", "#22c55e", "#ffd34d", "#3b82f6", "#ff8fd8"};
    const char *const *palette = halloween(mode) ? halloweenColors : christmasColors;
    const bool wide = gutL > 60 || gutR > 60;
    QList<QPointF> places;
    if (W - 10 > 14)
        for (double x = 14; x < W - 10; x += 34)
            if (!(wide && x > textL - 8 && x < textR + 8))
                places.append({x, 12 + 12 * swag(x)});
    if (H - 30 > 60) {
        if (gutL > 26)
            for (double y = 60; y < H - 30; y += 34)
                places.append({10 + 8 * swag(y), y});
        if (gutR > 26)
            for (double y = 60; y < H - 30; y += 34)
                places.append({W - 10 - 8 * swag(y), y});
    }
    QList<Bulb> bulbs;
    for (qsizetype k = 0; k < places.size(); ++k) {
        Bulb b;
        b.x = places[k].x();
        b.y = places[k].y();
        b.c = colorFromHex(QString::fromLatin1(palette[k % 5]));
        b.twinkle = U(0, 6.28);
        bulbs.append(b);
    }
    lights = bulbs;
    dim = 0;
}

void FXSim::keyLights(const QString &k)
{
    lightsInit();
    if (lights->isEmpty())
        return;
    QList<Bulb> &bulbs = *lights;
    const auto n = int(bulbs.size());
    if (k == QLatin1String("Backspace")) {
        dim = 1;
        return;
    }
    chase = (chase + 1) % n;
    bulbs[chase].f = 1;
    bulbs[(chase + n / 2) % n].f = 0.8;
    if (k == QLatin1String(" ")) {
        words += 1;
        for (int i = 0; i < 3; ++i)
            bulbs[index(n)].f = 1;
        if (halloween(mode) && words % 40 == 0)
            bat();
        else if (mode == QLatin1String("christmas") && words % 50 == 0)
            star = 1;
    } else if (k == QLatin1String("Enter")) {
        for (Bulb &b : bulbs)
            b.f = 1;
        if (halloween(mode))
            bat();
    }
}

void FXSim::moveLights(double t, double sp, double idle, bool calm)
{
    lightsInit();
    dim = std::max(dim - 0.03, 0.0);
    if (mode == QLatin1String("christmas") && !calm)
        moveSnow(t, sp);
    moveBulbs(t, idle, calm);
    if (mode == QLatin1String("christmas"))
        star = std::max(star - 0.012, 0.0);
    else if (halloween(mode))
        moveBats(t);
}

void FXSim::drawLights(FXCanvas &c, double t, double sp, bool calm)
{
    if (mode == QLatin1String("christmas") && !calm)
        drawSnow(c);
    // An area too small for any bulb has no wire either.
    if (!lights->isEmpty()) {
        drawWire(c);
        drawBulbs(c);
    }
    if (mode == QLatin1String("christmas")) {
        drawStar(c);
    } else if (halloween(mode)) {
        QPointF pumpkin;
        drawPumpkin(c, sp, pumpkin);
        drawCobweb(c, pumpkin);
        drawBats(c, t);
    }
    c.setOpacity(1);
}

void FXSim::drawWire(FXCanvas &c)
{
    const QList<Bulb> &bulbs = *lights;
    const QPen pen(colorFromHex(halloween(mode) ? QStringLiteral("#1b1b1f") : QStringLiteral("#1f3d22")), 1.6);
    QList<double> places;
    // Each run of bulbs strung together (along the top, down a side) is its
    // own kept picture: one for them all would span the whole page, mostly
    // clear, and cost its size in memory and its first drawing.
    qsizetype first = 0;
    for (qsizetype end = 1; end <= bulbs.size(); ++end) {
        if (end < bulbs.size()
            && std::hypot(bulbs[end].x - bulbs[end - 1].x, bulbs[end].y - bulbs[end - 1].y) < 60)
            continue;
        QPainterPath wire(QPointF(bulbs[first].x, bulbs[first].y));
        places.clear();
        for (qsizetype i = first; i < end; ++i) {
            const QPointF b(bulbs[i].x, bulbs[i].y);
            if (i > first) {
                const QPointF a(bulbs[i - 1].x, bulbs[i - 1].y);
                wire.quadTo(QPointF((a.x() + b.x()) / 2, (a.y() + b.y()) / 2 + 6), b);
            }
            places << b.x() << b.y();
        }
        first = end;
        const FXStills::Key look = FXCanvas::look("wire", {double(pen.color().rgba())})
                                       .digest(places.constData(), places.size() * qsizetype(sizeof(double)));
        if (wire.elementCount() < 2)
            continue;
        // Kept with its opacity drawn in: a picture copied at full opacity
        // passes over its clear pixels, one copied at an opacity blends each.
        const double reach = pen.widthF();
        c.setOpacity(1);
        c.paintStill(look, wire.controlPointRect().adjusted(-reach, -reach, reach, reach), [&](QPainter &p) {
            p.setOpacity(0.7);
            p.strokePath(wire, pen);
        });
    }
}

void FXSim::moveBulbs(double t, double idle, bool calm)
{
    for (Bulb &b : *lights) {
        b.f = std::max(b.f - 0.025, 0.0);
        double g = 0.28 + 0.72 * b.f;
        if (idle > 3 && !calm) {
            if (mode == QLatin1String("christmas"))
                g = 0.3 + 0.125 * (std::sin(1.5 * t + b.twinkle) + 1);
            else if (halloween(mode))
                g = (std::sin(7 * t + b.twinkle) > 0.85 ? 0.8 : 0.2) + U(0, 0.05);
        }
        b.glowBefore = b.glow;
        // In steps finer than the eye follows (about two of the glow's 255
        // levels): a bulb twinkling slowly at rest holds each for several
        // frames, copied from its kept picture, and comes back to it.
        b.glow = std::round(g * (1 - 0.7 * dim) * glowSteps) / glowSteps;
    }
}

void FXSim::drawBulbs(FXCanvas &c)
{
    // A bulb is lit again every few seconds while the writer types: its
    // pieces and its resting picture (a few kilobytes each) wait for it
    // rather than being drawn anew each time.
    constexpr int bulbKeepSweeps = 600;
    for (const Bulb &b : *lights) {
        const double g = b.glow;
        // Most bulbs sit at one brightness for many frames: such a bulb is one
        // kept picture, its pieces composited once. One fading is drawn piece
        // by piece, each kept and copied at its opacity, as its picture would
        // be made for a single frame.
        const double color = b.c.rgba();
        if (g == b.glowBefore) {
            c.setOpacity(1);
            c.paintStill(FXCanvas::look("bulb", {b.x, b.y, g, color}), bulbPieceBounds(b, 1), [&](QPainter &p) {
                for (int piece = 0; piece < bulbPieces; ++piece) {
                    p.setOpacity(bulbPieceOpacity(piece, g));
                    paintBulbPiece(p, b, piece);
                }
            }, bulbKeepSweeps);
        } else {
            for (int piece = 0; piece < bulbPieces; ++piece) {
                c.setOpacity(bulbPieceOpacity(piece, g));
                c.paintStill(FXCanvas::look("bulb piece", {double(piece), b.x, b.y, color}), bulbPieceBounds(b, piece),
                             [&](QPainter &p) { paintBulbPiece(p, b, piece); }, bulbKeepSweeps);
            }
        }
    }
}

}  // namespace ink
