#include "typewriter/kr_prize_grid.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "store/store.h"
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

QHBoxLayout *stripRow(QScrollArea *strip)
{
    return static_cast<QHBoxLayout *>(strip->widget()->layout());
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

QScrollArea *KRPrizeGrid::strip()
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    scroll->setWidget(row);
    row->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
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
        QScrollArea *strip;
        QList<KRSwatch *> &tiles;
        const QString &kind;
        const QList<KRCatalog::Item> &options;
        QString chosen;
    } strips[] = {
        {finishStrip_, finishTiles_, machineKind, KRCatalog::machines(), s.kr.machine},
        {paperStrip_, paperTiles_, paperKind, KRCatalog::papers(), s.kr.paper},
    };
    int tallest = 0;
    for (const auto &strip : strips) {
        // A tile may be running the click that led here: it goes once that is done.
        for (KRSwatch *tile : std::as_const(strip.tiles)) {
            tile->hide();
            tile->deleteLater();
        }
        strip.tiles.clear();
        QHBoxLayout *row = stripRow(strip.strip);
        while (QLayoutItem *item = row->takeAt(0))
            delete item;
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
            row->addWidget(tile);
            strip.tiles.append(tile);
            tallest = std::max(tallest, tile->sizeHint().height());
        }
        row->addStretch(1);
    }
    for (QScrollArea *strip : {finishStrip_, paperStrip_})
        strip->setFixedHeight(tallest);
}

} // namespace ink
