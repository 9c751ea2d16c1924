/*
 * Builds and paints one relation as a card with a coloured bar, and reports what the user does to
 * it through signals that carry ids. It stores nothing itself: edits go out as signals, and
 * setRelation brings the resulting state back into the widgets. The constructor goes through the
 * same setRelation, so first display and later updates follow one path. Colours are worked out
 * again in restyle and at each paint, which lets the card follow a theme change.
 */
#include "planning/relation_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "theme/avatar.h"
#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "theme/scr_icon_button.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {
constexpr qreal radius = 10;
constexpr qreal barWidth = 4;
} // namespace

// The other person's name as a link: semibold ink, underlined in the line colour.
class RelationNameButton : public QAbstractButton
{
public:
    explicit RelationNameButton(QWidget *parent = nullptr)
        : QAbstractButton(parent)
    {
        setFont(systemFont(14, QFont::DemiBold));
        setCursor(Qt::PointingHandCursor);
        // The button never grows past its name but may shrink in a narrow card, where paintEvent
        // then elides the text.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        // Rounding up and adding 1 keeps a name from being elided at its own preferred width: an
        // advance of 41.3 gives 43.
        const QFontMetricsF fm(font());
        return QSize(int(std::ceil(fm.horizontalAdvance(text()))) + 1, int(std::ceil(fm.height())) + 2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Theme &t = ThemeContext::current();
        QPainter p(this);
        const QFontMetricsF fm(font());
        p.setPen(t.ink);
        p.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignTop, fm.elidedText(text(), Qt::ElideRight, width()));
        // The text is drawn from the top of the widget, so the baseline lies at the ascent and the
        // underline is measured from there.
        const qreal y = fm.ascent() + fm.underlinePos() + 0.5;
        p.setPen(QPen(t.line, 1));
        // The line ends with the text when the button is wider, and at the button's edge when the
        // name is elided.
        p.drawLine(QPointF(0, y), QPointF(std::min<qreal>(width(), fm.horizontalAdvance(text())), y));
    }
};

// The relation's id is taken only here. setRelation does not change it, so a card must be given
// the same relation for its whole life, or its note and remove signals would name the wrong one.
RelationCard::RelationCard(const Relation &relation, const StoryCharacter &other, bool mine, QWidget *parent)
    : QWidget(parent), relationId_(relation.id)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    avatar_ = new Avatar(other, 30);
    row->addWidget(avatar_, 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *head = new QHBoxLayout;
    head->setSpacing(6);
    kind_ = new QLabel;
    kind_->setTextFormat(Qt::PlainText);
    QFont kindFont = systemFont(11.5, QFont::Bold);
    kindFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
    kind_->setFont(kindFont);
    head->addWidget(kind_, 0, Qt::AlignVCenter);
    name_ = new RelationNameButton;
    // otherId_ is read at the click, so the signal names the person last set by setRelation.
    connect(name_, &QAbstractButton::clicked, this, [this] { emit otherClicked(otherId_); });
    head->addWidget(name_, 0, Qt::AlignVCenter);
    head->addStretch();
    texts->addLayout(head);
    note_ = new QLineEdit;
    note_->setFrame(false);
    note_->setFont(systemFont(13));
    note_->setPlaceholderText(QStringLiteral("Add a note: how it started, what's unresolved…"));
    note_->setAccessibleName(QStringLiteral("Note"));
    note_->setText(relation.note);
    // textEdited fires for the user's typing but not for setText, so a note written by setRelation
    // is not sent back out as an edit.
    connect(note_, &QLineEdit::textEdited, this, [this](const QString &text) { emit noteEdited(relationId_, text); });
    texts->addWidget(note_);
    row->addLayout(texts, 1);

    remove_ = new ScrIconButton(QStringLiteral("trash"), QStringLiteral("Remove this relationship"));
    connect(remove_, &QAbstractButton::clicked, this, [this] { emit removeClicked(relationId_); });
    row->addWidget(remove_, 0, Qt::AlignVCenter);
    ScrPaint::followTheme(this, [this] { restyle(); });
    // This needs all the child widgets made above, and it fills in the texts and colours they
    // still lack.
    setRelation(relation, other, mine);
}

QAbstractButton *RelationCard::nameButton() const
{
    return name_;
}

void RelationCard::setRelation(const Relation &relation, const StoryCharacter &other, bool mine)
{
    const Relation::Type &type = relation.info();
    otherId_ = other.id;
    group_ = type.group;
    avatar_->setCharacter(other);
    // The same type reads differently from each end: `mine` picks the a-to-b wording, otherwise
    // the b-to-a wording is used.
    kind_->setText((mine ? type.aToB : type.bToA).toUpper());
    // The substitute is for display only; the stored name stays empty.
    const QString name = other.name.isEmpty() ? QStringLiteral("Unnamed") : other.name;
    if (name_->text() != name) {
        name_->setText(name);
        name_->updateGeometry();
    }
    if (note_->text() != relation.note)
        note_->setText(relation.note);
    restyle();
}

QString RelationCard::kindText() const
{
    return kind_->text();
}

QColor RelationCard::groupColor() const
{
    return ThemeContext::current().groupColor(group_);
}

void RelationCard::restyle()
{
    const Theme &t = ThemeContext::current();
    ScrPaint::setTextColor(kind_, t.groupColor(group_));
    ScrPaint::setTextColor(note_, t.muted);
    // The copy is taken after the text colour is set, so writing it back keeps that colour. The
    // clear base lets the card's panel colour show through the field.
    QPalette palette = note_->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::PlaceholderText, withOpacity(t.muted, 0.7));
    note_->setPalette(palette);
    update();
}

void RelationCard::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset centres the 1 wide outline within the edge pixels: a card 200 wide is
    // outlined from 0.5 to 199.5, and no part of the stroke is cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    p.fillPath(shape, t.panel);
    p.save();
    // The clip rounds the bar's left corners to match the card. It is lifted before the outline is
    // drawn, as it would otherwise cut away the outer half of the stroke.
    p.setClipPath(shape);
    p.fillRect(QRectF(box.left(), box.top(), barWidth, box.height()), groupColor());
    p.restore();
    p.setPen(QPen(t.line, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

} // namespace ink
