/*
 * Shows the prizes of one type as a grid of clickable tiles and keeps them in step with the store.
 * A click writes the choice to the store and changes nothing on the tile itself; the store's
 * change signal leads to a refresh, which works out each tile's state from the settings and hands
 * it over. Tiles cache their finished picture, so whatever alters their look has to drop that
 * cache. Hat previews are costlier, and are redrawn only when the pet differs from the one last
 * previewed.
 */
#include "companion/prize_section.h"

#include <limits>
#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "companion/companion.h"
#include "companion/companion_drawing.h"
#include "companion/pet_writes.h"
#include "companion/prize_machine_swatch.h"
#include "companion/prize_paper_swatch.h"
#include "companion/prizes.h"
#include "companion/rewards_section_head.h"
#include "platform/clock.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/adaptive_grid_layout.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

// The side of the square each prize is shown in; heightForWidth() and render() both lay out around
// it.
constexpr int preview = 72;
constexpr int padX = 10, padY = 12, gap = 4;
constexpr qreal lockedOpacity = 0.5;
constexpr qreal lockedSaturation = 0.3;

const QString hatType = QStringLiteral("hat");

QFont nameFont()
{
    return systemFont(13, QFont::Bold);
}

QFont statusFont()
{
    return systemFont(11);
}

// The picture keeps only this much of its colour.
void desaturate(QImage &image, qreal saturation)
{
    // Needs a 32-bit image, as each line is read as QRgb. Every channel moves towards the pixel's
    // brightness: at 0.3 an opaque (200, 100, 50) has a grey of 117.65 and becomes (142, 112, 97).
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            const qreal grey = 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c);
            const auto mix = [&](int channel) { return int(std::lround(grey + saturation * (channel - grey))); };
            // The pixels are premultiplied, where no channel may exceed alpha, hence the clamp to
            // alpha instead of 255.
            line[x] = qRgba(std::clamp(mix(qRed(c)), 0, qAlpha(c)), std::clamp(mix(qGreen(c)), 0, qAlpha(c)),
                            std::clamp(mix(qBlue(c)), 0, qAlpha(c)), qAlpha(c));
        }
    }
}

// One prize: a still picture drawn once per look and state, desaturated and
// faded while locked.
class PrizeTile : public QAbstractButton
{
public:
    PrizeTile(const QString &type, const PrizeSection::Item &item) : type_(type), item_(item)
    {
        // The width follows the grid column; the height comes from heightForWidth().
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCheckable(true); // read out as selected while equipped
        setFocusPolicy(Qt::StrongFocus);
        setProperty("focusRingRadius", 14);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(item.name);
        // The theme's colours are baked into the cached picture, so a new theme makes it stale.
        ScrPaint::followTheme(this, [this] { cached_ = QImage(); });
    }

    // Takes over a new state. Border, status text and the locked look are part of the cached
    // picture, so it is dropped, and the layout is told because a different status may wrap to
    // another height.
    void present(const PrizeSection::Tile &tile)
    {
        tile_ = tile;
        setChecked(tile.equipped);
        setEnabled(tile.owned);
        setToolTip(tile.help);
        setAccessibleDescription(tile.status);
        cached_ = QImage();
        updateGeometry();
        update();
    }

    // Only hats use this picture; render() draws the other types from their id.
    void setPicture(const QImage &picture)
    {
        picture_ = picture;
        cached_ = QImage();
        update();
    }

    const QString &id() const { return item_.id; }
    const PrizeSection::Tile &state() const { return tile_; }

    bool hasHeightForWidth() const override { return true; }
    // Must add up the same parts as render(): 104 of padding, preview and gaps, plus the wrapped
    // name and status. The very tall area keeps long texts from being cut while measuring.
    int heightForWidth(int width) const override
    {
        const QRect area(0, 0, std::max(1, width - 2 * padX), 10000);
        const int flags = Qt::TextWordWrap | Qt::AlignHCenter;
        const QRect name = QFontMetrics(nameFont()).boundingRect(area, flags, item_.name);
        const QRect status = QFontMetrics(statusFont()).boundingRect(area, flags, tile_.status);
        return padY + preview + gap + name.height() + gap + status.height() + padY;
    }
    QSize sizeHint() const override { return QSize(140, heightForWidth(140)); }
    // A minimum width of 0 lets the layout squeeze a tile below its preferred 140.
    QSize minimumSizeHint() const override { return QSize(0, heightForWidth(140)); }

protected:
    // Stops a click from toggling the checked state, which would otherwise show a prize as
    // equipped, or no longer so, before the settings say it. Only present() sets it.
    void nextCheckState() override {}
    void resizeEvent(QResizeEvent *) override { cached_ = QImage(); }
    void changeEvent(QEvent *event) override
    {
        QAbstractButton::changeEvent(event);
        // Disabled widgets get a greyed palette; the tile draws its own lock.
        if (event->type() == QEvent::EnabledChange)
            update();
    }

    void paintEvent(QPaintEvent *) override
    {
        const qreal ratio = devicePixelRatioF();
        // The size is compared in device pixels, so moving to a screen with another pixel ratio
        // also renders anew.
        if (cached_.isNull() || cached_.size() != size() * ratio)
            cached_ = render(ratio);
        QPainter painter(this);
        // Fading happens here, over the whole tile with border and text; the loss of colour is
        // already in the cached image.
        painter.setOpacity(tile_.owned ? 1 : lockedOpacity);
        painter.drawImage(QPointF(0, 0), cached_);
    }

private:
    QImage render(qreal ratio) const
    {
        const Theme &t = ThemeContext::current();
        QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect());
        ScrPaint::roundedBox(painter, box, 14, t.paper, tile_.equipped ? t.accent : t.line, tile_.equipped ? 2 : 1);
        // Centred across the tile; the swatches are in turn centred in this square, 34 and 23
        // being half of 68 and 46.
        const QRectF frame((width() - preview) / 2.0, padY, preview, preview);
        if (type_ == hatType)
            painter.drawImage(frame.topLeft(), picture_);
        else if (type_ == QLatin1String("machine"))
            PrizeMachineSwatch::draw(painter, item_.id, QRectF(frame.center() - QPointF(34, 23), QSizeF(68, 46)));
        else
            PrizePaperSwatch::draw(painter, item_.id,
                                   frame.center() - QPointF(PrizePaperSwatch::sheet.width() / 2.0,
                                                            PrizePaperSwatch::sheet.height() / 2.0));
        const QRect textArea(padX, padY + preview + gap, width() - 2 * padX, height() - padY - preview - gap - padY);
        painter.setFont(nameFont());
        painter.setPen(t.ink);
        // Measures the wrapped name first, because the status goes below however many lines it
        // takes.
        const QRect name =
            painter.boundingRect(textArea, Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop, item_.name);
        painter.drawText(textArea, Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop, item_.name);
        painter.setFont(statusFont());
        painter.setPen(t.muted);
        // QRect's bottom() is the last row inside the rectangle, so 1 is added to get past it
        // before the gap.
        painter.drawText(QRect(textArea.left(), name.bottom() + 1 + gap, textArea.width(), textArea.height()),
                         Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop, tile_.status);
        // Painting has to be finished before desaturate() writes to the pixels directly.
        painter.end();
        if (!tile_.owned)
            desaturate(image, lockedSaturation);
        return image;
    }

    QString type_;
    PrizeSection::Item item_;
    PrizeSection::Tile tile_;
    QImage picture_;
    QImage cached_;
};

// Draws the active companion wearing `hat` as a still, whatever hat is equipped. The image is made
// in device pixels and marked with its ratio, so it stays sharp and still measures 72 by 72 in the
// tile.
QImage hatPicture(const Settings &settings, const QString &hat, qreal ratio)
{
    PetLook::Request request;
    request.stage = PrizeSection::previewStage(settings.pet);
    request.hat = hat;
    request.mood = QStringLiteral("happy");
    const qint64 now = Clock::nowMs();
    const PetLook look = PetLook::build(settings, request, now);
    const PetFrame frame = PetFrame::build(petClock(now), false, false, false, petClock(0));
    QImage image(QSize(preview, preview) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    PetPainterSink sink(painter);
    PetPen pen(sink);
    // Fits the companion's 120 unit space into the preview, a scale of 0.6.
    pen.scaleBy(preview / 120.0, preview / 120.0);
    drawCompanion(pen, look, frame);
    return image;
}

} // namespace

QList<PrizeSection::Item> PrizeSection::items(const QString &type)
{
    QList<Item> out;
    // The empty id stands for wearing nothing. It has no row in the catalogue, so it is added
    // here.
    if (type == hatType)
        out.append({QString(), Prizes::name(hatType, QString())});
    // Any type other than hat and machine gets the papers.
    const QList<Prizes::Row> &rows = type == hatType                       ? Prizes::hats()
                                     : type == QLatin1String("machine") ? Prizes::machines()
                                                                         : Prizes::papers();
    for (const Prizes::Row &row : rows)
        out.append({row.id, row.name});
    return out;
}

PrizeSection::Tile PrizeSection::tile(const QString &type, const QString &id, const Settings &settings)
{
    Tile tile;
    tile.owned = Prizes::owned(type, id, settings);
    // For hats, the tile with the empty id counts as equipped when the equipped id is empty.
    tile.equipped = PetWrites::equipped(settings, type) == id;
    if (tile.owned) {
        tile.status = tile.equipped ? QStringLiteral("Equipped") : QStringLiteral("Use this");
        tile.help = tile.equipped ? QStringLiteral("Equipped") : QStringLiteral("Click to use");
        return tile;
    }
    const std::optional<Achievement> by = Prizes::achievement(type, id);
    const QString name = by ? by->name : QString();
    tile.status = QStringLiteral("Locked · ") + name;
    tile.help = QStringLiteral("Unlock with \u201C") + name + QStringLiteral("\u201D");
    return tile;
}

// Raises young companions to a stage for the preview only: a cat to at least 1, a monster or plant
// to at least 2, so a plant still at 0 is shown at 2. A human is always shown at 4, and an author
// gets no stage at all.
std::optional<qint64> PrizeSection::previewStage(const Pet &pet)
{
    if (pet.kind == QLatin1String("human"))
        return 4;
    if (pet.kind == QLatin1String("cat"))
        return std::max<qint64>(Companion::catProgress(pet).stage, 1);
    if (pet.kind == QLatin1String("author"))
        return std::nullopt;
    return std::max<qint64>(Companion::stageOf(pet.xpBy.value(pet.kind), Companion::stageAt), 2);
}

void PrizeSection::equip(Store &store, const QString &type, const QString &id)
{
    PetWrites::equip(store, type, id);
}

PrizeSection::PrizeSection(Store &store, const QString &type, const QString &title, QWidget *parent)
    : QWidget(parent), store_(store), type_(type)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new RewardsSectionHead(title, std::nullopt));
    auto *grid = new QWidget;
    auto *layout = new AdaptiveGridLayout(140, std::numeric_limits<qreal>::infinity(), 12, 12, grid);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const Item &item : items(type)) {
        auto *tile = new PrizeTile(type, item);
        // The id is captured by value, as the list of items is gone after the loop. Locked tiles
        // are disabled and so never emit a click.
        connect(tile, &QAbstractButton::clicked, this, [this, id = item.id] { equip(store_, type_, id); });
        layout->addWidget(tile);
        tiles_.append(tile);
    }
    column->addWidget(grid);
    connect(&store_, &Store::libraryChanged, this, &PrizeSection::refresh);
    // Fills the tiles for the first time; `previewed_` is still empty and differs from any pet, so
    // the hat pictures are drawn too.
    refresh();
}

void PrizeSection::refresh()
{
    const Settings &settings = store_.settings();
    // Hat previews are drawn again only when the companion they show changed.
    const bool redraw = type_ == hatType && previewed_ != settings.pet;
    // Decided and stored once before the loop, so that all hat tiles are redrawn together.
    if (redraw)
        previewed_ = settings.pet;
    for (QWidget *widget : tiles_) {
        // Holds because the constructor puts nothing but PrizeTile objects in the list.
        auto *view = static_cast<PrizeTile *>(widget);
        view->present(tile(type_, view->id(), settings));
        if (redraw)
            view->setPicture(hatPicture(settings, view->id(), devicePixelRatioF()));
    }
}

} // namespace ink
