/*
 * Paints a miniature typewriter body with three keys in a given finish, either inside its own
 * widget or through any painter a caller hands over. An id is turned into gradient stops and key
 * colours first, and the drawing then works from those alone. The widget only holds its id and
 * forwards each repaint to the static drawing, which the prize tiles call directly.
 */
#include "companion/prize_machine_swatch.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include "theme/color_from_hex.h"

namespace ink {

namespace {

QColor hex(const char *text)
{
    return colorFromHex(QString::fromLatin1(text));
}

// `at` is where the middle colour sits between top (0) and bottom (1). Entries that name no keys
// or rims get the dark keys and light grey rims.
PrizeMachineSwatch::Finish vertical(const char *top, const char *middle, qreal at, const char *bottom,
                                    const char *keys = "#121318", const char *rims = "#c9cdd3")
{
    return {{{0, hex(top)}, {at, hex(middle)}, {1, hex(bottom)}}, false, hex(keys), hex(rims)};
}

// Corner radii differ top and bottom: a body that sits on its wider base.
QPainterPath body(const QRectF &r, qreal top, qreal bottom)
{
    QPainterPath path;
    // Runs clockwise from the end of the top left curve. Each corner bends towards the box's own
    // corner point, so the two radii together must fit the height: 10 and 16 leave 20 of straight
    // side in a box 46 high.
    path.moveTo(r.left() + top, r.top());
    path.lineTo(r.right() - top, r.top());
    path.quadTo(r.right(), r.top(), r.right(), r.top() + top);
    path.lineTo(r.right(), r.bottom() - bottom);
    path.quadTo(r.right(), r.bottom(), r.right() - bottom, r.bottom());
    path.lineTo(r.left() + bottom, r.bottom());
    path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - bottom);
    path.lineTo(r.left(), r.top() + top);
    path.quadTo(r.left(), r.top(), r.left() + top, r.top());
    path.closeSubpath();
    return path;
}

} // namespace

PrizeMachineSwatch::Finish PrizeMachineSwatch::colors(const QString &id)
{
    static const QHash<QString, Finish> finishes{
        {QStringLiteral("cream"), vertical("#f3e9d2", "#d6c8a6", 0.6, "#b6a683", "#3a2c1e", "#e9dfc7")},
        {QStringLiteral("cherry"), vertical("#d8333e", "#921621", 0.6, "#5e0b14")},
        {QStringLiteral("mint"), vertical("#ace5d4", "#61b09b", 0.6, "#3f8572", "#f4efe3", "#6b7b76")},
        {QStringLiteral("ocean"), vertical("#4189cc", "#1e568d", 0.6, "#123a62")},
        {QStringLiteral("gold"), vertical("#f7e08f", "#cc9e31", 0.55, "#8a6514", "#121318", "#f4dc8a")},
    };
    if (const auto found = finishes.constFind(id); found != finishes.constEnd())
        return *found;
    // Kept out of the table because it needs seven stops and the diagonal flag, which vertical()
    // cannot give.
    if (id == QLatin1String("rainbow")) {
        const char *stops[] = {"#ff4d6d", "#ff9e3d", "#f7cf2d", "#2fd27d", "#33b5ff", "#7a4dff", "#ff4dc4"};
        Finish rainbow{{}, true, hex("#121318"), hex("#c9cdd3")};
        // Spreads the stops evenly from 0 to 1: the fourth colour, i = 3, lands at 0.5. The 7 and
        // the 6 must change together with the number of colours.
        for (int i = 0; i < 7; ++i)
            rainbow.body.append({qreal(i) / 6, hex(stops[i])});
        return rainbow;
    }
    // The catalogue's "classic" id has no table entry and gets its colours here, like an unknown
    // id.
    return vertical("#3a3d44", "#16171b", 0.6, "#0a0a0c");
}

void PrizeMachineSwatch::draw(QPainter &painter, const QString &id, const QRectF &box)
{
    const Finish finish = colors(id);
    // In a 68 by 46 box the diagonal runs from about (10.9, 6) to (57.1, 40); the corners beyond
    // those points keep the first and last colour.
    QLinearGradient fill = finish.diagonal
                               ? QLinearGradient(box.left() + 0.16 * box.width(), box.top() + 0.13 * box.height(),
                                                 box.left() + 0.84 * box.width(), box.top() + 0.87 * box.height())
                               : QLinearGradient(box.topLeft(), box.bottomLeft());
    fill.setStops(finish.body);
    // The painter belongs to the caller, so its pen, brush and hints are put back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(body(box, 10, 16));
    painter.setBrush(withOpacity(Qt::white, 0.2));
    painter.drawRect(QRectF(box.left() + 8, box.top(), box.width() - 16, 2));
    const qreal key = 11, gap = 4;
    // Centres the row: three keys of 11 and two gaps of 4 make 41, so in a box 68 wide the first
    // key starts at 13.5.
    qreal x = box.center().x() - (3 * key + 2 * gap) / 2;
    painter.setBrush(finish.keys);
    painter.setPen(QPen(finish.rims, 1.5));
    for (int i = 0; i < 3; ++i, x += key + gap)
        painter.drawEllipse(QRectF(x, box.bottom() - 7 - key, key, key));
    painter.restore();
}

PrizeMachineSwatch::PrizeMachineSwatch(const QString &id, QWidget *parent) : QWidget(parent), id_(id)
{
    // The same size as the box PrizeTile draws into.
    setFixedSize(68, 46);
}

void PrizeMachineSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    draw(painter, id_, QRectF(rect()));
}

} // namespace ink
