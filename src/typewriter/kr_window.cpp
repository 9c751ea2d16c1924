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
    setAttribute(Qt::WA_OpaquePaintEvent);
    const KRMachine &m = surface.machine();
    seenCol_ = m.col();
    col_.jumpTo(m.col());
    seenFresh_ = m.fresh();
    connect(&surface.machine(), &KRMachine::changed, this, &KRWindow::follow);
}

void KRWindow::setMetrics(const KRStageMetrics &metrics)
{
    if (metrics.fontSize == metrics_.fontSize && metrics.cw == metrics_.cw && metrics.paperWidth == metrics_.paperWidth)
        return;
    metrics_ = metrics;
    update();
}

void KRWindow::setBackdrop(const QPixmap &backdrop)
{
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
        drop_.jumpTo(0);
        drop_.moveTo(1, KRMotion::curve(0, 0, 0.58, 1, 0.18), now);
    }
    strike_.follow(m, now);
    carriage_.follow(m.lever(), now);
    KRFrameClock::shared().runShowing(this, [this] {
        update();
        return moving(KRFrameClock::now());
    });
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
    if (electric())
        return std::round(w / 2 - (metrics_.paperWidth / 2 + 90));
    const double tx = 48 + col_.value(now) * metrics_.cw + metrics_.cw / 2;
    return w / 2 - (tx + 90);
}

double KRWindow::strikeX(double now) const
{
    if (!electric())
        return width() / 2.0;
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
    const QRectF turned = carriage_.leverShape(leverFrame(now), now).boundingRect();
    return KRFramesKey::report(QStringLiteral("lever"), turned, !electric());
}

void KRWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (metrics_.paperWidth <= 0) {
        paintBackdrop(p, rect());
        return;
    }
    const double now = KRFrameClock::now();
    const qreal dpr = devicePixelRatioF();
    // The pictures go down on whole device pixels, where they copy straight.
    const auto pixel = [dpr](double v) { return std::round(v * dpr) / dpr; };
    const double h = height();
    const double cx = pixel(carriageX(now));
    const KRPaper sheet = paper();
    const QPointF corner(cx + 90, pixel(h + paperShift_.value(now) - 26 - sheet.height()));
    // The backdrop is copied only where the sheet leaves it to be seen.
    const QRectF sheetArea = KRPaperPainter::covered(sheet, dpr).translated(corner);
    const QRect hidden(QPoint(int(std::ceil(sheetArea.left())), int(std::ceil(sheetArea.top()))),
                       QPoint(int(std::floor(sheetArea.right())) - 1, int(std::floor(sheetArea.bottom())) - 1));
    for (const QRect &area : QRegion(rect()) - hidden)
        paintBackdrop(p, area);
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    p.translate(corner);
    painter_.paint(p, sheet, drop_.value(now), dpr);
    p.restore();
    p.drawPixmap(QPointF(cx - KRCarriage::bodyLeft, h - KRCarriage::bodyTop),
                 carriage_.body(metrics_.paperWidth, upright(), dpr));
    if (!electric())
        carriage_.paintLever(p, leverFrame(now), now);
    const KRModel &model = KRModel::get(surface_.store().settings().kr.model);
    strike_.paint(p, QPointF(strikeX(now), h), model.mech, sheet.ink, now);
}

void KRWindow::paintBackdrop(QPainter &p, const QRect &area) const
{
    if (backdrop_.isNull()) {
        p.fillRect(area, ThemeContext::current().bg);
        return;
    }
    const qreal dpr = backdrop_.devicePixelRatio();
    p.drawPixmap(QRectF(area), backdrop_, QRectF(QPointF(area.topLeft()) * dpr, QSizeF(area.size()) * dpr));
}

bool KRWindow::overLever(QPointF at) const
{
    const double now = KRFrameClock::now();
    return !electric() && carriage_.leverShape(leverFrame(now), now).containsPoint(at, Qt::OddEvenFill);
}

void KRWindow::mousePressEvent(QMouseEvent *event)
{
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
        return true;
    }
    return QWidget::event(event);
}

}  // namespace ink
