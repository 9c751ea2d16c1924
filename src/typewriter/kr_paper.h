#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <memory>

#include "typewriter/kr_sprite.h"
#include <optional>

class QPainter;

namespace ink {

// The sheet in the typewriter: the visible typed lines on paper of the
// chosen stock, with the chapter and scene heading while the sheet still
// shows its first line. Everything but the last line is drawn once into a
// picture kept until a field it shows changes; the last line's glyphs are
// stamped into it one by one as they settle, so that a frame copies the
// picture and draws only the glyph dropping into place.
struct KRPaper {
    QStringList lines;   // the visible lines, oldest first
    int firstIndex = 0;  // index of the first of them among all the lines
    bool showHead = true;
    QString head1;
    QString head2;
    QString font;
    double fontSize = 17;
    double cw = 10;  // character cell width
    double lh = 34;  // line height
    double paperWidth = 0;
    QString paper;
    QColor ink;
    int fresh = 0;  // fresh-glyph counter of the machine

    // The fields the picture depends on; cw and lh follow from font and size.
    bool operator==(const KRPaper &o) const
    {
        return lines == o.lines && firstIndex == o.firstIndex && showHead == o.showHead && head1 == o.head1
               && head2 == o.head2 && font == o.font && fontSize == o.fontSize && paperWidth == o.paperWidth
               && paper == o.paper && ink == o.ink && fresh == o.fresh;
    }

    // What the kept picture of the sheet shows: every line but the last, and
    // the height the last one adds.
    KRPaper still() const;
    double top() const { return showHead ? 3 * lh + 44 : 44; }
    double height() const { return top() + lh * double(lines.size()) + 36; }
    // The character that drops into place, from the last line's characters:
    // the last visible one, unless it is a space or nothing has been typed
    // here yet.
    std::optional<QString> freshGlyph(const QStringList &last) const;

    static QColor inkOf(const QString &ribbon);
};

// Draws papers, keeping the picture of the last one.
class KRPaperPainter
{
public:
    // Room around the sheet in its picture for the shadows.
    static constexpr int shadowMargin = 32;

    KRPaperPainter();
    ~KRPaperPainter();

    // Paints `paper` with its top-left corner at the origin; `dropIn` (0 to
    // 1) is how far the fresh glyph has dropped into its cell. Only what
    // reaches into `area` is drawn: the rest of the sheet is left as it is.
    // What lies under `hidden`, which is painted over the sheet opaque, may
    // be left undrawn.
    void paint(QPainter &p, const KRPaper &paper, double dropIn, qreal dpr, const QRectF &area,
               const QRectF &hidden = {});
    // Where such a paint hides all beneath it under opaque paper.
    static QRectF covered(const KRPaper &paper, qreal dpr);

    // The stock alone: colour, stains or ruling, grain.
    static void paintBackground(QPainter &p, const QSizeF &size, const QString &paper);
    static void paintGrain(QPainter &p, const QSizeF &size);

private:
    struct Glyphs;
    Glyphs &glyphsFor(const KRPaper &paper, qreal dpr);
    // Stamps the glyphs `from` to `to` of the visible line `row`, whose glyphs are `chars`.
    void paintGlyphs(QPainter &p, const KRPaper &paper, int row, const QStringList &chars, qsizetype from,
                     qsizetype to, Glyphs &glyphs) const;
    // The sheet with the first `settled` glyphs of its last line, `last`.
    QPixmap picture(const KRPaper &paper, qreal dpr, const QStringList &last, qsizetype settled);
    void paintShadow(QPainter &p, QSizeF size, qreal dpr, const QRectF &area, const QRectF &hidden);
    // The characters of the line typed into, split once for the frames that
    // show it.
    const QStringList &lastLine(const QString &line);

    std::optional<KRPaper> pictured_;  // with its last line left out
    QStringList inked_;                // the glyphs of the last line in the picture
    qreal pictureDpr_ = 0;
    QPixmap picture_;
    std::unique_ptr<Glyphs> glyphs_;
    QString lastLine_;
    QStringList lastGlyphs_;
    KRSprite stock_;
    QPixmap shadow_;
    QRectF shadowShown_;  // where the shadows reach, about the sheet's corner
    QSizeF shadowSize_;
};

}  // namespace ink
