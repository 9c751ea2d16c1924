/*
 * Shows the app icon choices as a row of checkable tiles, each with a preview, a ring and two
 * texts. The choice itself is held by AppIconManager: a click only hands the tile's choice to the
 * manager, and the manager's choiceChanged signal then brings the checked state of the tiles in
 * line. Sizing and painting rest on the same constants and font measures, so a change in one has
 * to be matched in the other.
 */
#include "app/app_icon_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/app_icon_manager.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {
constexpr int tileWidth = 112;
constexpr int previewSide = 64;
constexpr qreal previewRadius = 14;
constexpr int ringOutset = 3;
constexpr qreal ringRadius = 16;
constexpr qreal ringWidth = 2.5;
constexpr int gap = 6;

QFont titleFont(bool selected)
{
    return systemFont(12.5, selected ? QFont::DemiBold : QFont::Normal);
}

QFont subtitleFont()
{
    return systemFont(11);
}
} // namespace

AppIconTile::AppIconTile(AppIconChoice choice, QWidget *parent) : QAbstractButton(parent), choice_(choice)
{
    // Checkable so that assistive technology reads the chosen one as selected.
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(AppIconChoices::title(choice) + tr(" app icon"));
    setObjectName(QStringLiteral("appIcon_") + AppIconChoices::rawValue(choice));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ScrPaint::followTheme(this);
}

void AppIconTile::setSelected(bool selected)
{
    setChecked(selected);
    updateGeometry();
    update();
}

// Left empty because a checkable button would otherwise flip its own state on a click, and a click
// on the chosen tile would uncheck it. The clicked signal is still emitted.
void AppIconTile::nextCheckState()
{
    // The picker passes the stored choice in through setSelected.
}

// Wraps the subtitle at the tile's width to learn its height; the 1000 is only room to grow
// downwards. Font, width and word wrap match the last drawText of paintEvent, or the text would be
// cut off there.
int AppIconTile::subtitleHeight() const
{
    return QFontMetrics(subtitleFont())
        .boundingRect(QRect(0, 0, tileWidth, 1000), Qt::AlignHCenter | Qt::TextWordWrap,
                      AppIconChoices::subtitle(choice_))
        .height();
}

QSize AppIconTile::sizeHint() const
{
    // The ring lies outside the preview; its outset is kept free above it so
    // that nothing cuts it.
    const int title = QFontMetrics(titleFont(true)).height();
    // With a title 16 high and a subtitle 28 high: 3 + 64 + 6 + 16 + 6 + 28 + 3 = 126. The title
    // counts at its demi-bold height even when not chosen, so a change of choice does not resize
    // the tile.
    return QSize(tileWidth, ringOutset + previewSide + gap + title + gap + subtitleHeight() + ringOutset);
}

QRectF AppIconTile::previewRect() const
{
    return QRectF((width() - previewSide) / 2.0, ringOutset, previewSide, previewSide);
}

void AppIconTile::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF preview = previewRect();
    const qreal ratio = devicePixelRatioF();
    QPainterPath clip;
    clip.addRoundedRect(preview, previewRadius, previewRadius);
    p.save();
    p.setClipPath(clip);
    if (choice_ == AppIconChoice::automatic) {
        // The middle of each icon, red on the leading half, valentine on the other.
        const QSize half(previewSide / 2, previewSide);
        const QPixmap red = AppIconManager::preview(false, QSize(previewSide, previewSide), ratio);
        const QPixmap valentine = AppIconManager::preview(true, QSize(previewSide, previewSide), ratio);
        // The source rectangle is in the pixmap's own pixels, hence the ratio, while the targets
        // are in widget units. At ratio 2 it starts at 32 and is 64 wide, the middle half of a
        // pixmap 128 wide.
        const QRectF middle(previewSide / 4.0 * ratio, 0, half.width() * ratio, half.height() * ratio);
        p.drawPixmap(QRectF(preview.topLeft(), QSizeF(half)), red, middle);
        p.drawPixmap(QRectF(preview.topLeft() + QPointF(half.width(), 0), QSizeF(half)), valentine, middle);
    } else {
        p.drawPixmap(preview.topLeft(),
                     AppIconManager::preview(choice_ == AppIconChoice::valentine, preview.size().toSize(), ratio));
    }
    // Lifts the rounded clip, which would otherwise hide the ring and both texts, since they lie
    // outside the preview.
    p.restore();

    // A pen paints half its width to either side of the path, so the path is drawn in by 1.25 from
    // the outset of 3. The stroke then covers 0.5 to 3 outside the preview and its top edge falls
    // on 0, within the tile.
    const QRectF ring = preview.adjusted(-ringOutset, -ringOutset, ringOutset, ringOutset)
                            .adjusted(ringWidth / 2, ringWidth / 2, -ringWidth / 2, -ringWidth / 2);
    QColor ringColor = isSelected() ? t.accent : QColor(Qt::transparent);
    // Keyboard focus shows as a fainter ring, and only on a tile that is not chosen; on the chosen
    // one the full accent stays.
    if (!isSelected() && hasFocus()) {
        ringColor = t.accent;
        ringColor.setAlphaF(0.45);
    }
    p.setPen(QPen(ringColor, ringWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(ring, ringRadius - ringWidth / 2, ringRadius - ringWidth / 2);

    const QFont title = titleFont(isSelected());
    // The preview ends at 3 + 64 = 67, so the title starts at 76. With the heights of 16 and 28
    // used for sizeHint, the subtitle starts at 98 and ends at 126, the tile's full height.
    const int titleTop = int(preview.bottom()) + ringOutset + gap;
    const int titleHeight = QFontMetrics(titleFont(true)).height();
    p.setFont(title);
    p.setPen(t.ink);
    p.drawText(QRect(0, titleTop, width(), titleHeight), Qt::AlignHCenter | Qt::AlignVCenter,
               AppIconChoices::title(choice_));
    p.setFont(subtitleFont());
    p.setPen(t.muted);
    p.drawText(QRect((width() - tileWidth) / 2, titleTop + titleHeight + gap, tileWidth, subtitleHeight()),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, AppIconChoices::subtitle(choice_));
}

AppIconPicker::AppIconPicker(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("appIconPicker"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *heading = new QLabel(tr("App icon"));
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(systemFont(12.5, QFont::DemiBold));
    column->addWidget(heading);

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    AppIconManager &manager = AppIconManager::shared();
    for (AppIconChoice choice : AppIconChoices::all()) {
        auto *tile = new AppIconTile(choice);
        connect(tile, &AppIconTile::clicked, this, [choice] { AppIconManager::shared().setChoice(choice); });
        row->addWidget(tile, 0, Qt::AlignTop);
        tiles_.append(tile);
    }
    row->addStretch(1);
    // The tiles were made without a parent; adding their row to the picker's layout makes them its
    // children, which it deletes with itself.
    column->addLayout(row);

    auto *note = new QLabel(tr("On this computer, the file manager and the launcher always show Typewriter Red. "
                               "The window icon follows this choice while Inkvale is open."));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setFont(systemFont(11.5));
    column->addWidget(note);

    ScrPaint::followTheme(this, [heading, note] {
        ScrPaint::setTextColor(heading, ThemeContext::current().muted);
        ScrPaint::setTextColor(note, ThemeContext::current().muted);
    });
    connect(&manager, &AppIconManager::choiceChanged, this, &AppIconPicker::follow);
    // The signal reports only later changes, so the tiles take their first state from the stored
    // choice here.
    follow();
}

void AppIconPicker::follow()
{
    for (AppIconTile *tile : tiles_)
        tile->setSelected(tile->choice() == AppIconManager::shared().choice());
}

} // namespace ink
