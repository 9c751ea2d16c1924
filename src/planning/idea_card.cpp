#include "planning/idea_card.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTextCursor>
#include <QVBoxLayout>
#include <cmath>

#include "planning/idea_ops.h"
#include "platform/symbol_icon.h"
#include "store/store.h"
#include "theme/destructive_menu_style.h"
#include "theme/font_family.h"
#include "theme/paper_shadow.h"
#include "theme/scr_armed_icon.h"
#include "theme/scr_flow.h"
#include "theme/scr_icon_button.h"
#include "theme/scr_paint.h"
#include "theme/screen_text.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

constexpr qreal cornerRadius = 4;
constexpr qreal stripWidth = 3;
constexpr qreal lineGap = 3;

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

IdeaTextEdit::IdeaTextEdit(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    document()->setDocumentMargin(0);
    viewport()->setAutoFillBackground(false);
    setTabChangesFocus(true);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(document(), &QTextDocument::contentsChanged, this, [this] { updateGeometry(); });
}

void IdeaTextEdit::setStoredText(const QString &text)
{
    if (toPlainText() == text)
        return;
    const QSignalBlocker quiet(this);
    setPlainText(text);
    spaceLines();
    updateGeometry();
}

void IdeaTextEdit::spaceLines()
{
    // Three points between lines in every paragraph; paragraphs typed later
    // take the format of the one they split.
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(lineGap, QTextBlockFormat::LineDistanceHeight);
    cursor.mergeBlockFormat(format);
}

int IdeaTextEdit::heightForWidth(int width) const
{
    QTextDocument *doc = document();
    const int textWidth = std::max(1, width - 2 * frameWidth());
    if (doc->textWidth() != textWidth)
        doc->setTextWidth(textWidth);
    return int(std::ceil(doc->size().height())) + 2 * frameWidth();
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
    if (wanted != height())
        updateGeometry();
}

IdeaCard::IdeaCard(Store &store, const Idea &idea, QWidget *parent)
    : QWidget(parent), store_(store), idea_(idea)
{
    text_ = new IdeaTextEdit;
    text_->setFont(fontFamily(QStringLiteral("Courier Prime"), 14.5, false, false));
    text_->setAccessibleName(QStringLiteral("Idea"));
    text_->setStoredText(idea.text);

    tagsRow_ = new QWidget;
    tagsFlow_ = new ScrFlow(6, 2, tagsRow_);
    tagsFlow_->setContentsMargins(0, 0, 0, 0);
    QSizePolicy flowPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    flowPolicy.setHeightForWidth(true);
    tagsRow_->setSizePolicy(flowPolicy);

    auto *footer = new CardFooter;
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(2);
    date_ = new QLabel;
    date_->setTextFormat(Qt::PlainText);
    date_->setFont(systemFont(11));
    pin_ = new ScrIconButton(QStringLiteral("pin"), QStringLiteral("Pin to top"));
    scene_ = new ScrIconButton(QStringLiteral("rectangle.portrait.badge.plus"), QStringLiteral("Turn into a scene card"));
    delete_ = new ScrArmedIcon(QStringLiteral("trash"), QStringLiteral("Delete idea"), QStringLiteral("Delete?"));
    row->addWidget(date_);
    row->addStretch(1);
    row->addWidget(pin_);
    row->addWidget(scene_);
    row->addWidget(delete_);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(outsets.left() + 14, outsets.top() + 12, outsets.right() + 14, outsets.bottom() + 6);
    column->setSpacing(6);
    column->addWidget(text_);
    column->addWidget(tagsRow_);
    column->addWidget(footer);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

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
    ScrPaint::followTheme(this, [this] {
        const Theme &t = ThemeContext::current();
        ScrPaint::setTextColor(date_, t.muted);
        QPalette palette = text_->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::Text, t.ink);
        palette.setColor(QPalette::Highlight, t.accentSoft);
        palette.setColor(QPalette::HighlightedText, t.ink);
        text_->setPalette(palette);
        for (QLabel *tag : tagsRow_->findChildren<QLabel *>())
            ScrPaint::setTextColor(tag, t.accent);
    });
    setIdea(idea);
}

void IdeaCard::setIdea(const Idea &idea)
{
    if (idea == idea_ && !date_->text().isEmpty())
        return;
    idea_ = idea;
    text_->setStoredText(idea.text);
    showTags(tagsOf(idea.text));
    date_->setText(ScreenText::shortDate(QDateTime::fromMSecsSinceEpoch(idea.created)));
    const bool pinned = isPinned();
    pin_->setSymbol(pinned ? QStringLiteral("pin.fill") : QStringLiteral("pin"));
    pin_->setToolTip(pinned ? QStringLiteral("Unpin") : QStringLiteral("Pin to top"));
    pin_->setAccessibleName(pin_->toolTip());
    pin_->setOn(pinned);
    update();
}

void IdeaCard::showTags(const QStringList &tags)
{
    if (tags == tags_ && tagsFlow_->count() == tags.size())
        return;
    tags_ = tags;
    while (QLayoutItem *item = tagsFlow_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QColor accent = ThemeContext::current().accent;
    for (const QString &tag : tags) {
        auto *label = new QLabel(QStringLiteral("#") + tag);
        label->setTextFormat(Qt::PlainText);
        label->setFont(systemFont(11.5, QFont::DemiBold));
        ScrPaint::setTextColor(label, accent);
        tagsFlow_->addWidget(label);
    }
    tagsRow_->setVisible(!tags.isEmpty());
}

QStringList IdeaCard::tagTexts() const
{
    QStringList out;
    for (const QString &tag : tags_)
        out.append(QStringLiteral("#") + tag);
    return out;
}

void IdeaCard::togglePin()
{
    const QString id = idea_.id;
    store_.edit([&id](Project &project) { IdeaOps::togglePin(project, id); });
}

void IdeaCard::toScene()
{
    const QString text = idea_.text;
    int chapter = 0;
    store_.edit([&](Project &project) { chapter = IdeaOps::toScene(project, text); });
    if (chapter > 0)
        store_.say(IdeaOps::toSceneToast(chapter));
}

void IdeaCard::remove()
{
    const QString id = idea_.id;
    store_.edit([&id](Project &project) { IdeaOps::remove(project, id); });
}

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
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void IdeaCard::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect().marginsRemoved(outsets));
    PaperShadow::paint(p, card, cornerRadius, t.dark);
    QPainterPath shape;
    shape.addRoundedRect(card, cornerRadius, cornerRadius);
    p.fillPath(shape, t.paper);
    if (isPinned()) {
        // The strip follows the card's rounded leading corners and is square inside.
        p.save();
        p.setClipPath(shape);
        p.fillRect(QRectF(card.left(), card.top(), stripWidth, card.height()), t.accent);
        p.restore();
    }
}

} // namespace ink
