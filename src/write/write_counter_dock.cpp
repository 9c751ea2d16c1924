/*
 * Lays out and runs a companion figure and a word counter above the page, or a pill standing in
 * for both. Store, theme, idle and bubble signals, resizes and drags lead to refresh(), which
 * settles the scale and the tucked state, has buildRow() update the widgets, place() work out
 * their rectangles and showPlaces() apply them, and sets the opacity last. Mouse gestures come in
 * through the event filter and are held in startOrigin_, dragNow_ and liveScale_; while set, these
 * override the saved settings, and the release writes the result to the Store.
 */
#include "write/write_counter_dock.h"

#include "companion/companion.h"
#include "companion/companion_view.h"
#include "companion/pet_bus.h"
#include "companion/pet_canvas.h"
#include "platform/system_appearance.h"
#include "store/store.h"
#include "theme/kept_drop_shadow.h"
#include "theme/kept_fade.h"
#include "theme/soft_shadow.h"
#include "theme/theme_context.h"
#include "write/w_counter_card.h"
#include "write/w_dock_bubble.h"
#include "write/w_dock_button.h"
#include "write/w_dock_pill.h"
#include "write/w_skin.h"
#include "theme/spring.h"
#include "editor/write_controller.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace ink {

namespace {

// The row's spacing and the button sizes are points, multiplied by the dock's scale. sidePad and
// edgePad are used as they stand, so the margins to the page's edge stay the same at any scale.
constexpr qreal spacing = 8, sidePad = 16, edgePad = 14, tuckSide = 20, minSide = 24, minBelow = 30, gripSide = 20;
constexpr qreal scaleSpan = 320, zenOpacity = 0.85, idleCardOpacity = 0.35;
// Room around the dock's widgets for their shadows, in pixels.
constexpr int shadowRoom = 32;

void drawGrip(QPainter &p, const QSizeF &size)
{
    // Two strokes in a 14-point canvas inside 3 points of padding.
    const qreal w = size.width() - 6, h = size.height() - 6;
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(3, 3);
    p.setOpacity(0.6);
    p.setPen(QPen(ThemeContext::current().muted, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(w, 3), QPointF(3, h));
    p.drawLine(QPointF(w, 8), QPointF(8, h));
}

QRect pixels(const QRectF &r)
{
    // The size is rounded up from the size alone, not from the rounded edges, so a widget keeps
    // its pixel size while the dock is dragged across fractions of a pixel.
    return QRect(int(std::lround(r.x())), int(std::lround(r.y())), int(std::ceil(r.width())),
                 int(std::ceil(r.height())));
}

} // namespace

WriteCounterDock::WriteCounterDock(Store &store, bool compact, QWidget *parent)
    : QWidget(parent)
    , store_(store)
    , compact_(compact)
    , content_(new QWidget(this))
    , tuckFade_(new SpringValue(0.35, 0.85, this))
{
    // The spring starts at its end, so the first showing has no fade. It is connected only
    // afterwards, so this jump does not run applyOpacity().
    tuckFade_->jump(1);
    connect(tuckFade_, &SpringValue::changed, this, &WriteCounterDock::applyOpacity);
    setObjectName(QStringLiteral("counterDock"));
    setAttribute(Qt::WA_NoSystemBackground);
    content_->setObjectName(QStringLiteral("counterDockContent"));
    content_->setAttribute(Qt::WA_NoSystemBackground);
    card_ = new WCounterCard(content_);
    pill_ = new WDockPill(store_, content_);
    tuck_ = new WDockButton(QSizeF(tuckSide, tuckSide), WDockButton::roundFace(QStringLiteral("minus"), 9, QFont::Black),
                            content_);
    tuck_->setObjectName(QStringLiteral("counterTuck"));
    tuck_->setHelp(QStringLiteral("Tuck the companion and counter away"));
    tuck_->setAccessibleName(QStringLiteral("Tuck away companion and word counter"));
    tuck_->setProperty("focusRingRadius", int(tuckSide / 2));
    auto *tuckShadow = new SoftShadow(tuck_);
    tuckShadow->setColor(QColor::fromRgbF(0, 0, 0, 0.12f));
    tuckShadow->setBlurRadius(3);
    tuckShadow->setOffset(QPointF(0, 1));
    tuckShadow->setCornerRadius(tuckSide / 2);
    min_ = new WDockButton(QSizeF(minSide, minSide), {}, content_);
    min_->setObjectName(QStringLiteral("counterMinimise"));
    min_->setProperty("focusRingRadius", int(minSide / 2));
    grip_ = new WDockButton(QSizeF(gripSide, gripSide), &drawGrip, content_);
    grip_->setObjectName(QStringLiteral("counterGrip"));
    grip_->setHelp(QStringLiteral("Drag to resize"));
    grip_->setFocusPolicy(Qt::NoFocus);
    grip_->setCursor(Qt::SizeFDiagCursor);
    grip_->installEventFilter(this);
    bubble_ = new WDockBubble(content_);

    connect(pill_, &QAbstractButton::clicked, this, &WriteCounterDock::pillClicked);
    connect(tuck_, &QAbstractButton::clicked, this, &WriteCounterDock::tuckClicked);
    connect(min_, &QAbstractButton::clicked, this,
            [this] { saveCounter([](CounterSettings &c) { c.collapsed = !c.collapsed; }); });
    // A filter sees only the events sent to the object it is installed on, so the gear is named
    // beside its card. The grip has its own path in eventFilter(), and the companion is watched
    // when ensureCompanion() builds it.
    for (QWidget *widget : {content_, static_cast<QWidget *>(card_), static_cast<QWidget *>(card_->gear()),
                            static_cast<QWidget *>(pill_), static_cast<QWidget *>(tuck_), static_cast<QWidget *>(min_)})
        watch(widget);

    // Typing changes the counted figures alone, and the caret walking into
    // another scene at most the scene's own count: the row is built again
    // only when they moved.
    connect(&store_, &Store::libraryChanged, this, [this] {
        if (store_.typingNotice() || store_.sceneNotice())
            followMetric();
        else
            refresh();
    });
    connect(&store_, &Store::zenChanged, this, &WriteCounterDock::refresh);
    connect(&PetBus::shared(), &PetBus::bubbleChanged, this, &WriteCounterDock::refresh);
    connect(&WriteController::shared(), &WriteController::idleChanged, this, &WriteCounterDock::refresh);
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, &WriteCounterDock::refresh);
    // The caret's line keeps clear of the dock's own widgets, not of their shadows or the bubble.
    WriteController::shared().setDockCover(this, [this] {
        // cover_ is kept in this layer's coordinates and moved to the window's at each call, so it
        // stays right when the layer itself is moved.
        return isVisible() && content_->isVisible() ? cover_.translated(mapTo(window(), QPoint(0, 0))) : QRectF();
    });
    metricTimer_.setInterval(metricMs);
    connect(&metricTimer_, &QTimer::timeout, this, &WriteCounterDock::followMetric);
    refresh();
}

void WriteCounterDock::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    metricTimer_.start();
    refresh();
}

void WriteCounterDock::hideEvent(QHideEvent *event)
{
    metricTimer_.stop();
    QWidget::hideEvent(event);
}

QString WriteCounterDock::positionText(const QString &pos, const QString &editorMode)
{
    // Only the first letter changes: "bl" becomes "tl" and "br" becomes "tr", so the side is kept.
    if (editorMode == QLatin1String("typewriter") && pos.startsWith(QLatin1Char('b')))
        return QLatin1Char('t') + pos.mid(1);
    return pos;
}

Qt::Alignment WriteCounterDock::corner(const QString &position)
{
    if (position == QLatin1String("tl"))
        return Qt::AlignTop | Qt::AlignLeft;
    if (position == QLatin1String("tr"))
        return Qt::AlignTop | Qt::AlignRight;
    if (position == QLatin1String("bl"))
        return Qt::AlignBottom | Qt::AlignLeft;
    return Qt::AlignBottom | Qt::AlignRight;
}

bool WriteCounterDock::tuckedFlag(const CounterSettings &c)
{
    const auto found = c.extra.constFind(QStringLiteral("tucked"));
    if (found == c.extra.cend())
        return false;
    const bool *flag = found->boolValue();
    return flag && *flag;
}

bool WriteCounterDock::isSmall(const QSizeF &area)
{
    // One short side is enough: 1000 by 500 is small, while exactly 760 by 520 is not.
    return area.width() < smallWidth || area.height() < smallHeight;
}

QPointF WriteCounterDock::clampOrigin(const QPointF &wanted, const QSizeF &dock, const QSizeF &area)
{
    const qreal w = std::max<qreal>(dock.width(), 60);
    const qreal h = std::max<qreal>(dock.height(), 40);
    // The inner max keeps the upper bound from falling below 4, which std::clamp needs; a dock
    // larger than the area is pinned at 4. A 300 by 100 dock wanted at (900, 650) in a 1000 by 700
    // area lands at (696, 596).
    return {std::clamp<qreal>(wanted.x(), 4, std::max<qreal>(4, area.width() - w - 4)),
            std::clamp<qreal>(wanted.y(), 4, std::max<qreal>(4, area.height() - h - 4))};
}

qreal WriteCounterDock::gripScale(qreal start, const QPointF &drag)
{
    // Moving right and moving down add up, and 320 pixels of the two together double the starting
    // scale. From 1, a drag of (80, 80) gives 1 + 160 / 320 = 1.5; a drag of (80, -80) changes
    // nothing.
    return std::clamp(start * (1 + (drag.x() + drag.y()) / scaleSpan), minScale, maxScale);
}

qreal WriteCounterDock::shownScale(double stored)
{
    // Written as a negation so that NaN, which fails every comparison, hides the dock as well. A
    // small positive value such as 0.2 is drawn at 0.55.
    if (!(stored > 0))
        return 0;
    return std::clamp<qreal>(stored, minScale, maxScale);
}

qreal WriteCounterDock::shownOpacity(double stored)
{
    // NaN would pass through std::clamp unchanged, so values that are not finite are caught first
    // and drawn opaque.
    return std::isfinite(stored) ? std::clamp<qreal>(stored, 0.3, 1) : 1;
}

QString WriteCounterDock::companionHelp() const
{
    return Companion::displayName(store_.settings()) + QStringLiteral(": click for inspiration");
}

bool WriteCounterDock::floating() const
{
    // A docked dock counts as floating from the moment its drag begins, before the free flag is
    // saved on release.
    return store_.settings().counter.free || startOrigin_.has_value();
}

void WriteCounterDock::watch(QWidget *widget)
{
    widget->installEventFilter(this);
}

void WriteCounterDock::ensureCompanion(int side)
{
    // The view takes its size at construction, so another side in pixels means another view.
    // Pointers got from companion() are good only until then, and companion() is null while the
    // dock has never been laid out untucked.
    if (companion_ && companion_->options().size == side)
        return;
    delete companion_;
    CompanionView::Options options;
    options.size = side;
    options.pokable = true;
    companion_ = new CompanionView(options, content_);
    companion_->setStore(&store_);
    auto *shadow = new KeptDropShadow(companion_);
    // The view shows its canvas's picture alone (it has no bubble).
    shadow->setPicture([canvas = companion_->canvas()] { return canvas->picture(); });
    // A shadow for each picture the canvas keeps: each reaches past its
    // picture on every side, half as large again.
    shadow->setKeptBytes(2 * PetCanvas::keptBytes);
    shadow->setColor(QColor::fromRgbF(0, 0, 0, 0.18f));
    shadow->setBlurRadius(10 * scale_);
    shadow->setOffset(0, 6 * scale_);
    companion_->setGraphicsEffect(shadow);
    // Its idle frames come up to ten times a second over a page that stands still.
    shadow->keepBackdropOf(companion_);
    PetCanvas *canvas = companion_->canvas();
    canvas->setPresent([shadow, canvas] { return shadow->showPicture(canvas->pos()); });
    // The filter went with the old view, so each new one has to be watched again to be draggable
    // and show its help.
    watch(companion_);
}

void WriteCounterDock::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSizeF area = size();
    if (area != areaSize_) {
        areaSize_ = area;
        // Once the page has been large, an opening by hand in the small window is forgotten, and
        // the next shrinking tucks the dock again.
        if (!isSmall(area))
            openInSmallWindow_ = false;
    }
    refresh();
}

WriteCounterDock::Counted WriteCounterDock::counted()
{
    return {store_.writeCounterMetric(), store_.wpm(), store_.globalStreak()};
}

void WriteCounterDock::followMetric()
{
    if (counted() != shown_)
        refresh();
}

void WriteCounterDock::refresh()
{
    // Noted before the early return below, so a dock hidden by its scale does not lay itself out
    // again at each tick for figures it has already seen.
    shown_ = counted();
    const Settings &settings = store_.settings();
    const CounterSettings &c = settings.counter;
    // During a grip drag the live scale wins over the saved one, which stays untouched until the
    // release.
    scale_ = liveScale_.value_or(shownScale(c.scale));
    // The mask of the last layout stays on the layer, so hiding the content is not enough: the
    // layer must also let the mouse through.
    if (scale_ <= 0) {
        content_->hide();
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
        return;
    }
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    content_->show();
    const bool isFloating = floating();
    const QString pos = positionText(c.pos, settings.editorMode);
    const bool wasTucked = tucked_;
    // Two causes tuck the dock: the saved flag, or a small page that the user has not opened by
    // hand. The hand opening does not override the saved flag.
    tucked_ = tuckedFlag(c) || (isSmall(size()) && !openInSmallWindow_);
    if (tucked_ != wasTucked && isVisible() && !SystemAppearance::shared().reduceMotion()) {
        // The pill and the full dock trade places on a spring. Its start is
        // shown once the new row is placed, below: shown from here, it put
        // the row being left on the window, for the paint of the new one to
        // cover at once.
        const QSignalBlocker placedFirst(tuckFade_);
        tuckFade_->jump(0);
        tuckFade_->setTarget(1);
    }
    // A floating dock is laid out as if at the top left, whichever corner it came from: the
    // companion ends the row, and the bubble goes below.
    const bool right = !isFloating && pos.endsWith(QLatin1Char('r'));
    const bool top = isFloating || pos.startsWith(QLatin1Char('t'));
    showPlaces(place(buildRow(c, right), right, top,
                     isFloating ? std::nullopt : std::optional<Qt::Alignment>(corner(pos))));
    // A picture held by the fade would still show the row as it was before this layout.
    if (auto *fade = qobject_cast<KeptFade *>(content_->graphicsEffect()))
        fade->dropPicture();
    // Comes after the placing, so a tuck that has just begun shows its new row from opacity 0. It
    // also takes up a change of focus mode, which does not move the spring.
    applyOpacity();
}

QList<WriteCounterDock::Slot> WriteCounterDock::buildRow(const CounterSettings &c, bool right)
{
    const qreal s = scale_;
    // The pill is a row of its own. Returning here leaves the companion and the card as they were,
    // and showPlaces() hides them because they have no place.
    if (tucked_) {
        pill_->set(store_.writeCounterMetric(), c.show, Companion::displayName(store_.settings()), s);
        return {{pill_, pill_->points(), {}}};
    }
    // A collapsed counter loses its card but keeps the button, which is the way to bring it back.
    // The compact dock has neither.
    const bool showCard = c.show && !compact_ && !c.collapsed;
    const bool showMin = c.show && !compact_;
    const qreal side = compact_ ? 60 : 86;
    ensureCompanion(std::max(1, int(std::lround(side * s))));
    // A small change of scale can leave the rounded side, and so the view, as it was: 86 points
    // give 86 pixels at both 1 and 1.004. The shadow is therefore set here too.
    if (auto *shadow = qobject_cast<KeptDropShadow *>(companion_->graphicsEffect())) {
        shadow->setBlurRadius(10 * s);
        shadow->setOffset(0, 6 * s);
    }
    if (showCard) {
        const bool faded = store_.zen() && WriteController::shared().idle();
        card_->set(store_.writeCounterMetric(), c, WSkin::of(c.skin, ThemeContext::current()), store_.wpm(),
                   store_.globalStreak());
        card_->setScale(s);
        // The idle factor comes after the clamp, so it may go below the 0.3 floor: a saved 0.8
        // becomes 0.8 * 0.35 = 0.28. The whole layer's focus mode opacity then applies on top.
        card_->setOpacity(shownOpacity(c.opacity) * (faded ? idleCardOpacity : 1));
    }
    if (showMin) {
        // Drawn again only when it turns: the figures move with every key.
        const bool pointsRight = right != c.collapsed;
        // The optional is empty at first and so differs from either direction, which gets the
        // first chevron drawn. With the card open the chevron points to the dock's own side of the
        // page; collapsed, it points inwards.
        if (std::exchange(minPointsRight_, pointsRight) != pointsRight)
            min_->setDraw(WDockButton::roundFace(pointsRight ? QStringLiteral("chevron.right")
                                                             : QStringLiteral("chevron.left"),
                                                 10, QFont::Bold));
        min_->setHelp(c.collapsed ? QStringLiteral("Show the counter") : QStringLiteral("Hide the counter"));
        min_->setScale(s);
    }
    QList<Slot> row;
    // The slot is 54 points high for a 24-point button, which stands at its top. In a bottom dock
    // 86 points high the slot starts at 32, so the button has 30 free points under it.
    if (showMin)
        row.append({min_, QSizeF(minSide, minSide + minBelow), {}});
    // The card's widget reaches a margin beyond the card itself; the offset moves it back so that
    // the row is spaced by the card, not by its margin.
    if (showCard)
        row.append({card_, card_->cardSize(), QPointF(-WCounterCard::margin, -WCounterCard::margin)});
    row.append({companion_, QSizeF(side, side), {}});
    // At the right the companion leads: the row reads the other way round.
    if (right)
        std::reverse(row.begin(), row.end());
    return row;
}

WriteCounterDock::Places WriteCounterDock::place(const QList<Slot> &row, bool right, bool top,
                                                 std::optional<Qt::Alignment> docked)
{
    const CounterSettings &c = store_.settings().counter;
    const QSizeF area = size();
    const qreal s = scale_;
    qreal rowWidth = 0, rowHeight = 0;
    for (const Slot &slot : row) {
        // Spacing is added from the second item on. A collapsed counter on the full dock gives 24
        // + 8 + 86 = 118 points by 86.
        rowWidth += slot.size.width() + (rowWidth > 0 ? spacing : 0);
        rowHeight = std::max(rowHeight, slot.size.height());
    }
    const QSizeF frame(rowWidth * s, rowHeight * s);
    QPointF origin;
    if (!docked) {
        // A drag adds to the origin held at its start; otherwise the saved fractions are taken of
        // the present area. The clamped result is not saved here, so a dock pushed in by a small
        // window goes back when the window grows.
        const QPointF wanted = startOrigin_ ? *startOrigin_ + dragNow_ : QPointF(c.fx * area.width(), c.fy * area.height());
        origin = clampOrigin(wanted, frame, area);
    } else {
        // The margins go on the side and the edge the flags name; the corner
        // decides where the padded dock lies. Both agree for the four corners.
        const qreal leading = right ? 0 : sidePad, trailing = right ? sidePad : 0;
        const qreal above = top ? edgePad : 0, below = top ? 0 : edgePad;
        // At the bottom right of a 1000 by 700 area, a frame of 118 by 86 starts at x = 1000 - 16
        // - 118 = 866 and y = 700 - 14 - 86 = 600.
        origin = QPointF(*docked & Qt::AlignRight ? area.width() - trailing - frame.width() : leading,
                         *docked & Qt::AlignTop ? above : area.height() - below - frame.height());
    }
    // Holds the row alone, without bubble, tuck button or shadows. handleMove() starts a drag from
    // it and clamps with its size.
    dockFrame_ = QRectF(origin, frame);

    Places places;
    // Only the position is scaled here. The widgets' sizes are in pixels already, having been
    // given the scale beforehand, so multiplying them again would scale them twice.
    const auto at = [&](const QPointF &points, const QSize &pixelSize) {
        return QRectF(origin + points * s, QSizeF(pixelSize));
    };
    qreal x = 0;
    for (const Slot &slot : row) {
        // Items of different heights line up along the page edge the dock belongs to: their tops
        // at the top, their bottoms at the bottom.
        const qreal y = top ? 0 : rowHeight - slot.size.height();
        const QSize widgetSize = slot.widget == companion_ ? slot.widget->size() : slot.widget->sizeHint();
        places.append({slot.widget, at(QPointF(x, y) + slot.offset, widgetSize)});
        if (slot.widget == card_) {
            grip_->setScale(s);
            const QPointF corner = QPointF(x, y) + QPointF(slot.size.width(), slot.size.height());
            places.append({grip_, at(corner - QPointF(gripSide, gripSide), grip_->sizeHint())});
        }
        x += slot.size.width() + spacing;
    }
    if (tucked_)
        return places;
    const std::optional<QString> said = PetBus::shared().bubble();
    if (said && !said->isEmpty()) {
        bubble_->set(*said, right, s);
        const QSizeF b = bubble_->bubbleSize();
        // The bubble lies on the side of the row facing the page's middle, 4 points off. Its
        // shadow room is then taken from the corner, so the gap is measured to the bubble and not
        // to its larger widget.
        const QPointF corner(right ? rowWidth - b.width() : 0, top ? rowHeight + 4 : -4 - b.height());
        places.append({bubble_, at(corner - QPointF(WDockBubble::shadowRoom, WDockBubble::shadowRoom),
                                   bubble_->sizeHint())});
    }
    tuck_->setScale(s);
    // The button hangs 6 points out of the row's corner at the companion's end, on the side away
    // from the page edge. For a row of 118 by 86 at the bottom left that is (104, -6), at the top
    // right (-6, 72).
    const QPointF corner(right ? -6 : rowWidth - tuckSide + 6, top ? rowHeight - tuckSide + 6 : -6);
    places.append({tuck_, at(corner, tuck_->sizeHint())});
    return places;
}

void WriteCounterDock::showPlaces(const Places &places)
{
    QRectF bounds;
    for (const auto &[widget, rect] : places)
        bounds = bounds.united(rect);
    const QRect box = pixels(bounds).adjusted(-shadowRoom, -shadowRoom, shadowRoom, shadowRoom);
    content_->setGeometry(box);
    // Visibility is decided here alone for the content's direct children: whatever has no place is
    // hidden, which is how pill and full dock change over. Deeper widgets, like those inside the
    // card, follow their parent.
    for (QWidget *widget : content_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // A shadow has no entry of its own in the places, so without this it would be hidden.
        if (qobject_cast<SoftShadow *>(widget))
            continue;
        const auto placed = std::find_if(places.cbegin(), places.cend(),
                                         [widget](const auto &place) { return place.first == widget; });
        widget->setVisible(placed != places.cend());
        if (placed != places.cend())
            widget->setGeometry(pixels(placed->second.translated(-box.topLeft())));
    }
    cover_ = {};
    for (const auto &[widget, rect] : places)
        if (widget != bubble_)
            cover_ = cover_.united(rect);
    // Only the dock's widgets and their shadows take the page's clicks.
    QRegion taken;
    for (const auto &[widget, rect] : places) {
        // A mask cuts off painting as well as clicks, so each room also limits how much of that
        // widget's shadow is seen.
        const int room = widget == card_ ? 24 : widget == pill_ ? 12 : widget == companion_ ? 14 : 6;
        taken += pixels(rect).adjusted(-room, -room, room, room);
    }
    setMask(taken);
}

void WriteCounterDock::applyOpacity()
{
    // The fade shows the spring up to its end, not its swing past it and
    // back: from there on each frame would show the same dock, so the spring
    // rests where it first gets there (and this runs again, at rest).
    if (tuckFade_->moving() && tuckFade_->value() >= 1) {
        tuckFade_->jump(1);
        return;
    }
    // The spring can swing beyond its ends, so it is clamped. In focus mode, halfway through a
    // tuck, this gives 0.85 * 0.5 = 0.425.
    const qreal opacity = (store_.zen() ? zenOpacity : 1) * std::clamp(tuckFade_->value(), 0.0, 1.0);
    auto *fade = qobject_cast<KeptFade *>(content_->graphicsEffect());
    if (opacity >= 1) {
        if (fade)
            fade->finish();
        return;
    }
    // The widget owns the effect once it is set, so it is looked up each time and not kept in a
    // field.
    if (!fade) {
        fade = new KeptFade(content_);
        content_->setGraphicsEffect(fade);
    }
    // The pill and the full dock trading places fade in as one picture; in
    // focus mode the dock stays faded, its companion moving.
    fade->setKeeping(tuckFade_->value() < 1);
    fade->fadeTo(opacity);
}

void WriteCounterDock::saveCounter(const std::function<void(CounterSettings &)> &change)
{
    // Changes a copy of the settings as they stand now and hands back the whole, so the other
    // settings keep their values.
    Settings settings = store_.settings();
    change(settings.counter);
    store_.setSettings(settings);
}

void WriteCounterDock::pillClicked()
{
    if (!isSmall(size()) || tuckedFlag(store_.settings().counter)) {
        saveCounter([](CounterSettings &c) { c.extra.insert(QStringLiteral("tucked"), JSONValue(false)); });
        return;
    }
    // Here the page's size alone tucked the dock, so the opening is remembered in this object and
    // nothing is saved.
    openInSmallWindow_ = true;
    refresh();
}

void WriteCounterDock::tuckClicked()
{
    // In a small window only the opening by hand is taken back. With no flag saved, the full dock
    // returns once the page is large again.
    if (!isSmall(size())) {
        saveCounter([](CounterSettings &c) { c.extra.insert(QStringLiteral("tucked"), JSONValue(true)); });
        return;
    }
    openInSmallWindow_ = false;
    refresh();
}

bool WriteCounterDock::eventFilter(QObject *watched, QEvent *event)
{
    // The grip is settled before handleMove(), so a resize never starts a move of the dock.
    if (watched == grip_)
        return handleGrip(event) || QWidget::eventFilter(watched, event);
    if (watched == companion_ && event->type() == QEvent::ToolTip) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), companionHelp(), companion_);
        return true;
    }
    if (handleMove(event))
        return true;
    // handleMove() lets presses through, so the button still gets its press while being remembered
    // for the case that a move follows.
    if (event->type() == QEvent::MouseButtonPress)
        pressedOn_ = qobject_cast<QWidget *>(watched);
    return QWidget::eventFilter(watched, event);
}

bool WriteCounterDock::handleMove(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            pressAt_ = mouse->globalPosition();
        return false;
    }
    case QEvent::MouseMove: {
        if (!pressAt_)
            return false;
        const QPointF delta = static_cast<QMouseEvent *>(event)->globalPosition() - *pressAt_;
        // Below 5 pixels the gesture stays a click: (3, 3) is about 4.2 and is let through, (4, 4)
        // is about 5.7 and starts the move. Once started, the move follows the pointer back inside
        // that distance too.
        if (!startOrigin_ && std::hypot(delta.x(), delta.y()) < moveThreshold)
            return false;
        // Taken once, as refresh() keeps changing dockFrame_ during the drag. Global positions are
        // used because the widget under the pointer moves along.
        if (!startOrigin_)
            startOrigin_ = dockFrame_.topLeft();
        dragNow_ = delta;
        refresh();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        pressAt_.reset();
        // Without a move the release goes on to the widget, which makes an ordinary click of it.
        if (!startOrigin_)
            return false;
        // The same clamp as in place(), so the spot saved is the spot last shown.
        const QPointF end = clampOrigin(*startOrigin_ + dragNow_, dockFrame_.size(), areaSize_);
        startOrigin_.reset();
        dragNow_ = {};
        // The release is swallowed, so the button would stay pressed; setDown(false) lifts it
        // without a click.
        if (auto *button = qobject_cast<QAbstractButton *>(pressedOn_.data()))
            button->setDown(false);
        const QSizeF area = areaSize_;
        saveCounter([&](CounterSettings &c) {
            c.free = true;
            // Stored as a share of the area, so the place follows the window's size: 650 of 1000
            // is saved as 0.65. An area without width has no share to take, and 0.7 stands in.
            c.fx = area.width() > 0 ? end.x() / area.width() : 0.7;
            c.fy = area.height() > 0 ? end.y() / area.height() : 0.7;
        });
        refresh();
        return true;
    }
    default:
        return false;
    }
}

bool WriteCounterDock::handleGrip(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        gripFrom_ = static_cast<QMouseEvent *>(event)->globalPosition();
        return true;
    case QEvent::MouseMove: {
        if (!gripFrom_)
            return false;
        // Read at the first move only. Later moves are measured from the press against this one
        // scale, so the steps do not multiply up.
        if (!liveScale_)
            scaleStart_ = store_.settings().counter.scale;
        liveScale_ = gripScale(scaleStart_, static_cast<QMouseEvent *>(event)->globalPosition() - *gripFrom_);
        refresh();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        gripFrom_.reset();
        // A press without a move leaves the saved scale alone. The live scale is dropped only
        // after the save, so a layout run during it keeps the size.
        if (liveScale_) {
            const qreal chosen = *liveScale_;
            saveCounter([chosen](CounterSettings &c) { c.scale = chosen; });
        }
        liveScale_.reset();
        refresh();
        return true;
    }
    default:
        return false;
    }
}

} // namespace ink
