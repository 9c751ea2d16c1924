/*
 * Shows a novel's figures as a grid of tiles, each a large value over a caption. The constructor
 * lays out the tiles empty, and setProject later fills them in place from DeskFigures, so the
 * widgets stay the same from one update to the next. The value shrinks to its tile's width at
 * paint time, while the caption wraps. The tiles are kept as plain QWidget pointers and cast back
 * to Tile, which holds because they all come from tile().
 */
#include "planning/desk_stats.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "planning/desk_figures.h"
#include "platform/clock.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"
#include "theme/wrapped_text.h"

namespace ink {

// A one-line value that shrinks to as little as 0.6 of its size to fit, and
// is cut only below that.
class FittedText : public QWidget
{
public:
    explicit FittedText(const QFont &font)
        : font_(font)
    {
        // The width hint is ignored, so a long value cannot widen its tile; paintEvent makes the
        // text fit instead.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setFixedHeight(int(std::ceil(QFontMetricsF(font_).height())));
    }
    QString text;
    void setText(const QString &value)
    {
        text = value;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QFont font = font_;
        const qreal natural = QFontMetricsF(font).horizontalAdvance(text);
        // At size 28 in a width of 100, text 140 wide is scaled by 100/140 to size 20. Text 200
        // wide would need 0.5, so it stops at 0.6, size 16.8, and is elided.
        if (natural > width())
            setFontSize(font, font_.pixelSize() * std::max(0.6, width() / natural));
        p.setFont(font);
        p.setPen(ThemeContext::current().ink);
        p.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(font).elidedText(text, Qt::ElideRight, width()));
    }

private:
    QFont font_;
};

namespace {

class Tile : public QWidget
{
public:
    Tile()
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(16, 14, 16, 14);
        column->setSpacing(2);
        QFont font = fontFamily(QStringLiteral("Courier Prime"), 28, true, false);
        value = new FittedText(font);
        column->addWidget(value);
        caption = new WrappedText(QString(), systemFont(12), &Theme::muted);
        column->addWidget(caption);
        column->addStretch();
        ScrPaint::followTheme(this);
    }
    FittedText *value;
    WrappedText *caption;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Theme &t = ThemeContext::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        ScrPaint::roundedBox(p, QRectF(rect()), 14, t.panel, t.line);
    }
};

} // namespace

QWidget *DeskStats::tile(const QString &value, const QString &caption)
{
    auto *tile = new Tile;
    tile->value->setText(value);
    tile->caption->setText(caption);
    return tile;
}

DeskStats::DeskStats(QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(12);
    for (int i = 0; i < 4; ++i) {
        QWidget *t = tile(QString(), QString());
        // Index 2 lands in row 1, column 0, which gives the reading order that values() and
        // captions() return.
        grid->addWidget(t, i / 2, i % 2);
        tiles_.append(t);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

void DeskStats::setProject(const Project &project)
{
    // The figures must come in tile order and number at least as many as the tiles, since the loop
    // indexes them by tile.
    const QList<DeskFigures::Tile> texts = DeskFigures::tiles(project, Clock::now());
    for (qsizetype i = 0; i < tiles_.size(); ++i) {
        auto *t = static_cast<Tile *>(tiles_[i]);
        t->value->setText(texts[i].value);
        // The value is painted by hand, so a screen reader learns it through the accessible name.
        t->value->setAccessibleName(texts[i].value);
        if (t->caption->text() != texts[i].caption)
            t->caption->setText(texts[i].caption);
    }
}

QStringList DeskStats::values() const
{
    QStringList out;
    for (QWidget *t : tiles_)
        out.append(static_cast<Tile *>(t)->value->text);
    return out;
}

QStringList DeskStats::captions() const
{
    QStringList out;
    for (QWidget *t : tiles_)
        out.append(static_cast<Tile *>(t)->caption->text());
    return out;
}

} // namespace ink
