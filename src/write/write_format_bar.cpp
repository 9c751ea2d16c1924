/*
 * Fills one row with buttons and turns each click into a WFormat command, or into a popup of
 * colours that ends in one. The constructor pairs each plain button with a predicate; refresh()
 * runs these pairs and refills the style menu whenever the shared WriteController announces a new
 * format, so the bar keeps no format of its own. The two colour popups are made anew at each
 * opening and delete themselves when closed, and the QPointer fields turn null with them. A popup
 * leaves a time stamp on its button when it hides under the pointer, and togglePicker() reads that
 * stamp before it decides to open.
 */
#include "write/write_format_bar.h"

#include <QCursor>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>

#include "model/w_format.h"
#include "store/store.h"
#include "editor/write_controller.h"
#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "platform/symbol_icon.h"
#include "theme/theme_context.h"
#include "write/glyph_button.h"
#include "write/menu_face_button.h"

namespace ink {

namespace {

constexpr qreal swatchSide = 26;
// Dynamic property on a picker's button: the time, in milliseconds since the epoch, at which its
// popup hid with the pointer over that button.
constexpr const char *closedAtKey = "pickerClosedAt";
// Longest gap between that hiding and the button's click for the two to count as one action.
constexpr qint64 sameClickMs = 300;

QFont georgia(qreal size, bool bold, bool italic)
{
    // The family asked for is Gelasio, whatever the function is called; the B, I, U, S and A faces
    // all come from here.
    return fontFamily(QStringLiteral("Gelasio"), size, bold, italic);
}

// "x" with a small "2" raised (superscript) or lowered (subscript).
GlyphButton *scriptButton(bool raised, const QString &help)
{
    const QFont base = systemFont(14);
    const QFont small = systemFont(9);
    const QFontMetricsF x(base);
    // Wide enough for both characters side by side, but only as high as the base font: the shift
    // of the "2" is not counted.
    const QSizeF size(x.horizontalAdvance(QStringLiteral("x")) + QFontMetricsF(small).horizontalAdvance(u'2'),
                      x.height());
    // The fonts are captured by value because the painting function runs long after this one has
    // returned.
    return new GlyphButton(
        size,
        [base, small, raised](QPainter &p, const QRectF &box, const QColor &color) {
            const QFontMetricsF fm(base);
            // drawText at a point takes the baseline, not the top of the text, so the ascent is
            // added to the box's top.
            const qreal baseline = box.top() + fm.ascent();
            p.setPen(color);
            p.setFont(base);
            p.drawText(QPointF(box.left(), baseline), QStringLiteral("x"));
            p.setFont(small);
            p.drawText(QPointF(box.left() + fm.horizontalAdvance(QStringLiteral("x")), baseline + (raised ? -6 : 3)),
                       QStringLiteral("2"));
        },
        help);
}

// A colour face: the glyph above a 16 by 4 stripe in `stripe()`.
GlyphButton *stripeButton(const std::function<void(QPainter &, const QRectF &, const QColor &)> &glyph,
                          QSizeF glyphSize, std::function<QColor()> stripe, const QString &help)
{
    // At least as wide as the stripe, with 2 of gap and 4 of stripe under the glyph. The
    // highlighter glyph, 15.6 square, gives 16 by 21.6.
    const QSizeF size(std::max<qreal>(16, glyphSize.width()), glyphSize.height() + 2 + 4);
    auto *button = new GlyphButton(
        size,
        [glyph, glyphSize, stripe](QPainter &p, const QRectF &box, const QColor &) {
            const QColor ink = ThemeContext::current().ink;
            glyph(p, QRectF(box.center().x() - glyphSize.width() / 2, box.top(), glyphSize.width(), glyphSize.height()),
                  ink);
            ScrPaint::roundedBox(p, QRectF(box.center().x() - 8, box.bottom() - 4, 16, 4), 2, stripe(),
                                 Qt::transparent, 0);
        },
        help);
    return button;
}

// One colour of a picker: a 26-point rounded square with the colour text as its tooltip.
class Swatch : public QAbstractButton
{
public:
    // An empty `hex` makes the swatch that clears the colour. Its tooltip and accessible name are
    // empty too until picker() replaces them.
    Swatch(const QString &hex, QWidget *parent) : QAbstractButton(parent), hex_(hex)
    {
        setFixedSize(int(swatchSide), int(swatchSide));
        setProperty("focusRingRadius", 6);
        setToolTip(hex);
        setAccessibleName(hex);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const Theme &t = ThemeContext::current();
        // No colour to fill with: an outlined square with a cross stands for clearing.
        if (hex_.isEmpty()) {
            ScrPaint::roundedBox(p, rect(), 6, Qt::NoBrush, t.line);
            p.setFont(systemFont(13, QFont::DemiBold));
            p.setPen(t.ink);
            p.drawText(rect(), Qt::AlignCenter, QStringLiteral("\u2715"));
        } else {
            ScrPaint::roundedBox(p, rect(), 6, colorFromHex(hex_), t.line);
        }
    }

private:
    QString hex_;
};


// The hairline between groups of controls: 1 by 20 points with 5 of room
// on either side.
class BarSeparator : public QWidget
{
public:
    BarSeparator()
    {
        // Fixed at 11 wide, which is 5 of room, 1 of line and 5 of room; paintEvent draws the line
        // at x = 5 to match.
        setFixedSize(sizeHint());
        ScrPaint::followTheme(this);
    }

    QSize sizeHint() const override { return {11, 20}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(QRect(5, 0, 1, height()), ThemeContext::current().line);
    }
};

// Whether the picker of this button just closed because the button was clicked.
bool closedByThisClick(QWidget *owner)
{
    const QVariant at = owner->property(closedAtKey);
    // Reading the stamp also removes it, so one closing can swallow one click at most.
    owner->setProperty(closedAtKey, QVariant());
    // A popup hidden at 1000 ms and a click at 1120 ms belong together (120 < 300); a click at
    // 1400 ms is a new one and may open the picker.
    return at.isValid() && QDateTime::currentMSecsSinceEpoch() - at.toLongLong() < sameClickMs;
}

// The picker's frame: a popup on the panel colour with a hairline. It notes
// when a click on its own button closed it, so that this click does not open
// it again.
class Popover : public QFrame
{
public:
    Popover(QWidget *owner, QWidget *parent) : QFrame(parent, Qt::Popup), owner_(owner)
    {
        // Closing deletes the popup, so a picker is never shown twice and the bar's QPointer to it
        // becomes null by itself.
        setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    void hideEvent(QHideEvent *event) override
    {
        // Only the pointer's place is tested, not what caused the hiding. Escape pressed with the
        // pointer over the button leaves a stamp as well, and the time limit is what lets it
        // lapse.
        if (owner_ && owner_->rect().contains(owner_->mapFromGlobal(QCursor::pos())))
            owner_->setProperty(closedAtKey, QDateTime::currentMSecsSinceEpoch());
        QFrame::hideEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const Theme &t = ThemeContext::current();
        p.fillRect(rect(), t.panel);
        ScrPaint::roundedBox(p, rect(), 0, Qt::NoBrush, t.line);
    }

private:
    // Becomes null if the button is destroyed first; hideEvent checks for that.
    QPointer<QWidget> owner_;
};

} // namespace

// Pairs of style key and menu label, in menu order. The key is what WFormat::style() receives and
// what refresh() compares with the format at the caret, so both directions depend on the same
// spelling.
const QList<std::pair<QString, QString>> &WriteFormatBar::styles()
{
    static const QList<std::pair<QString, QString>> rows = {
        {QStringLiteral("p"), QStringLiteral("Normal text")}, {QStringLiteral("h1"), QStringLiteral("Title")},
        {QStringLiteral("h2"), QStringLiteral("Heading")},    {QStringLiteral("h3"), QStringLiteral("Subheading")},
        {QStringLiteral("quote"), QStringLiteral("Quote")}};
    return rows;
}

const QStringList &WriteFormatBar::colorSwatches()
{
    static const QStringList colors = {QStringLiteral("#1f2430"), QStringLiteral("#c0392b"), QStringLiteral("#d35400"),
                                       QStringLiteral("#b7950b"), QStringLiteral("#1e8449"), QStringLiteral("#1f6fb2"),
                                       QStringLiteral("#7d3c98"), QStringLiteral("#7f8c8d")};
    return colors;
}

// The first colour is also written out in the constructor as the fixed stripe of the highlight
// button; change the two together.
const QStringList &WriteFormatBar::markSwatches()
{
    static const QStringList colors = {QStringLiteral("#fff59d"), QStringLiteral("#c8f7c5"), QStringLiteral("#ffd1dc"),
                                       QStringLiteral("#cfe8ff"), QStringLiteral("#ffe0b2")};
    return colors;
}

// Builds the row from left to right, in the order of the calls. The closing refresh() needs every
// toggle and the style menu in place, so new controls go before it.
WriteFormatBar::WriteFormatBar(QWidget *parent)
    : ScrollStrip(parent)
{
    row()->setContentsMargins(12, 5, 12, 5);
    row()->setSpacing(2);

    using K = WFormat::Kind;
    // Asks the controller anew at each call; the predicates built on it therefore give the present
    // format, not the one at construction.
    const auto state = [] { return WriteController::shared().format(); };
    // For commands that have no lasting state, such as undo or indent: their buttons are refreshed
    // like the others but stay off.
    const auto never = [] { return false; };
    const auto symbol = [](const char *icon, const char *help) {
        return GlyphButton::symbol(QString::fromLatin1(icon), 15, QString::fromUtf8(help));
    };
    const auto letter = [](const char *text, QFont font, const char *help) {
        return GlyphButton::text(QString::fromLatin1(text), font, QString::fromUtf8(help));
    };

    add(symbol("arrow.uturn.backward", "Undo (Ctrl+Z)"), never, WFormat::plain(K::undo));
    add(symbol("arrow.uturn.forward", "Redo (Ctrl+Shift+Z)"), never, WFormat::plain(K::redo));
    separator();
    // Has no choices yet; refresh() supplies them together with the current face.
    style_ = new MenuFaceButton({13, 8, 0, 30, true}, QStringLiteral("Paragraph style"),
                                [](const QString &key) { WriteController::shared().apply(WFormat::style(key)); });
    place(style_);
    separator();
    add(letter("B", georgia(16, true, false), "Bold (Ctrl+B)"), [state] { return state().bold; },
        WFormat::plain(K::bold));
    add(letter("I", georgia(16, false, true), "Italic (Ctrl+I)"), [state] { return state().italic; },
        WFormat::plain(K::italic));
    QFont underlined = georgia(15, false, false);
    underlined.setUnderline(true);
    add(letter("U", underlined, "Underline (Ctrl+U)"), [state] { return state().underline; },
        WFormat::plain(K::underline));
    QFont struck = georgia(15, false, false);
    struck.setStrikeOut(true);
    add(letter("S", struck, "Strikethrough (Ctrl+Shift+X)"), [state] { return state().strike; },
        WFormat::plain(K::strike));
    add(scriptButton(true, QStringLiteral("Superscript")), [state] { return state().sup; }, WFormat::plain(K::sup));
    add(scriptButton(false, QStringLiteral("Subscript")), [state] { return state().sub; }, WFormat::plain(K::sub));
    separator();

    const QFont a = georgia(15, true, false);
    // The letter's own measured box, from which stripeButton() works out the size of the whole
    // face.
    const QSizeF aSize(QFontMetricsF(a).horizontalAdvance(u'A'), QFontMetricsF(a).height());
    // The two colour buttons bypass add(): their click opens a picker instead of sending a
    // command, and they have no on state to refresh.
    colorButton_ = stripeButton(
        [a](QPainter &p, const QRectF &box, const QColor &ink) {
            p.setFont(a);
            p.setPen(ink);
            p.drawText(box, Qt::AlignCenter, QStringLiteral("A"));
        },
        aSize, [] { return colorFromHex(WriteController::shared().lastColor()); }, QStringLiteral("Text color"));
    connect(colorButton_, &QAbstractButton::clicked, this, &WriteFormatBar::toggleColors);
    // The stripe reads lastColor() only while painting, so a new last colour needs a repaint.
    // qOverload picks the update() without arguments.
    connect(&WriteController::shared(), &WriteController::lastColorChanged, colorButton_,
            qOverload<>(&QWidget::update));
    place(colorButton_);
    const qreal marker = 13 * 1.2;
    markButton_ = stripeButton(
        [](QPainter &p, const QRectF &box, const QColor &ink) {
            // The highlight stripe is a constant colour and does not follow the last highlight
            // chosen, so no repaint is connected for it.
            SymbolIcon::paint(p, box, QStringLiteral("highlighter"), ink, QFont::DemiBold);
        },
        QSizeF(marker, marker), [] { return colorFromHex(QStringLiteral("#fff59d")); }, QStringLiteral("Highlight"));
    connect(markButton_, &QAbstractButton::clicked, this, &WriteFormatBar::toggleMarks);
    place(markButton_);
    separator();

    add(symbol("list.bullet", "Bulleted list"), [state] { return state().list == QStringLiteral("ul"); },
        WFormat::list(QStringLiteral("ul")));
    add(symbol("list.number", "Numbered list"), [state] { return state().list == QStringLiteral("ol"); },
        WFormat::list(QStringLiteral("ol")));
    add(symbol("decrease.indent", "Decrease indent"), never, WFormat::plain(K::outdent));
    add(symbol("increase.indent", "Increase indent"), never, WFormat::plain(K::indent));
    separator();
    for (const auto &[value, icon, help] :
         {std::tuple{"left", "text.alignleft", "Align left"}, std::tuple{"center", "text.aligncenter", "Center"},
          std::tuple{"right", "text.alignright", "Align right"}, std::tuple{"justify", "text.justify", "Justify"}}) {
        // A copy for each button, held by its predicate; at refresh the one whose value equals the
        // format's alignment lights up.
        const QString align = QString::fromLatin1(value);
        add(symbol(icon, help), [state, align] { return state().align == align; }, WFormat::align(align));
    }
    separator();
    add(symbol("ellipsis", "Insert a scene break (* * *)"), never, WFormat::plain(K::sceneBreak));
    add(symbol("textformat.characters.dottedunderline", "Clear formatting"), never, WFormat::plain(K::clear));
    // Takes up the spare width, keeping the controls together at the left.
    row()->addStretch(1);

    connect(&WriteController::shared(), &WriteController::formatChanged, this, &WriteFormatBar::refresh);
    refresh();
}

// Wires a button to one fixed command and registers its predicate for refresh(). The command is
// captured by value, since callers pass a temporary that is gone once the call ends.
GlyphButton *WriteFormatBar::add(GlyphButton *button, std::function<bool()> on, const WFormat &command)
{
    connect(button, &QAbstractButton::clicked, this, [command] { WriteController::shared().apply(command); });
    place(button);
    toggles_.append({button, std::move(on)});
    return button;
}

void WriteFormatBar::place(QWidget *item)
{
    row()->addWidget(item, 0, Qt::AlignVCenter);
}

void WriteFormatBar::separator()
{
    // Made without a parent; the row's layout gives it one.
    place(new BarSeparator);
}

QAbstractButton *WriteFormatBar::button(const QString &help) const
{
    // The tooltip serves as the key, so rewording a help text changes what callers must ask for.
    // The search covers nested children and thus the swatches of an open picker too, whose
    // tooltips are their colour texts. The first match wins, and null means there is none.
    for (QAbstractButton *b : findChildren<QAbstractButton *>())
        if (b->toolTip() == help)
            return b;
    return nullptr;
}

void WriteFormatBar::refresh()
{
    for (const auto &[button, on] : std::as_const(toggles_))
        button->setOn(on());
    const QString key = WriteController::shared().format().style;
    QList<MenuFaceButton::Choice> choices;
    // Shown when the format's style key matches no row. For the key "h2" the loop replaces it with
    // "Heading".
    QString face = QStringLiteral("Normal text");
    for (const auto &[value, label] : styles()) {
        choices.append({value, label});
        if (value == key)
            face = label;
    }
    style_->setChoices(choices, key, face);
}

// Builds a popup without showing or placing it. `chosen` receives the swatch's colour text, or an
// empty string from the clearing swatch.
QFrame *WriteFormatBar::picker(QWidget *owner, const QStringList &colors,
                               const std::function<void(const QString &)> &chosen, bool clearControl)
{
    auto *frame = new Popover(owner, this);
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    // A copy, because the list passed in is a shared static one and the clearing entry belongs to
    // this popup only. The highlight picker ends up with 5 + 1 = 6 swatches.
    QStringList all = colors;
    if (clearControl)
        all.append(QString());
    for (const QString &hex : std::as_const(all)) {
        auto *swatch = new Swatch(hex, frame);
        if (hex.isEmpty()) {
            swatch->setToolTip(QStringLiteral("No highlight"));
            swatch->setAccessibleName(swatch->toolTip());
        }
        // Both values are copied into the connection, which lasts until the swatch goes away with
        // its popup.
        connect(swatch, &QAbstractButton::clicked, this, [chosen, hex] { chosen(hex); });
        layout->addWidget(swatch);
    }
    return frame;
}

void WriteFormatBar::closePickers()
{
    // A null entry is a picker that was never opened or has already been deleted.
    for (QFrame *open : {colors_.data(), marks_.data()})
        if (open)
            open->close();
}

void WriteFormatBar::toggleColors()
{
    togglePicker(colors_, colorButton_, colorSwatches(), false, [](const QString &hex) {
        // Records the choice for the button's stripe before the same colour is sent to the text.
        WriteController::shared().setLastColor(hex);
        WriteController::shared().apply(WFormat::color(hex));
    });
}

void WriteFormatBar::toggleMarks()
{
    togglePicker(marks_, markButton_, markSwatches(), true, [](const QString &hex) {
        // The clearing swatch's empty text becomes nullopt, a highlight command without a colour.
        WriteController::shared().apply(WFormat::highlight(hex.isEmpty() ? std::nullopt : std::optional<QString>(hex)));
    });
}

// A picker's own button toggles it; opening one closes the other; choosing
// a colour closes it.
void WriteFormatBar::togglePicker(QPointer<QFrame> &open, QWidget *owner, const QStringList &colors,
                                  bool clearControl, const std::function<void(const QString &)> &chosen)
{
    // Must be worked out before closePickers(), after which neither picker is visible. With the
    // picker open, a press on its button hides the popup first; when the click follows 80 ms
    // later, visibility alone would say "closed" and open it again, but the stamp says it was
    // open.
    const bool wasOpen = closedByThisClick(owner) || (open && open->isVisible());
    closePickers();
    if (wasOpen)
        return;
    // `open` refers to colors_ or marks_, so this assignment is what the header's accessors see.
    // The popup is deleted only after control returns to the event loop, so closing it from its
    // own swatch's click leaves that swatch alive until the click is done.
    open = picker(owner, colors, [this, chosen](const QString &hex) {
        chosen(hex);
        closePickers();
    }, clearControl);
    // The size is settled from the layout before the popup is placed and shown.
    open->adjustSize();
    // A popup is a window of its own and is placed in global coordinates: here 4 below the button,
    // with left edges aligned.
    open->move(owner->mapToGlobal(QPoint(0, owner->height() + 4)));
    open->show();
}

} // namespace ink
