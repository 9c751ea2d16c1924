/*
 * Paints the paper, the carriage and the strike over the backdrop, and asks for repaints only
 * where the picture differs from the screen. follow() turns changes of the machine into motions
 * and hands the frame clock a callback. shownAt() gathers where everything stands at one moment,
 * changed() compares two such snapshots, and paintEvent() draws from one. With a lever, the
 * carriage slides to keep the struck column in the middle; on electric models the carriage stays
 * put and the printing point travels. A click on the lever runs the return callback.
 */
#include "typewriter/kr_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

#include "store/store.h"
#include "theme/theme_context.h"
#include "typewriter/kr_frame_clock.h"
#include "typewriter/kr_info_line.h"
#include "typewriter/kr_model.h"
#include "typewriter/typewriter_surface.h"

namespace ink {

KRWindow::KRWindow(TypewriterSurface &surface, std::function<void()> onReturn, QWidget *parent)
    : QWidget(parent), surface_(surface), onReturn_(std::move(onReturn))
{
    setObjectName(QStringLiteral("krWindow"));
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent() has to fill every pixel of its region
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const KRMachine &m = surface.machine();
    // The window starts from the machine's present state: a stage opened in the middle of a line
    // shows the carriage there at once, without a slide or a dropping glyph.
    seenCol_ = m.col();
    col_.jumpTo(m.col());
    seenFresh_ = m.fresh();
    connect(&surface.machine(), &KRMachine::changed, this, &KRWindow::follow);
}

void KRWindow::setMetrics(const KRStageMetrics &metrics)
{
    // The key cap's size may change without a repaint, as nothing here draws with it. The number
    // of columns shows in paperWidth, and the line pitch does not depend on the stage's size.
    if (metrics.fontSize == metrics_.fontSize && metrics.cw == metrics_.cw && metrics.paperWidth == metrics_.paperWidth)
        return;
    metrics_ = metrics;
    update();
}

void KRWindow::setBackdrop(const QPixmap &backdrop)
{
    // Equal cache keys mean equal contents, so no pixels have to be compared.
    if (backdrop.cacheKey() == backdrop_.cacheKey())
        return;
    backdrop_ = backdrop;
    update();
}

bool KRWindow::electric() const
{
    return KRModel::get(surface_.store().settings().kr.model).electric;
}

bool KRWindow::upright() const
{
    return KRModel::get(surface_.store().settings().kr.model).body == QLatin1String("upright");
}

void KRWindow::follow()
{
    const KRMachine &m = surface_.machine();
    const double now = KRFrameClock::now();
    // A motion starts only when its value has changed; starting it at every signal would set a
    // running slide back to the beginning of its curve.
    if (m.col() != seenCol_) {
        seenCol_ = m.col();
        col_.moveTo(m.col(), m.colMotion(), now);
    }
    if (m.paperShift() != seenShift_) {
        seenShift_ = m.paperShift();
        paperShift_.moveTo(m.paperShift(), m.paperShiftMotion(), now);
    }
    if (m.fresh() != seenFresh_) {
        seenFresh_ = m.fresh();
        // moveTo() starts from the value shown, which is 1 after an earlier drop. Without this
        // jump the next glyph would not move.
        drop_.jumpTo(0);
        drop_.moveTo(1, KRMotion::curve(0, 0, 0.58, 1, 0.18), now);
    }
    strike_.follow(m, now);
    carriage_.follow(m.lever(), now);
    KRFrameClock::shared().runShowing(this, [this] {
        const double at = KRFrameClock::now();
        // Repainting comes before the question whether anything still moves, so that the resting
        // picture is asked for too.
        repaintChanged(at);
        return moving(at);
    });
}

KRWindow::Shown KRWindow::shownAt(double now) const
{
    // At a ratio of 2, 10.3 becomes round(20.6) / 2 = 10.5, a whole device pixel.
    const qreal dpr = devicePixelRatioF();
    // The pictures go down on whole device pixels, where they copy straight.
    const auto pixel = [dpr](double v) { return std::round(v * dpr) / dpr; };
    const double h = height();
    Shown shown;
    shown.cx = pixel(carriageX(now));
    shown.paper = paper();
    const KRPaper &sheet = shown.paper;
    // The sheet begins 90 right of the carriage's origin, and its foot stands 26 above the
    // window's bottom, moved by the paper's shift.
    shown.corner = QPointF(shown.cx + 90, pixel(h + paperShift_.value(now) - 26 - sheet.height()));
    const double margin = KRPaperPainter::shadowMargin;
    const QRectF onSheet(shown.corner, QSizeF(sheet.paperWidth, sheet.height()));
    const QRectF platen(shown.cx - KRCarriage::bodyLeft, h - KRCarriage::bodyTop,
                        KRCarriage::bodyLeft + sheet.paperWidth + KRCarriage::bodyRight, KRCarriage::bodyTop);
    shown.carriage =
        QRegion(onSheet.adjusted(-margin, -margin, margin, margin).toAlignedRect()) + platen.toAlignedRect();
    // The glyph dropping in starts above its line and larger.
    const double last = double(sheet.lines.size()) - 1;
    // From half a line above the last line to half a line below it. With five lines, `last` is 4
    // and the strip runs from 3.5 to 5.5 line heights.
    shown.line = QRectF(onSheet.left(), onSheet.top() + sheet.top() + sheet.lh * (last - 0.5), sheet.paperWidth,
                        2 * sheet.lh)
                     .toAlignedRect();
    shown.drop = drop_.value(now);
    if (!electric()) {
        shown.leverFrame = leverFrame(now);
        shown.leverAngle = carriage_.leverAngle(now);
        // The lever's picture reaches past its frame by its shadow.
        const QRect turned = carriage_.leverShape(shown.leverFrame, now).boundingRect().toAlignedRect();
        shown.lever = turned.adjusted(-6, -6, 6, 6);
    }
    const QString &mech = KRModel::get(surface_.store().settings().kr.model).mech;
    shown.strikeAt = QPointF(strikeX(now), h);
    shown.strike = strike_.area(shown.strikeAt, mech, now);
    shown.strikePose = strike_.pose(now);
    return shown;
}

QRegion KRWindow::changed(const Shown &was, const Shown &now)
{
    // Each changed piece adds its old place, to be wiped, and its new one, to be drawn. When the
    // carriage and the sheet's still part are the same, typing costs only the strip round the last
    // line.
    QRegion area;
    if (was.carriage != now.carriage || !(was.paper.still() == now.paper.still()))
        area += was.carriage + now.carriage;
    else if (was.paper.lines != now.paper.lines || was.paper.fresh != now.paper.fresh || was.drop != now.drop)
        area += QRegion(was.line) + now.line;
    if (was.leverFrame != now.leverFrame || was.leverAngle != now.leverAngle)
        area += QRegion(was.lever) + now.lever;
    if (was.strikeAt != now.strikeAt || !(was.strikePose == now.strikePose))
        area += QRegion(was.strike) + now.strike;
    return area;
}

void KRWindow::repaintChanged(double now)
{
    const Shown shown = shownAt(now);
    // Paints may cover just a part of the window, so different parts can show different moments.
    // The new picture is compared with each of them; once the differences are asked for, this one
    // snapshot stands for them all.
    QRegion area;
    for (const Shown &was : std::as_const(onScreen_))
        area += changed(was, shown);
    // The sheet's places and the platen's as they are: one rect round them
    // would take in the backdrop beside the sheet, above the wider platen,
    // which shows the same at every frame. The paint goes rect by rect.
    update(area);
    onScreen_ = {shown};
}

bool KRWindow::moving(double now) const
{
    return col_.moving(now) || paperShift_.moving(now) || drop_.moving(now) || strike_.moving(now)
           || carriage_.moving(now);
}

KRPaper KRWindow::paper() const
{
    const KRMachine &m = surface_.machine();
    const KRSettings &kr = surface_.store().settings().kr;
    KRPaper paper;
    // Three lines more than fit are kept. At a height of 300 and a pitch of 34 that is 9 + 3 = 12,
    // so of 100 lines the sheet starts at index 88. A shorter text starts at 0 and shows its
    // heading.
    const int visible = int(std::ceil(height() / metrics_.lineHeight)) + 3;
    paper.firstIndex = int(std::max<qsizetype>(0, m.lines().size() - visible));
    paper.lines = m.lines().mid(paper.firstIndex);
    paper.showHead = paper.firstIndex == 0;
    // Once the first line has scrolled away the heading is not on the sheet:
    // the scene is not looked up again at every frame.
    if (const Project *project = paper.showHead ? surface_.project() : nullptr) {
        if (const std::optional<Scene> scene = surface_.scene()) {
            const KRSheetHeading heading = KRSheetHeading::of(*project, *scene);
            paper.head1 = heading.chapter;
            paper.head2 = heading.scene;
        }
    }
    paper.font = kr.font;
    paper.fontSize = metrics_.fontSize;
    paper.cw = metrics_.cw;
    paper.lh = metrics_.lineHeight;
    paper.paperWidth = metrics_.paperWidth;
    paper.paper = kr.paper;
    paper.ink = KRPaper::inkOf(kr.ribbon);
    paper.fresh = m.fresh();
    return paper;
}

double KRWindow::carriageX(double now) const
{
    const double w = width();
    // The sheet is centred whatever the column: for 800 wide and paper of 696 the carriage stands
    // at 400 - 438 = -38.
    if (electric())
        return std::round(w / 2 - (metrics_.paperWidth / 2 + 90));
    // The middle of the current column on the sheet, past its margin of 48. With a character 10
    // wide, column 5 gives 48 + 50 + 5 = 103, and the carriage stands at 400 - 193 = 207 in a
    // window 800 wide.
    const double tx = 48 + col_.value(now) * metrics_.cw + metrics_.cw / 2;
    return w / 2 - (tx + 90);
}

double KRWindow::strikeX(double now) const
{
    if (!electric())
        return width() / 2.0;
    // The same column measured in the window: with the carriage at -38, column 5 is struck at 103
    // - 38 + 90 = 155.
    const double tx = 48 + col_.value(now) * metrics_.cw + metrics_.cw / 2;
    return tx + carriageX(now) + 90;
}

QRectF KRWindow::leverFrame(double now) const
{
    const double length = KRCarriage::leverLength(upright());
    const double x = carriageX(now) + (upright() ? -30 : -14);
    return QRectF(x, height() - 64 - 26, length, 26);
}

KRFramesKey::Value KRWindow::frames() const
{
    const double now = KRFrameClock::now();
    // The box round the lever as it is turned now, not its resting frame.
    const QRectF turned = carriage_.leverShape(leverFrame(now), now).boundingRect();
    return KRFramesKey::report(QStringLiteral("lever"), turned, !electric());
}

void KRWindow::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // Until setMetrics() has given the paper a width there is no sheet to lay out, only the
    // backdrop.
    if (metrics_.paperWidth <= 0) {
        paintBackdrop(p, rect());
        return;
    }
    const double now = KRFrameClock::now();
    const qreal dpr = devicePixelRatioF();
    const double h = height();
    const Shown shown = shownAt(now);
    // Noted even when this paint covers a part only, so that repaintChanged() knows what may be on
    // screen.
    if (onScreen_.isEmpty() || !(onScreen_.last() == shown))
        onScreen_.append(shown);
    const KRPaper &sheet = shown.paper;
    // The backdrop is copied only where the sheet leaves it to be seen.
    const QRectF sheetArea = KRPaperPainter::covered(sheet, dpr).translated(shown.corner);
    // Rounded inwards, since a pixel the sheet covers only partly still needs the backdrop beneath
    // it. QRect's corners are inclusive, hence the -1: from 10.2 to 50.7 the pixels 11 to 49 are
    // left out.
    const QRect hidden(QPoint(int(std::ceil(sheetArea.left())), int(std::ceil(sheetArea.top()))),
                       QPoint(int(std::floor(sheetArea.right())) - 1, int(std::floor(sheetArea.bottom())) - 1));
    // The platen, painted over the sheet, hides its foot.
    const QPointF carriageCorner(shown.cx - KRCarriage::bodyLeft, h - KRCarriage::bodyTop);
    const QRectF platen = QRectF(carriage_.bodyCovered(metrics_.paperWidth, upright(), dpr)).translated(carriageCorner);
    p.setRenderHint(QPainter::Antialiasing);
    // Rect by rect: within a plain clip rect the pictures copy straight. Each
    // piece is drawn only where it reaches into the rect.
    for (const QRect &area : event->region()) {
        p.setClipRect(area);
        for (const QRect &seen : QRegion(area) - hidden)
            paintBackdrop(p, seen);
        if (shown.carriage.intersects(area)) {
            // The sheet is painted from its own corner, so the rect and the platen are moved into
            // the same coordinates. The platen's picture follows after the restore, in the
            // window's coordinates and over the sheet; the lever and the strike go on top.
            p.save();
            p.translate(shown.corner);
            painter_.paint(p, sheet, shown.drop, dpr, QRectF(area).translated(-shown.corner),
                           platen.translated(-shown.corner));
            p.restore();
            KRSprite::drawPart(p, carriageCorner, carriage_.body(metrics_.paperWidth, upright(), dpr), area);
        }
        if (shown.lever.intersects(area))
            carriage_.paintLever(p, shown.leverFrame, now);
        if (shown.strike.intersects(area)) {
            const KRModel &model = KRModel::get(surface_.store().settings().kr.model);
            strike_.paint(p, shown.strikeAt, model.mech, sheet.ink, now);
        }
    }
}

void KRWindow::paintBackdrop(QPainter &p, const QRect &area) const
{
    // The plain theme colour stands in, as the window must not leave pixels unpainted.
    if (backdrop_.isNull()) {
        p.fillRect(area, ThemeContext::current().bg);
        return;
    }
    const qreal dpr = backdrop_.devicePixelRatio();
    // The source is in the pixmap's pixels: at ratio 2, a 30 by 40 area at (10, 20) is read as 60
    // by 80 at (20, 40).
    p.drawPixmap(QRectF(area), backdrop_, QRectF(QPointF(area.topLeft()) * dpr, QSizeF(area.size()) * dpr));
}

bool KRWindow::overLever(QPointF at) const
{
    const double now = KRFrameClock::now();
    // Tests the turned outline itself, so the empty corners of its box do not count as the lever.
    return !electric() && carriage_.leverShape(leverFrame(now), now).containsPoint(at, Qt::OddEvenFill);
}

void KRWindow::mousePressEvent(QMouseEvent *event)
{
    // Without a callback the lever takes no click, and the press is passed on like one beside it.
    if (event->button() == Qt::LeftButton && overLever(event->position()) && onReturn_) {
        onReturn_();
        event->accept();
        return;
    }
    // Anywhere else the click belongs to the stage, which gives the keys the focus.
    event->ignore();
}

void KRWindow::mouseMoveEvent(QMouseEvent *event)
{
    // Mouse tracking, set in the constructor, brings these events with no button held too.
    setCursor(overLever(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

bool KRWindow::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (overLever(help->pos()))
            QToolTip::showText(help->globalPos(), QStringLiteral("Carriage return (Return key)"), this);
        else
            QToolTip::hideText();
        // Answered in both cases: the tip belongs to the lever alone, and moving off it hides the
        // text.
        return true;
    }
    return QWidget::event(event);
}

}  // namespace ink
