#include "typewriter/kr_body.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "theme/soft_shadow.h"
#include "typewriter/kr_basket.h"
#include "typewriter/kr_body_shape.h"
#include "typewriter/kr_frame_clock.h"
#include "typewriter/kr_hood_shape.h"
#include "typewriter/kr_lettering.h"
#include "typewriter/kr_machine.h"
#include "typewriter/kr_spool.h"

namespace ink {

namespace {
const QColor gold(214, 178, 90);
constexpr double shadowRoom = 44;  // below the casing, for its soft shadow

QColor alpha(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

// Round a piece drawn through `tilt`, with room for its edge's rounding.
QRect around(const QTransform &tilt, const QRectF &piece)
{
    return tilt.mapRect(piece).toAlignedRect().adjusted(-2, -2, 2, 2);
}

// The step of the spools' turn their pictures are kept at: the stripe
// across the hub looks the same half a turn on, and steps of 3° hold every
// angle the spools come to rest at (9° a key).
constexpr double spoolStep = 3;
int spoolTurn(double spin)
{
    const int turn = int(std::lround(spin / spoolStep)) % int(180 / spoolStep);
    return turn < 0 ? turn + int(180 / spoolStep) : turn;
}

// The areas, each two that overlap as one rect round both where that rect is
// no larger than the two apart.
QList<QRect> merged(const QList<QRect> &areas)
{
    const auto pixels = [](const QRect &area) { return qint64(area.width()) * area.height(); };
    QList<QRect> apart;
    for (QRect area : areas) {
        if (area.isEmpty())
            continue;
        for (qsizetype i = 0; i < apart.size();) {
            const QRect both = apart[i] | area;
            if (apart[i].intersects(area) && pixels(both) <= pixels(apart[i]) + pixels(area)) {
                // The larger area may now overlap one it stood clear of.
                area = both;
                apart.removeAt(i);
                i = 0;
            } else {
                ++i;
            }
        }
        apart.append(area);
    }
    return apart;
}

QRegion joined(const QList<QRect> &areas)
{
    QRegion region;
    for (const QRect &area : areas)
        region += area;
    return region;
}

// A gradient running down `rect` from `from` (at `start` of its height) to `to` (at `end`).
QLinearGradient down(const QRectF &rect, double start, const QColor &from, double end, const QColor &to)
{
    QLinearGradient g(rect.left(), rect.top() + start * rect.height(), rect.left(), rect.top() + end * rect.height());
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}
}  // namespace

KRBody::KRBody(KRMachine &machine, QWidget *parent) : QWidget(parent), m_(machine)
{
    setObjectName(QStringLiteral("krBody"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&m_, &KRMachine::changed, this, &KRBody::follow);
    // Keys already down and a bar already up are taken at the first change.
    seen_ = {{}, false, m_.bell(), m_.spin(), std::nullopt};
    spin_.jumpTo(seen_.spin);
    bell_.setRing(m_.bell(), KRFrameClock::now());
}

KRBody::Seen KRBody::seen() const
{
    return {m_.down(), m_.shift(), m_.bell(), m_.spin(), m_.lift()};
}

void KRBody::setup(const KRModel &model, const KRColors &colors, const KRSettings &kr, double keySize, bool narrow,
                   double offered)
{
    offered_ = offered;
    model_ = model;
    colors_ = colors;
    ribbon_ = kr.ribbon;
    keys_ = kr.keys;
    keySize_ = keySize;
    narrow_ = narrow;
    relayout();
}

void KRBody::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void KRBody::relayout()
{
    // A stage laid out again with nothing changed (the keyboard leaving it
    // and coming back) leaves the body, and the paper beneath its top, as
    // they show.
    QString laidOut = lookNow() + ribbon_;
    if (laidOut == laidOut_)
        return;
    laidOut_ = std::move(laidOut);
    look_ = lookNow();
    const double bw = bodyWidth();
    keyboard_.setup(model_, colors_, keySize_ * bodySpec().keyScale, model_.body == QLatin1String("upright"), bw * 0.92);
    keyboard_.follow(m_.down(), m_.shift(), KRFrameClock::now());
    capsShown_.clear();
    update();
}

double KRBody::bodyWidth() const
{
    return bodySpec().bodyWidth(offered());
}

QFont KRBody::decalFont() const
{
    const KRDecalStyle style = KRDecalStyle::of(model_.body);
    QFont font = style.family.isEmpty() ? systemFont(style.size) : fontFamily(style.family, style.size, style.bold, false);
    if (style.tracking > 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.tracking);
    return font;
}

double KRBody::decalLine() const
{
    // The line rises 8 into the padding above and keeps 6 below.
    return model_.decal ? QFontMetricsF(decalFont()).height() - 8 + 6 : 0;
}

double KRBody::casingHeight() const
{
    const BodySpec s = bodySpec();
    const double size = keySize_ * s.keyScale;
    const double keyboard =
        KRKeyboardLayout::topPadding + KRKeyboardLayout::heightFor(size, model_.body == QLatin1String("upright"));
    return s.padTop + decalLine() + (keys_ ? keyboard + s.padBottom : 16);
}

double KRBody::topRoom() const
{
    const BodySpec s = bodySpec();
    const KRBodyPieces p = pieces();
    double room = 8;
    if (p.basket)
        room = std::max(room, -s.basketY + 4);
    if (s.hood)
        room = std::max(room, -s.hood->y + 6);
    return room;
}

QRectF KRBody::casingRect() const
{
    const double bw = bodyWidth();
    return {(width() - bw) / 2, topRoom(), bw, casingHeight()};
}

int KRBody::preferredHeight() const
{
    return int(std::ceil(topRoom() + casingHeight() + shadowRoom));
}

QRectF KRBody::hoodRect() const
{
    const BodySpec s = bodySpec();
    const QRectF casing = casingRect();
    if (!s.hood)
        return {};
    const double w = casing.width() * s.hood->widthFactor;
    return {casing.center().x() - w / 2, casing.top() + s.hood->y, w, s.hood->height};
}

QRectF KRBody::basketRect() const
{
    const BodySpec s = bodySpec();
    const QRectF casing = casingRect();
    return {casing.center().x() - s.basketWidth / 2, casing.top() + s.basketY, s.basketWidth, s.basketHeight};
}

KRFramesKey::Value KRBody::keyFrames() const
{
    if (!keys_)
        return {};
    return keyboard_.frames(keyboardOrigin());
}

QTransform KRBody::tilt() const
{
    const double angle = narrow_ ? 0 : bodySpec().tilt;
    const QRectF casing = casingRect();
    QTransform t;
    t.translate(width() / 2.0, casing.top());
    t.rotate(angle, Qt::XAxis);
    t.translate(-width() / 2.0, -casing.top());
    return t;
}

void KRBody::follow()
{
    const Seen current = seen();
    if (current == seen_)
        return;
    const double now = KRFrameClock::now();
    const QRegion before = movingArea(now);
    keyboard_.follow(m_.down(), m_.shift(), now);
    bell_.setRing(m_.bell(), now);
    if (m_.spin() != seen_.spin)
        spin_.moveTo(m_.spin(), m_.spinMotion(), now);
    if (m_.lift() != seen_.lift) {
        // The bar going back into the fan and the one coming out of it.
        pending_ += QRegion(gapArea(seen_.lift)) + gapArea(m_.lift());
    }
    seen_ = current;
    pending_ += before + movingArea(now) + joined(changedCaps(now, capsShown_));
    KRFrameClock::shared().runShowing(this, [this] {
        const double at = KRFrameClock::now();
        // The last frame also clears where the pieces were a frame ago.
        update(std::exchange(pending_, QRegion()) + movingArea(at) + movingArea(at - KRFrameClock::intervalMs / 1000.0)
               + joined(changedCaps(at, capsShown_)));
        return moving(at);
    });
}

bool KRBody::moving(double now) const
{
    return keyboard_.moving(now) || bell_.moving(now) || spin_.moving(now);
}

QString KRBody::lookNow() const
{
    return QStringLiteral("%1x%2 %3 %4 %5 %6 %7 %8")
        .arg(QString::number(width()) + '/' + QString::number(offered()))
        .arg(height())
        .arg(model_.id, model_.body, colors_.body.join(','), colors_.plate.join(','), colors_.label)
        .arg(QString::number(keySize_) + (keys_ ? "k" : "") + (narrow_ ? "n" : ""));
}

void KRBody::paintEvent(QPaintEvent *event)
{
    const double now = KRFrameClock::now();
    const QRegion live = liveArea(now) & event->region();
    QPainter painter(this);
    // Rect by rect: within a plain clip rect the pictures copy straight.
    for (const QRect &area : event->region() - live) {
        painter.setClipRect(area);
        still_.draw(painter, QPointF(), look(), rect(),
                    [&](QPainter &q) { paintLayers(q, rect(), now, Layers::still, placing(Layers::still)); });
    }
    if (!live.isEmpty()) {
        followLive(now, placing(Layers::live));
        painter.setClipping(false);
        const qreal dpr = liveNow_.devicePixelRatio();
        for (const QRect &area : live)
            painter.drawPixmap(QRectF(area), liveNow_, QRectF(QPointF(area.topLeft()) * dpr, QSizeF(area.size()) * dpr));
    }
    findCoveredArea();
}

// Every picture a paint copies, still or as the body shows now, draws the
// casing first and all else over it: where the casing is opaque, so is each.
void KRBody::findCoveredArea()
{
    // The casing's picture is the same whatever the ribbon.
    const Drawn drawn{look(), {}, devicePixelRatioF()};
    if (drawn == coveredFor_)
        return;
    const QPixmap casing = casing_.drawnFor(this->look());
    if (casing.isNull() || casing.devicePixelRatio() != devicePixelRatioF())
        return;
    covered_ = KRSprite::coveredArea(casing.toImage());
    coveredFor_ = drawn;
}

QRect KRBody::coveredArea() const
{
    return coveredFor_ == Drawn{look(), {}, devicePixelRatioF()} ? covered_ : QRect();
}

KRBody::Placing KRBody::placing(Layers layers) const
{
    Placing at{pieces(), tilt(), {}, {}, {}, {}};
    at.untilt = at.tilt.inverted();
    if (at.pieces.spools)
        for (int i = 0; i < 2; ++i)
            at.spools[i] = spoolBox(i);
    if (at.pieces.bell)
        at.bell = at.tilt.mapRect(bellRect());
    if (layers == Layers::live)
        at.gap = at.tilt.map(KRBasket{m_.lift()}.liftedArea(basketRect()));
    return at;
}

void KRBody::paintLayers(QPainter &p, const QRect &area, double now, Layers layers, const Placing &at)
{
    const QString key = look();
    const QRectF all = rect();
    const bool still = layers != Layers::live;
    if (!still)
        ++piecesDrawn_;
    const bool spoolHere = at.spools[0].intersects(area) || at.spools[1].intersects(area);
    const bool bellHere = at.bell.intersects(QRectF(area));
    if (!still && at.pieces.keyboard && !spoolHere && !bellHere && !at.gap.intersects(QRectF(area))) {
        // Only caps move here: one picture of all beneath them, copied over
        // what the area showed before.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        bare_.draw(p, QPointF(), key, all,
                   [&](QPainter &b) { paintLayers(b, rect(), now, Layers::bare, placing(Layers::bare)); });
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        paintKeys(p, area, now, false, at);
        return;
    }
    // The still layers are pictures taken already tilted; what moves is drawn
    // through the tilt, and only where it is asked for. The still picture of
    // the whole body is made here too, with no spool or bell and every cap up.
    const auto layer = [&](KRSprite &sprite, const QString &name, const std::function<void(QPainter &)> &draw) {
        sprite.draw(p, QPointF(), key + name, all, [&](QPainter &q) {
            q.setTransform(at.tilt, true);
            draw(q);
        });
    };
    // Live, the casing's picture, clear round the body, is copied over what
    // the area showed a frame ago.
    if (!still)
        p.setCompositionMode(QPainter::CompositionMode_Source);
    layer(casing_, QString(), [this](QPainter &q) { paintCasing(q); });
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!still) {
        const qreal dpr = p.device()->devicePixelRatioF();
        for (int i = 0; i < 2; ++i)
            if (at.spools[i].intersects(area))
                p.drawPixmap(at.spools[i].topLeft(), spoolPicture(i, spin_.value(now), dpr));
        if (bellHere) {
            p.save();
            p.setTransform(at.tilt);
            bell_.paint(p, bellRect().center(), colorFromHex(colors_.rim), now);
            p.restore();
        }
    }
    if (at.pieces.basket) {
        // One tilted picture of the whole fan; a bar standing up to strike is
        // cut out of it rather than drawn anew.
        const QRect corner = at.tilt.mapRect(basketRect().adjusted(-8, -8, 8, 0)).toAlignedRect();
        p.save();
        if (!at.gap.isEmpty()) {
            // Cut within the asked rect only: a clip path is drawn cell by cell.
            p.setClipPath(basketCut(corner & area, at.gap), Qt::IntersectClip);
        }
        basket_.draw(p, QPointF(), key, corner, [&](QPainter &q) {
            q.setTransform(at.tilt, true);
            KRBasket{}.paint(q, basketRect());
        });
        p.restore();
    }
    layer(hood_, QStringLiteral("hood"), [this](QPainter &q) {
        paintHood(q);
        paintDecal(q);
    });
    if (at.pieces.keyboard && layers != Layers::bare)
        paintKeys(p, area, now, still, at);
}

const QPainterPath &KRBody::basketCut(const QRect &within, const QPainterPath &gap)
{
    if (gap != cutGap_) {
        cuts_.clear();
        cutGap_ = gap;
    }
    for (const auto &[rect, cut] : std::as_const(cuts_))
        if (rect == within)
            return cut;
    constexpr int kept = 16;
    if (cuts_.size() == kept)
        cuts_.removeFirst();
    QPainterPath cut;
    cut.addRect(within);
    cuts_.append({within, cut.subtracted(gap)});
    return cuts_.last().second;
}

void KRBody::followLive(double now, const Placing &at)
{
    const qreal dpr = devicePixelRatioF();
    const Drawn drawn = drawnNow(dpr);
    const bool anew = drawn != liveDrawn_;
    if (anew) {
        liveNow_ = QPixmap((QSizeF(size()) * dpr).toSize());
        liveNow_.setDevicePixelRatio(dpr);
        // Clear, so that it keeps the transparency round the casing.
        liveNow_.fill(Qt::transparent);
        liveDrawn_ = drawn;
        keysDrawn_.clear();
    }
    // Piece by piece: a region of them cuts each into bands, and every band
    // draws all that reaches into it. Pieces side by side overlap, and each
    // would draw the caps the other does: two that overlap go as one.
    QList<QRect> stale = changedCaps(now, keysDrawn_);
    if (const int turn = spoolTurn(spin_.value(now)); turn != spinDrawn_) {
        stale << at.spools[0] << at.spools[1];
        spinDrawn_ = turn;
    }
    // A bell at rest shows the same at every paint; a ringing one changes at each.
    const bool ringing = bell_.moving(now);
    if (at.pieces.bell && (ringing || bellDrawnRinging_))
        stale << around(at.tilt, bellRect());
    bellDrawnRinging_ = ringing;
    if (m_.lift() != liftDrawn_) {
        stale << gapArea(liftDrawn_) << gapArea(m_.lift());
        liftDrawn_ = m_.lift();
    }
    if (anew)
        stale = {rect()};
    QPainter q;
    for (const QRect &area : merged(stale)) {
        if (!q.isActive())
            q.begin(&liveNow_);
        q.setClipRect(area);
        paintLayers(q, area, now, Layers::live, at);
    }
}

QRect KRBody::gapArea(const std::optional<QString> &lift) const
{
    if (!lift)
        return {};
    return tilt().map(KRBasket{lift}.liftedArea(basketRect())).boundingRect().toAlignedRect().adjusted(-2, -2, 2, 2);
}

void KRBody::paintKeys(QPainter &p, const QRect &area, double now, bool atRest, const Placing &at)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setTransform(at.tilt);
    keyboard_.paint(p, keyboardOrigin(), now, at.untilt.mapRect(QRectF(area)), atRest);
    p.restore();
}

QRect KRBody::spoolBox(int index) const
{
    return tilt().mapRect(spoolRects().value(index)).toAlignedRect().adjusted(-1, -1, 1, 1);
}

const QPixmap &KRBody::spoolPicture(int index, double spin, qreal dpr)
{
    const int turn = spoolTurn(spin);
    const int key = index * 1000 + turn;
    if (const Drawn drawn = drawnNow(dpr); drawn != spoolsDrawn_) {
        spools_.clear();
        spoolsDrawn_ = drawn;
    }
    const auto found = spools_.constFind(key);
    if (found != spools_.constEnd())
        return *found;
    const QRect box = spoolBox(index);
    QPixmap picture((QSizeF(box.size()) * dpr).toSize());
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    QPainter q(&picture);
    q.setRenderHint(QPainter::Antialiasing);
    q.translate(-box.topLeft());
    q.setTransform(tilt(), true);
    const KRSpool spool{colorFromHex(krRibbonInk(ribbon_)), model_.body == QLatin1String("plastic"), turn * spoolStep};
    spool.paint(q, spoolRects().value(index).center());
    q.end();
    return *spools_.insert(key, picture);
}

QPointF KRBody::keyboardOrigin() const
{
    const QRectF casing = casingRect();
    return {casing.left() + casing.width() * 0.04, casing.top() + bodySpec().padTop + decalLine()};
}

QRectF KRBody::bellRect() const
{
    // Room for the swing round the bell's square.
    const QRectF casing = casingRect();
    const QPointF centre(casing.right() - casing.width() * 0.15 - KRBell::side / 2, casing.top() + 24 + KRBell::side / 2);
    return {centre - QPointF(KRBell::side, KRBell::side), QSizeF(2, 2) * KRBell::side};
}

QList<QRectF> KRBody::spoolRects() const
{
    const QRectF casing = casingRect();
    const double inset = casing.width() * 0.05;
    const double top = casing.top() + 12;
    return {QRectF(casing.left() + inset, top, KRSpool::side, KRSpool::side),
            QRectF(casing.right() - inset - KRSpool::side, top, KRSpool::side, KRSpool::side)};
}

QRegion KRBody::movingArea(double now) const
{
    const QTransform tilted = tilt();
    QRegion area;
    const auto add = [&](const QRectF &piece) { area += around(tilted, piece); };
    if (spin_.moving(now))
        for (const QRectF &place : spoolRects())
            add(place);
    if (bell_.moving(now))
        add(bellRect());
    return area;
}

QList<QRect> KRBody::changedCaps(double now, KRKeyboard::Looks &drawn) const
{
    const QTransform tilted = tilt();
    QList<QRect> areas;
    for (const QRectF &cap : keyboard_.changedAreas(keyboardOrigin(), now, drawn))
        areas.append(around(tilted, cap));
    return areas;
}

QRegion KRBody::liveArea(double now) const
{
    const KRBodyPieces pieces = this->pieces();
    const QTransform tilted = tilt();
    QRegion area;
    const auto add = [&](const QRectF &piece) { area += around(tilted, piece); };
    if (pieces.spools)
        for (int i = 0; i < 2; ++i)
            area += spoolBox(i);
    if (pieces.bell)
        add(bellRect());
    if (pieces.basket && m_.lift())
        add(KRBasket{m_.lift()}.liftedArea(basketRect()).boundingRect());
    if (pieces.keyboard) {
        // One rect round the caps: the picture of the body as it shows holds
        // those between them too, and a region of many small rects costs each
        // paint more than the pixels.
        QRectF caps;
        for (const QRectF &cap : keyboard_.movingAreas(keyboardOrigin(), now))
            caps |= cap;
        if (!caps.isEmpty())
            add(caps);
    }
    return area;
}

void KRBody::paintCasing(QPainter &p) const
{
    const BodySpec s = bodySpec();
    const KRBodyPieces pieces = this->pieces();
    const QRectF casing = casingRect();
    if (casing.width() <= 0)
        return;
    const KRBodyShape shape{s.top, s.bottom};
    const QPainterPath outline = shape.path(casing);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(QPointF(), SoftShadow::render(size(), outline.translated(0, 20), 20, QColor(0, 0, 0, 89)));

    p.fillPath(outline, colors_.bodyGradient().in(casing));
    p.strokePath(outline, QPen(QBrush(down(casing, 0, alpha(Qt::white, 0.2), 0.08, alpha(Qt::white, 0))), 2,
                               Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.fillPath(outline, down(casing, 0.8, QColor(0, 0, 0, 0), 1, alpha(Qt::black, 0.3)));

    if (pieces.pinstripes) {
        p.strokePath(shape.insetBy(1).path(casing), QPen(alpha(gold, 0.65), 2));
        const KRBodyShape inner{std::max(s.top - 8, 0.0), std::max(s.bottom - 8, 0.0), 8.5};
        p.strokePath(inner.path(casing), QPen(alpha(gold, 0.35), 1));
    }
    if (pieces.chrome) {
        const double inset = casing.width() * 0.05;
        QLinearGradient chrome(casing.left() + inset, 0, casing.right() - inset, 0);
        chrome.setStops({{0, QColor(0xee, 0xf0, 0xf3, 0)},
                         {0.15, QColor(0xee, 0xf0, 0xf3)},
                         {0.5, QColor(0x9a, 0xa0, 0xa8)},
                         {0.85, QColor(0xee, 0xf0, 0xf3)},
                         {1, QColor(0xee, 0xf0, 0xf3, 0)}});
        for (int i = 0; i < 3; ++i) {
            const QRectF line(casing.left() + inset, casing.bottom() - 16 - 2 - i * 6, casing.width() - 2 * inset, 2);
            p.fillPath(unevenRoundedRect(line, 1, 1), chrome);
        }
    }
    if (pieces.windows) {
        const double slot = offered() * 0.065;
        const double inset = casing.width() * 0.025;
        for (const double x : {casing.left() + inset, casing.right() - inset - slot}) {
            const QRectF glass(x, casing.top() + 0.22 * casing.height(), slot, casing.height() / 2);
            const double r = std::min(8.0, std::min(glass.width(), glass.height()) / 2);
            const QPainterPath pane = unevenRoundedRect(glass, r, r);
            p.fillPath(pane, down(glass, 0, QColor(180, 200, 220, 128), 1, QColor(40, 50, 60, 153)));
            p.strokePath(KRBodyShape{r, r, 1}.path(glass), QPen(alpha(gold, 0.7), 2));
        }
    }
    if (pieces.badgeOnCasing)
        paintBadge(p, casing);
}

void KRBody::paintHood(QPainter &p) const
{
    const BodySpec s = bodySpec();
    if (!s.hood)
        return;
    const QRectF hood = hoodRect();
    const QPainterPath outline = KRHoodShape{s.hood->topRadius, s.hood->bottomRadius}.path(hood);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(QPointF(), SoftShadow::render(size(), outline.translated(0, -2), 4, QColor(0, 0, 0, 51)));
    p.fillPath(outline, colors_.bodyGradient().in(hood));
    p.strokePath(outline, QPen(QBrush(down(hood, 0, alpha(Qt::white, 0.22), 0.5, alpha(Qt::white, 0))), 1.5));
    if (pieces().badgeOnHood)
        paintBadge(p, hood);
    if (pieces().display) {
        const QRectF display(hood.right() - hood.width() * 0.08 - 110, hood.top() + 22, 110, 18);
        const QPainterPath glass = unevenRoundedRect(display, 3, 3);
        p.fillPath(glass, down(display, 0, colorFromHex(QStringLiteral("#24312a")), 1, colorFromHex(QStringLiteral("#162019"))));
        p.strokePath(KRBodyShape{3, 3, 1}.path(display), QPen(alpha(Qt::black, 0.4), 2));
    }
}

void KRBody::paintBadge(QPainter &p, const QRectF &area) const
{
    const KRBadgeStyle style = KRBadgeStyle::of(model_);
    if (style.text.isEmpty())
        return;
    QFont font = systemFont(style.size, style.heavy ? QFont::ExtraBold : QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, style.tracking);
    const QFontMetricsF metrics(font);
    const QSizeF plate(metrics.horizontalAdvance(style.text) + 13 + 10, metrics.height() + 8);
    const double x = style.leading ? area.left() + 24 : area.center().x() - plate.width() / 2;
    const QRectF box(QPointF(x, area.bottom() - style.bottomMargin - plate.height()), plate);

    if (style.plate != KRBadgeStyle::Plate::None) {
        const QPainterPath shape = unevenRoundedRect(box, 4, 4);
        p.fillPath(shape.translated(0, 1), alpha(Qt::black, 0.35));
        if (style.plate == KRBadgeStyle::Plate::Hood)
            p.fillPath(shape, down(box, 0, colorFromHex(QStringLiteral("#f4f5f6")), 1, colorFromHex(QStringLiteral("#b3b8be"))));
        else
            p.fillPath(shape, colors_.plateGradient().in(box));
    }
    QColor ink;
    switch (style.ink) {
    case KRBadgeStyle::Ink::PlateInk: ink = colorFromHex(colors_.plateInk); break;
    case KRBadgeStyle::Ink::Label: ink = colorFromHex(colors_.label); break;
    case KRBadgeStyle::Ink::White: ink = Qt::white; break;
    case KRBadgeStyle::Ink::Hood: ink = colorFromHex(QStringLiteral("#2a3a33")); break;
    }
    p.setFont(font);
    p.setPen(ink);
    p.drawText(box.adjusted(13, 4, -10, -4), Qt::AlignLeft | Qt::AlignVCenter, style.text);
}

void KRBody::paintDecal(QPainter &p) const
{
    if (!model_.decal || model_.decal->isEmpty())
        return;
    const QRectF casing = casingRect();
    const QFont font = decalFont();
    const QRectF line(casing.left(), casing.top() + bodySpec().padTop - 8, casing.width(), QFontMetricsF(font).height());
    p.setFont(font);
    p.setPen(alpha(Qt::black, 0.6));
    p.drawText(line.translated(0, 1), Qt::AlignHCenter | Qt::AlignTop, *model_.decal);
    p.setPen(colorFromHex(QString::fromLatin1(KRDecalStyle::ink)));
    p.drawText(line, Qt::AlignHCenter | Qt::AlignTop, *model_.decal);
}

}  // namespace ink
