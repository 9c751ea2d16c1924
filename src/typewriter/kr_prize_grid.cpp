#include "typewriter/kr_prize_grid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <utility>

#include "store/store.h"
#include "theme/scroll_strip.h"
#include "typewriter/kr_catalog.h"
#include "typewriter/kr_machine_picture.h"
#include "typewriter/kr_model.h"
#include "typewriter/kr_paper.h"
#include "typewriter/kr_settings_writes.h"
#include "typewriter/kr_swatch.h"

namespace ink {

namespace {

const QString machineKind = QStringLiteral("machine");
const QString paperKind = QStringLiteral("paper");
constexpr int machineWidth = 64;
constexpr QSize paperSize(46, 58);
constexpr int shadowRoom = 6;

// A small sheet of the paper with its soft shadow below.
QPixmap paperPicture(const QString &paper, qreal dpr)
{
    const QSize size(paperSize.width() + 2 * shadowRoom, paperSize.height() + 2 * shadowRoom);
    QPixmap picture(size * dpr);
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Three widening translucent layers stand in for the blurred shadow.
    for (int step = 3; step >= 1; --step) {
        p.setBrush(QColor(0, 0, 0, 16));
        p.drawRoundedRect(QRectF(shadowRoom - step, shadowRoom + 2 - step + 1, paperSize.width() + 2 * step,
                                 paperSize.height() + 2 * step - 1),
                          step, step);
    }
    p.translate(shadowRoom, shadowRoom);
    KRPaperPainter::paintBackground(p, QSizeF(paperSize), paper);
    return picture;
}

} // namespace

KRPrizeGrid::KRPrizeGrid(Store &store, QWidget *parent)
    : QWidget(parent)
    , store_(store)
{
    setObjectName(QStringLiteral("prizeGrid"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    finishStrip_ = strip();
    paperStrip_ = strip();
    column->addWidget(finishStrip_);
    column->addWidget(paperStrip_);
    fill();
}

ScrollStrip *KRPrizeGrid::strip()
{
    auto *strip = new ScrollStrip;
    strip->row()->setContentsMargins(0, 0, 0, 0);
    strip->row()->setSpacing(8);
    // The tiles keep to the leading edge of a strip wider than its row.
    strip->row()->addStretch(1);
    return strip;
}

QWidget *KRPrizeGrid::controlBefore() const
{
    // The chain runs round from the window's last control to the window.
    for (QWidget *control = previousInFocusChain(); control && control != this && control != window();
         control = control->previousInFocusChain()) {
        if (!isAncestorOf(control) && (control->focusPolicy() & Qt::TabFocus))
            return control;
    }
    return nullptr;
}

void KRPrizeGrid::refresh()
{
    fill();
}

void KRPrizeGrid::fill()
{
    const Settings s = store_.settings();
    const qreal dpr = devicePixelRatioF();
    const KRModel &model = KRModel::get(s.kr.model);
    const struct
    {
        ScrollStrip *strip;
        QList<KRSwatch *> &tiles;
        const QString &kind;
        const QList<KRCatalog::Item> &options;
        QString chosen;
    } strips[] = {
        {finishStrip_, finishTiles_, machineKind, KRCatalog::machines(), s.kr.machine},
        {paperStrip_, paperTiles_, paperKind, KRCatalog::papers(), s.kr.paper},
    };
    // The tile the keyboard is on comes back with the keyboard on it, rather
    // than the keyboard going on to the next field as the tile goes.
    const auto *focused = qobject_cast<KRSwatch *>(QApplication::focusWidget());
    const QString focusedName = focused && isAncestorOf(focused) ? focused->objectName() : QString();
    // A new tile joins the tab order at the end of the window: the tiles are
    // put back after the control before the strips, so that Tab goes on from
    // the last tile to the control below them.
    QWidget *tabAfter = controlBefore();
    for (const auto &strip : strips) {
        QHBoxLayout *row = strip.strip->row();
        // A tile may be running the click that led here: it goes once that is done.
        for (KRSwatch *tile : std::as_const(strip.tiles)) {
            row->removeWidget(tile);
            tile->hide();
            tile->deleteLater();
        }
        strip.tiles.clear();
        const bool finishes = strip.kind == machineKind;
        for (const KRCatalog::Item &option : strip.options) {
            const QPixmap preview = finishes ? krMachinePicture(model, option.id, machineWidth, dpr)
                                             : paperPicture(option.id, dpr);
            auto *tile = new KRSwatch(option.id == strip.chosen, KRCatalog::owned(strip.kind, option.id, s),
                                      option.name, KRCatalog::lockName(strip.kind, option.id), preview);
            tile->setObjectName(strip.kind + QLatin1Char(':') + option.id);
            const QString id = option.id;
            Store *store = &store_;
            connect(tile, &KRSwatch::clicked, this, [store, id, finishes] {
                if (finishes)
                    KRSettingsWrites::setMachine(*store, id);
                else
                    KRSettingsWrites::setPaper(*store, id);
            });
            row->insertWidget(int(strip.tiles.size()), tile, 0, Qt::AlignVCenter);
            // Shown now, not on the layout's queued show: a layout pass in
            // between would find the row empty and shrink the strip under
            // the tiles.
            tile->show();
            if (tabAfter && tile->focusPolicy() != Qt::NoFocus)
                QWidget::setTabOrder(std::exchange(tabAfter, tile), tile);
            if (tile->objectName() == focusedName)
                tile->setFocus(Qt::OtherFocusReason);
            strip.tiles.append(tile);
        }
    }
}

} // namespace ink
