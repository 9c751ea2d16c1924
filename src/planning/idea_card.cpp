/*
 * Shows one idea as a paper card with an editable text, its tags, and a footer of date and
 * actions. Typing goes through the store into the project, and setIdea() takes a stored idea back
 * into the widgets without disturbing the field when its text already matches. Heights can be
 * computed without building a card, so the static measurements must use the same fonts, margins
 * and spacing as the widgets. To make repaints cheap, the text field keeps a picture of itself and
 * copies it while nothing but plain text is showing.
 */
#include "planning/idea_card.h"

#include <QAbstractTextDocumentLayout>
#include <QBackingStore>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QPainter>
#include <QTextCursor>
#include <QVBoxLayout>
#include <cmath>

#include "planning/idea_ops.h"
#include "planning/paper_ground.h"
#include "platform/symbol_icon.h"
#include "store/store.h"
#include "theme/destructive_menu_style.h"
#include "theme/font_family.h"
#include "theme/scr_armed_icon.h"
#include "theme/scr_flow.h"
#include "theme/scr_icon_button.h"
#include "theme/scr_paint.h"
#include "theme/screen_text.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

constexpr qreal cornerRadius = 4;
constexpr qreal lineGap = 3;
// The card's stack: its insets inside the paper and the space between its rows.
constexpr QMargins padding{14, 12, 14, 6};
// The layout and IdeaCard::heightFor() both use these values; a number changed in one place alone
// would make measured and built cards differ in height.
constexpr int rowSpacing = 6;
constexpr int footerTopInset = 4;
constexpr qreal tagSpacing = 6;
constexpr qreal tagLineSpacing = 2;

QFont textFont()
{
    return fontFamily(QStringLiteral("Courier Prime"), 14.5, false, false);
}

QFont dateFont()
{
    return systemFont(11);
}

QFont tagFont()
{
    return systemFont(11.5, QFont::DemiBold);
}

// As tall as the date or the buttons beside it, whichever is taller.
int footerHeight()
{
    return footerTopInset + std::max(QFontMetrics(dateFont()).height(), ScrIconButton::Look().side);
}

// The tags come without their sign, so it is put back: a text with #wreck and #plot gives those
// two strings again.
QStringList tagTextsOf(const QString &text)
{
    QStringList out;
    for (const QString &tag : tagsOf(text))
        out.append(QStringLiteral("#") + tag);
    return out;
}

QList<QSizeF> tagSizes(const QStringList &texts)
{
    const QFontMetricsF metrics(tagFont());
    QList<QSizeF> sizes;
    for (const QString &text : texts)
        sizes.append(QSizeF(metrics.horizontalAdvance(text), metrics.height()));
    return sizes;
}

int tagsHeight(const QStringList &texts, int width)
{
    // Rounded up, so that a height of 31.2 takes 32 pixels and the last line is not cut.
    return int(std::ceil(ScrFlow::sizeThatFits(qreal(width), tagSizes(texts), tagSpacing, tagLineSpacing).height()));
}

// The footer with its hairline along the top edge.
class CardFooter : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(QRect(0, 0, width(), 1), ThemeContext::current().line);
    }
};

} // namespace

// The tags of a card, painted and wrapped like words: plain text, not
// buttons, and measured the same way whether or not a card is built.
class IdeaTagLine : public QWidget
{
public:
    IdeaTagLine()
    {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setFont(tagFont());
        // Hidden until there are tags, so that the column leaves no row or spacing for it;
        // IdeaCard::heightFor() likewise adds the row only when tags exist.
        setVisible(false);
        ScrPaint::followTheme(this);
    }

    const QStringList &texts() const { return texts_; }

    void setTexts(const QStringList &texts)
    {
        if (texts == texts_)
            return;
        texts_ = texts;
        setAccessibleName(texts.join(QLatin1Char(' ')));
        // The line must already sit in its card when this shows it, as a widget without a parent
        // would open as a window. The card calls this only after filling its layout.
        setVisible(!texts.isEmpty());
        updateGeometry();
        update();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return tagsHeight(texts_, width); }
    QSize sizeHint() const override
    {
        // Without a width limit, this is the size the tags would like; heightForWidth() gives the
        // height once the width is known.
        const QSizeF size = ScrFlow::sizeThatFits(std::nullopt, tagSizes(texts_), tagSpacing, tagLineSpacing);
        return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(ThemeContext::current().accent);
        const QFontMetricsF metrics(font());
        const QList<QPointF> places =
            ScrFlow::placements(QRectF(rect()), tagSizes(texts_), tagSpacing, tagLineSpacing);
        // The places are top left corners, while drawText at a point expects the baseline, hence
        // the added ascent.
        for (qsizetype i = 0; i < texts_.size(); ++i)
            p.drawText(places[i] + QPointF(0, metrics.ascent()), texts_[i]);
    }

private:
    QStringList texts_;
};

// Sets the field up to be as tall as its text, with no scroll bars, frame or margin. The measuring
// document in heightFor() has to match these settings, or cards would be given the wrong height.
IdeaTextEdit::IdeaTextEdit(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    document()->setDocumentMargin(0);
    viewport()->setAutoFillBackground(false);
    // Tab moves on to the next widget instead of typing a tab into the idea.
    setTabChangesFocus(true);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    spaceLines(document());
    // Both connections belong to the document the field starts with and its layout. Replacing that
    // document would leave old pictures in use after a change.
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        forgetPicture();
        updateGeometry();
    });
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::update, this, &IdeaTextEdit::forgetPicture);
}

// The ground is the colour the kept picture is filled with. The live field does not paint it, as
// its own background is transparent and the card's paper shows through.
void IdeaTextEdit::setGround(const QColor &ground)
{
    if (ground == ground_)
        return;
    ground_ = ground;
    forgetPicture();
    viewport()->update();
}

bool IdeaTextEdit::showsTextAlone() const
{
    // A caret, a selection, a drop place or a placeholder are painted over
    // the text; only the text alone is kept.
    return ground_.isValid() && ground_.alpha() == 255 && !hasFocus() && !textCursor().hasSelection()
           && extraSelections().isEmpty() && !dragOver_ && (placeholderText().isEmpty() || !document()->isEmpty());
}

// A picture counts only while its size, pixel ratio and scroll position match the viewport.
// Changes of text or colour are not checked here; they must call forgetPicture().
bool IdeaTextEdit::pictureFits() const
{
    return !picture_.isNull() && picture_.deviceIndependentSize() == QSizeF(viewport()->size())
           && picture_.devicePixelRatio() == viewport()->devicePixelRatioF()
           && pictureScroll_ == QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void IdeaTextEdit::forgetPicture()
{
    picture_ = QImage();
}

void IdeaTextEdit::takePicture()
{
    // Cleared before the checks, so that a later paint can ask again even if this attempt gives
    // up.
    pictureAsked_ = false;
    QBackingStore *store = window()->backingStore();
    // The call was queued, so the field may since have been hidden, focused or painted; everything
    // is checked again. The last test also guards the cast below, which is valid only when the
    // window is backed by an image.
    if (!isVisible() || !showsTextAlone() || pictureFits() || !store
        || store->paintDevice()->devType() != QInternal::Image)
        return;
    // The window's own format, so that the text is smoothed as it is there.
    const QImage::Format format = static_cast<const QImage *>(store->paintDevice())->format();
    const qreal ratio = viewport()->devicePixelRatioF();
    // A viewport of 200 by 60 at a ratio of 2 needs a picture of 400 by 120 pixels.
    QImage picture((QSizeF(viewport()->size()) * ratio).toSize(), format);
    picture.setDevicePixelRatio(ratio);
    // The rendering is asked for without a window background, so the ground is laid first.
    picture.fill(ground_);
    // Rendering comes back through paintEvent(), and this flag makes it draw the real text there
    // instead of looking for a picture or asking for another.
    takingPicture_ = true;
    viewport()->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    takingPicture_ = false;
    // Kept only after rendering, so a forgetPicture() set off by the layout meanwhile does not
    // throw the new picture away.
    picture_ = picture;
    pictureScroll_ = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void IdeaTextEdit::paintEvent(QPaintEvent *event)
{
    // The fields of a page of cards are repainted at every change of the
    // page, and laying glyphs one by one costs many times a picture's copy.
    paintedFromPicture_ = false;
    // The first paint of a plain text draws the glyphs and asks for a picture; later paints copy
    // that picture until it is forgotten or stops fitting.
    if (!takingPicture_ && showsTextAlone()) {
        if (pictureFits()) {
            QPainter(viewport()).drawImage(QPoint(), picture_);
            paintedFromPicture_ = true;
            return;
        }
        // One request at a time is enough. It is queued because rendering the field from within
        // its own paint event would be recursive.
        if (!pictureAsked_) {
            pictureAsked_ = true;
            QMetaObject::invokeMethod(this, &IdeaTextEdit::takePicture, Qt::QueuedConnection);
        }
    }
    QTextEdit::paintEvent(event);
}

void IdeaTextEdit::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    switch (event->type()) {
    // These events alter how the same text looks, and the document need not report any change for
    // them.
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
        forgetPicture();
        break;
    default:
        break;
    }
}

void IdeaTextEdit::dragEnterEvent(QDragEnterEvent *event)
{
    // Set before the base class handles the event, so that a repaint it causes already draws the
    // live field with its drop place.
    dragOver_ = true;
    QTextEdit::dragEnterEvent(event);
}

void IdeaTextEdit::dragLeaveEvent(QDragLeaveEvent *event)
{
    dragOver_ = false;
    QTextEdit::dragLeaveEvent(event);
}

void IdeaTextEdit::dropEvent(QDropEvent *event)
{
    // A drop ends the drag without a leave event, so the mark has to be cleared here as well.
    dragOver_ = false;
    QTextEdit::dropEvent(event);
}

// Takes a text from the store. When typing comes back from the store the texts are equal, and
// returning early keeps the caret and the undo history, both of which setPlainText would reset.
void IdeaTextEdit::setStoredText(const QString &text)
{
    if (toPlainText() == text)
        return;
    // Silences the field's own textChanged, so the card does not write the text back to the store.
    // The document's signals still run, so the old picture is forgotten.
    const QSignalBlocker quiet(this);
    setPlainText(text);
    // Replacing the text drops the paragraph formats, so the spacing is applied again.
    spaceLines(document());
    updateGeometry();
}

void IdeaTextEdit::spaceLines(QTextDocument *document)
{
    // Three points between lines in every paragraph; paragraphs typed later
    // take the format of the one they split.
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(lineGap, QTextBlockFormat::LineDistanceHeight);
    // Merging changes the line height alone and leaves other paragraph settings as they are.
    cursor.mergeBlockFormat(format);
}

int IdeaTextEdit::heightFor(const QString &text, const QFont &font, int width)
{
    // One document, set up as a field's own, measures every text; it lives
    // as long as the application.
    static QPointer<QTextDocument> measure;
    if (!measure) {
        // The application owns the document and deletes it; the pointer then becomes null, so a
        // later call would build a new one.
        measure = new QTextDocument(QCoreApplication::instance());
        measure->setDocumentMargin(0);
        measure->setUndoRedoEnabled(false);
        QTextOption option = measure->defaultTextOption();
        // The same wrapping that QTextEdit uses by default; with another mode the line counts
        // would differ from the field's.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        measure->setDefaultTextOption(option);
    }
    // A new default font lays out the old text again: set only when it differs.
    if (measure->defaultFont() != font)
        measure->setDefaultFont(font);
    measure->setPlainText(text);
    spaceLines(measure);
    // A negative width would mean no wrapping at all, so a card too narrow for its insets is
    // measured at 1.
    measure->setTextWidth(std::max(1, width));
    return int(std::ceil(measure->size().height()));
}

int IdeaTextEdit::heightForWidth(int width) const
{
    // The field's own text is laid out at the field's width only: any other
    // width asked (a size hint, a layout trying widths) is measured aside.
    const QTextDocument *doc = document();
    const int textWidth = std::max(1, width - 2 * frameWidth());
    // The quick way is to read the height from the existing layout. Setting another width on the
    // field's own document would lay out its text again just to answer a question.
    const int height = doc->textWidth() == textWidth ? int(std::ceil(doc->size().height()))
                                                     : heightFor(toPlainText(), font(), textWidth);
    return height + 2 * frameWidth();
}

QSize IdeaTextEdit::sizeHint() const
{
    return {240, heightForWidth(240)};
}

QSize IdeaTextEdit::minimumSizeHint() const
{
    return {40, QFontMetrics(font()).height()};
}

void IdeaTextEdit::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    // The layout gave the height for this width; make sure the text agrees.
    const int wanted = heightForWidth(width());
    // The field does not resize itself; it asks the layout to query its height again. When the
    // heights agree nothing is asked, which ends the exchange.
    if (wanted != height())
        updateGeometry();
}

void IdeaTextEdit::keyPressEvent(QKeyEvent *event)
{
    // Return in an empty line of spaced paragraphs would only clear the
    // line's spacing; a new line keeps it.
    if (event->matches(QKeySequence::InsertParagraphSeparator)) {
        QTextCursor cursor = textCursor();
        cursor.insertBlock();
        // textCursor() returns a copy, so the moved caret has to be handed back to the field.
        setTextCursor(cursor);
        return;
    }
    QTextEdit::keyPressEvent(event);
}

IdeaCard::IdeaCard(Store &store, const Idea &idea, QWidget *parent)
    : QWidget(parent), store_(store), idea_(idea)
{
    text_ = new IdeaTextEdit;
    text_->setFont(textFont());
    text_->setAccessibleName(QStringLiteral("Idea"));
    // The text goes in before textChanged is connected, so building a card never edits the store.
    text_->setStoredText(idea.text);

    tags_ = new IdeaTagLine;

    auto *footer = new CardFooter;
    footer->setFixedHeight(footerHeight());
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(0, footerTopInset, 0, 0);
    row->setSpacing(2);
    date_ = new QLabel;
    date_->setTextFormat(Qt::PlainText);
    date_->setFont(dateFont());
    pin_ = new ScrIconButton(QStringLiteral("pin"), QStringLiteral("Pin to top"));
    scene_ = new ScrIconButton(QStringLiteral("rectangle.portrait.badge.plus"), QStringLiteral("Turn into a scene card"));
    delete_ = new ScrArmedIcon(QStringLiteral("trash"), QStringLiteral("Delete idea"), QStringLiteral("Delete?"));
    row->addWidget(date_);
    row->addStretch(1);
    row->addWidget(pin_);
    row->addWidget(scene_);
    row->addWidget(delete_);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(outsets + padding);
    column->setSpacing(rowSpacing);
    column->addWidget(text_);
    column->addWidget(tags_);
    column->addWidget(footer);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    // The signal also comes for formatting changes, so the text is compared before anything is
    // written. The id and text are copied because the edit can lead to setIdea(), which replaces
    // idea_ while the edit still needs them.
    connect(text_, &QTextEdit::textChanged, this, [this] {
        const QString id = idea_.id;
        const QString text = text_->toPlainText();
        if (text == idea_.text)
            return;
        store_.edit([&](Project &project) { IdeaOps::setText(project, id, text); });
    });
    connect(pin_, &QAbstractButton::clicked, this, &IdeaCard::togglePin);
    connect(scene_, &QAbstractButton::clicked, this, &IdeaCard::toScene);
    connect(delete_, &ScrArmedIcon::confirmed, this, &IdeaCard::remove);
    // The field's base colour is transparent so that the painted paper shows behind the text,
    // while setGround() gets the same paper colour for the kept picture.
    ScrPaint::followTheme(this, [this] {
        const Theme &t = ThemeContext::current();
        ScrPaint::setTextColor(date_, t.muted);
        text_->setGround(t.paper);
        QPalette palette = text_->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::Text, t.ink);
        palette.setColor(QPalette::Highlight, t.accentSoft);
        palette.setColor(QPalette::HighlightedText, t.ink);
        text_->setPalette(palette);
    });
    // Fills the tags, the date and the pin, which have nothing to show until now.
    setIdea(idea);
}

void IdeaCard::setIdea(const Idea &idea)
{
    // In the constructor idea_ already equals the idea, so the empty date is what tells a card not
    // yet filled from one that is up to date.
    if (idea == idea_ && !date_->text().isEmpty())
        return;
    idea_ = idea;
    text_->setStoredText(idea.text);
    tags_->setTexts(tagTextsOf(idea.text));
    date_->setText(ScreenText::shortDate(QDateTime::fromMSecsSinceEpoch(idea.created)));
    const bool pinned = isPinned();
    pin_->setSymbol(pinned ? QStringLiteral("pin.fill") : QStringLiteral("pin"));
    pin_->setToolTip(pinned ? QStringLiteral("Unpin") : QStringLiteral("Pin to top"));
    pin_->setAccessibleName(pin_->toolTip());
    pin_->setOn(pinned);
    update();
}

// Adds up the column as the constructor lays it out. Leaving the outsets aside, a width of 300
// gives the text 300 - 14 - 14 = 272, and the height is 12 + text + 6 + footer + 6, plus the tags
// and another 6 if there are any.
int IdeaCard::heightFor(const QString &text, int width)
{
    const QMargins insets = outsets + padding;
    const int inner = width - insets.left() - insets.right();
    int height = insets.top() + IdeaTextEdit::heightFor(text, textFont(), inner) + rowSpacing + footerHeight()
                 + insets.bottom();
    const QStringList tags = tagTextsOf(text);
    if (!tags.isEmpty())
        height += tagsHeight(tags, inner) + rowSpacing;
    return height;
}

QStringList IdeaCard::tagTexts() const
{
    return tags_->texts();
}

void IdeaCard::togglePin()
{
    // Copied, since the edit may replace idea_ before it has finished with the id.
    const QString id = idea_.id;
    store_.edit([&id](Project &project) { IdeaOps::togglePin(project, id); });
}

void IdeaCard::toScene()
{
    const QString text = idea_.text;
    int chapter = 0;
    store_.edit([&](Project &project) { chapter = IdeaOps::toScene(project, text); });
    // The chapter is filled in during the edit and stays 0 when no scene was made; then no message
    // is shown.
    if (chapter > 0)
        store_.say(IdeaOps::toSceneToast(chapter));
}

void IdeaCard::remove()
{
    const QString id = idea_.id;
    store_.edit([&id](Project &project) { IdeaOps::remove(project, id); });
}

// The entries call the same functions as the footer's buttons, so both ways act alike. Deleting
// from the menu takes effect at once, whereas the footer's icon acts on its confirmed signal. The
// caller must see to the menu's deletion, or it stays until the card goes.
QMenu *IdeaCard::buildMenu()
{
    auto *menu = new QMenu(this);
    const Theme &t = ThemeContext::current();
    menu->addAction(SymbolIcon::icon(QStringLiteral("pin"), t.ink),
                    isPinned() ? QStringLiteral("Unpin") : QStringLiteral("Pin to top"), this, &IdeaCard::togglePin);
    menu->addAction(SymbolIcon::icon(QStringLiteral("rectangle.portrait.badge.plus"), t.ink),
                    QStringLiteral("Turn into a scene card"), this, &IdeaCard::toScene);
    menu->addSeparator();
    DestructiveMenuStyle::markDestructive(menu->addAction(
        SymbolIcon::icon(QStringLiteral("trash"), t.accent), QStringLiteral("Delete idea"), this, &IdeaCard::remove));
    DestructiveMenuStyle::install(menu);
    return menu;
}

void IdeaCard::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = buildMenu();
    // popup() returns while the menu is still open, so the menu deletes itself on closing;
    // otherwise one would pile up under the card with every right click.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void IdeaCard::paintEvent(QPaintEvent *)
{
    // Only a pinned card has a strip. setIdea() calls update(), so pinning and unpinning show up
    // here.
    const std::optional<QColor> strip =
        isPinned() ? std::optional<QColor>(ThemeContext::current().accent) : std::nullopt;
    QPainter(this).drawImage(QPoint(), PaperGround::image(size(), outsets, cornerRadius, strip, devicePixelRatioF()));
}

} // namespace ink
