/*
 * Shows the achievement table as a grid of cards with progress, unlock date and prize. The
 * constructor builds one widget per table entry and never rebuilds them. Each refresh takes the
 * statistics once from the store, turns every entry into a plain Tile value and hands it to the
 * widget at the same index, which does nothing if the value has not changed. Inside a card, the
 * height, the progress bar's place and the painted text are worked out separately from the same
 * constants and fonts, so a change to the card's layout has to be made in all three.
 */
#include "companion/achievements_grid.h"

#include <limits>
#include <QDateTime>
#include <QGraphicsOpacityEffect>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

#include "companion/pet_bar.h"
#include "companion/prizes.h"
#include "companion/rewards_paint.h"
#include "model/text_helpers.h"
#include "platform/symbol_icon.h"
#include "store/store.h"
#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "theme/adaptive_grid_layout.h"
#include "theme/scr_paint.h"
#include "theme/soft_shadow.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

// Across a card run padX, badge, gap, text and padX again. At a width of 250 the text column is
// 250 - 28 - 40 - 12 = 170.
constexpr int badge = 40;
constexpr int padX = 14, padY = 12, gap = 12, lineGap = 4;
constexpr qreal lockedOpacity = 0.75;

// One achievement, drawn; the tile is one element to assistive technology.
class TileView : public QWidget
{
public:
    TileView()
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // The bar has to exist before the first restyle(), which moves it through placeBar().
        bar_ = new PetBar(0, 5, 0, false, this);
        ScrPaint::followTheme(this, [this] { restyle(); });
    }

    // Once the tile stands in its grid: the shadow is a sibling beneath it.
    void attachShadow()
    {
        // Until this runs shadow_ is null and restyle() skips it, so the colour is set by the
        // restyle() call below. The QPointer turns null by itself if the shadow is destroyed
        // before the tile.
        shadow_ = new SoftShadow(this);
        shadow_->setBlurRadius(8);
        shadow_->setOffset({0, 3});
        shadow_->setCornerRadius(14);
        restyle();
    }

    void present(const AchievementsGrid::Tile &tile)
    {
        // A refresh comes with every library change, so an equal tile is dropped before the
        // effect, layout and paint work. A tile without a name is never treated as already shown.
        if (tile == tile_ && !tile_.name.isEmpty())
            return;
        tile_ = tile;
        setAccessibleName(tile.name + QStringLiteral(", ") + tile.desc + QStringLiteral(", ") + tile.status);
        bar_->setFrac(tile.frac);
        // The bar is a widget of its own: it fades with the locked tile.
        auto *fade = new QGraphicsOpacityEffect(bar_);
        fade->setOpacity(tile.unlocked ? 1 : lockedOpacity);
        // Installing an effect makes Qt delete the one set before, so a new effect for each change
        // does not pile up.
        bar_->setGraphicsEffect(fade);
        restyle();
        // New text may wrap to another number of lines, so the layout has to ask for the height
        // again.
        updateGeometry();
        update();
    }

    const AchievementsGrid::Tile &tile() const { return tile_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // A very narrow tile would give a negative width; one pixel is the least the text is
        // measured with.
        const int textWidth = std::max(1, width - 2 * padX - badge - gap);
        const auto lines = [textWidth](const QString &text, const QFont &font) {
            return QFontMetrics(font).boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, text).height();
        };
        // Name, description, the bar's 5 pixels and status, with lineGap between them. Text
        // heights of 17, 15 and 14 give 17 + 4 + 15 + 4 + 5 + 4 + 14 = 63, and with the padding a
        // height of 87. The badge decides only when the text is shorter than 40.
        const int text = lines(tile_.name, nameFont()) + lineGap + lines(tile_.desc, descFont()) + lineGap + 5
                         + lineGap + lines(tile_.status, statusFont());
        return 2 * padY + std::max(badge, text);
    }
    QSize sizeHint() const override { return QSize(250, heightForWidth(250)); }
    // The zero width lets a tile become narrower than the 250 it prefers.
    QSize minimumSizeHint() const override { return QSize(0, heightForWidth(250)); }

protected:
    void resizeEvent(QResizeEvent *) override { placeBar(); }

    void paintEvent(QPaintEvent *) override
    {
        const Theme &t = ThemeContext::current();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Set before the first shape, so the box, badge, symbol and text of a locked tile all fade
        // alike.
        painter.setOpacity(tile_.unlocked ? 1 : lockedOpacity);
        const QRectF box = QRectF(rect());
        ScrPaint::roundedBox(painter, box, 14, tile_.unlocked ? t.paper : t.panel, t.line, 1);

        const QRectF circle(padX, padY, badge, badge);
        painter.setPen(Qt::NoPen);
        if (tile_.unlocked)
            painter.setBrush(RewardsPaint::gradAcross(circle, t.grad));
        else
            painter.setBrush(withOpacity(t.line, 0.6));
        painter.drawEllipse(circle);
        const qreal side = SymbolIcon::sideForFontSize(17);
        SymbolIcon::paint(painter, QRectF(circle.center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
                          QStringLiteral("trophy.fill"), tile_.unlocked ? QColor(Qt::white) : t.muted);

        const int x = padX + badge + gap;
        const int w = width() - x - padX;
        int y = padY;
        // Measures the wrapped text, draws it in exactly that height and moves y to the start of
        // the next block.
        const auto text = [&](const QString &content, const QFont &font, const QColor &color) {
            painter.setFont(font);
            painter.setPen(color);
            const QRect r = painter.boundingRect(QRect(x, y, w, 10000), Qt::TextWordWrap, content);
            painter.drawText(QRect(x, y, w, r.height()), Qt::TextWordWrap, content);
            y += r.height() + lineGap;
        };
        text(tile_.name, nameFont(), t.ink);
        text(tile_.desc, descFont(), t.muted);
        // After the description y stands at the top of the bar, a child widget that paints itself.
        // This steps over its 5 pixels and the gap beneath it.
        y += 5 + lineGap;
        text(tile_.status, statusFont(), t.muted);
    }

private:
    static QFont nameFont() { return systemFont(14, QFont::Bold); }
    static QFont descFont() { return systemFont(12.5); }
    static QFont statusFont() { return systemFont(11.5); }

    // Puts the bar under the wrapped name and description. Both the width and the text can move
    // it, so it runs on resize as well as from restyle().
    void placeBar()
    {
        const int x = padX + badge + gap;
        const int w = std::max(1, width() - x - padX);
        const auto height = [w](const QString &text, const QFont &font) {
            return QFontMetrics(font).boundingRect(QRect(0, 0, w, 10000), Qt::TextWordWrap, text).height();
        };
        const int y = padY + height(tile_.name, nameFont()) + lineGap + height(tile_.desc, descFont()) + lineGap;
        bar_->setGeometry(x, y, w, 5);
    }

    void restyle()
    {
        const bool dark = ThemeContext::current().dark;
        // A locked tile keeps its shadow widget but with alpha 0. Unlocked, the alpha is 64 in a
        // dark theme and 15 in a light one.
        if (shadow_)
            shadow_->setColor(QColor(0, 0, 0, tile_.unlocked ? qRound((dark ? 0.25 : 0.06) * 255) : 0));
        placeBar();
    }

    AchievementsGrid::Tile tile_;
    PetBar *bar_;
    QPointer<SoftShadow> shadow_;
};

} // namespace

std::optional<QString> AchievementsGrid::unlockDate(qint64 ms)
{
    // Years past the calendar's four digits come only from a damaged file.
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::systemTimeZone());
    if (!when.isValid() || when.date().year() < 1 || when.date().year() > 9999)
        return std::nullopt;
    // The pattern fixes the order of month, day and year; the locale supplies the month's name.
    return QLocale().toString(when.date(), QStringLiteral("MMM d, yyyy"));
}

// Walks the table and not the stored unlocks, so a stored id that the table lacks is not counted
// and the result cannot exceed the table's size.
qint64 AchievementsGrid::unlockedCount(const Settings &settings)
{
    qint64 count = 0;
    for (const Achievement &a : Achievements::all())
        count += settings.stats.unlocked.contains(a.id) ? 1 : 0;
    return count;
}

// Whether a tile is unlocked is read from the stored record alone, never from the progress. An
// achievement therefore stays unlocked if its value later falls below the goal.
AchievementsGrid::Tile AchievementsGrid::tile(const Achievement &a, const GStats &stats, const Settings &settings)
{
    // Progress stops at the goal: a value of 130 for a goal of 100 reads as 100 / 100 with a full
    // bar.
    const qint64 value = std::min(a.value(stats), a.goal);
    const auto unlockedAt = settings.stats.unlocked.constFind(a.id);
    Tile tile;
    tile.name = a.name;
    tile.desc = a.desc;
    // A goal of zero would divide by zero, so it counts as reached.
    tile.frac = a.goal > 0 ? double(value) / double(a.goal) : 1;
    tile.unlocked = unlockedAt != settings.stats.unlocked.constEnd();
    if (tile.unlocked) {
        // The iterator may be dereferenced only in this branch, where the id was found. A time
        // without a usable date still reads as "Unlocked".
        const std::optional<QString> date = unlockDate(*unlockedAt);
        tile.status = date ? QStringLiteral("Unlocked ") + *date : QStringLiteral("Unlocked");
    } else {
        tile.status = fmt(value) + QStringLiteral(" / ") + fmt(a.goal);
    }
    tile.status += QStringLiteral(" · Prize: ") + Prizes::name(a.prize.kind, a.prize.id);
    return tile;
}

AchievementsGrid::AchievementsGrid(Store &store, QWidget *parent) : QWidget(parent), store_(store)
{
    auto *grid = new AdaptiveGridLayout(250, std::numeric_limits<qreal>::infinity(), 12, 12, this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setEvenRows(true);
    for (qsizetype i = 0; i < Achievements::all().size(); ++i) {
        auto *tile = new TileView;
        // The position in tiles_ equals the position in the table; refresh() pairs them by index.
        tiles_.append(tile);
        grid->addWidget(tile);
        tile->attachShadow();
    }
    connect(&store_, &Store::libraryChanged, this, &AchievementsGrid::refresh);
    refresh();
}

void AchievementsGrid::refresh()
{
    const GStats stats(store_);
    const Settings &settings = store_.settings();
    const QList<Achievement> &all = Achievements::all();
    // The cast holds because the constructor puts nothing but TileView in tiles_. The list is
    // typed as QWidget because TileView is known only in this source file.
    for (qsizetype i = 0; i < all.size(); ++i)
        static_cast<TileView *>(tiles_[i])->present(tile(all[i], stats, settings));
}

// Reads back what the widgets were last given, without computing anything anew.
QList<AchievementsGrid::Tile> AchievementsGrid::tiles() const
{
    QList<Tile> out;
    for (QWidget *tile : tiles_)
        out.append(static_cast<TileView *>(tile)->tile());
    return out;
}

} // namespace ink
