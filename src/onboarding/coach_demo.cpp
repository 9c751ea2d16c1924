/*
 * Plays a short scripted chat as a column of rows, either all at once when motion is reduced or
 * line by line on the clock of a SequenceRunner. Each line becomes a box holding a bubble, plus an
 * avatar for the coach. setStep adds the missing rows, placeRows measures the whole column and
 * gives every row a new place, and enter then fades the new ones in. A box's position is the sum
 * of its spring and a temporary rise, and moveRow is the one place that adds them.
 */
#include "onboarding/coach_demo.h"

#include <QLabel>
#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

#include "onboarding/chat_bubble.h"
#include "onboarding/fade_in.h"
#include "onboarding/onb_palette.h"
#include "onboarding/sequence_runner.h"
#include "platform/symbol_icon.h"
#include "theme/spring.h"
#include "feedback/typed_text.h"

namespace ink {

namespace {

constexpr int padding = 22;
constexpr int rowGap = 12;
constexpr int writerRoom = 70;
constexpr int coachRoom = 50;
constexpr int avatarSide = 30;
constexpr int avatarGap = 8;
constexpr int enterMs = 350;
constexpr int writerRise = 24;
constexpr double typingSpeed = 0.02;
// Names the dynamic property in which a box keeps how far below its place it still is while
// entering.
constexpr const char *riseKey = "rise";

QFont bubbleFont() { return brandFont(QStringLiteral("Public Sans"), 14.5, QFont::Normal); }

// The coach's face: sparkles on a copper disc.
class CoachAvatar : public QWidget
{
public:
    explicit CoachAvatar(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(avatarSide, avatarSide);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Brand::copper());
        painter.drawEllipse(QRectF(rect()));
        const qreal side = SymbolIcon::sideForFontSize(13);
        SymbolIcon::paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side),
                          QStringLiteral("sparkles"), Qt::white);
    }
};

} // namespace

CoachDemo::CoachDemo(bool reduceMotion, QWidget *parent)
    : QWidget(parent), reduceMotion_(reduceMotion), runner_(new SequenceRunner(this))
{
    // With reduced motion the whole script is laid out here and no step is given to the runner.
    if (reduceMotion_) {
        setStep(int(script().size()));
        return;
    }
    for (int i = 0; i < script().size(); ++i)
        runner_->at(script().at(i).atMs, [this, i] { setStep(i + 1); });
}

const QList<CoachDemo::Line> &CoachDemo::script()
{
    static const QList<Line> lines{
        {true, QStringLiteral("I'm stuck in chapter three. Nothing happens."), 400},
        {false, QStringLiteral("What does Maren want most right now, and who is standing in her way?"), 1300},
        {true, QStringLiteral("She wants to warn Ida. Tobias wants the harbor open."), 3900},
        {false,
         QStringLiteral("Good tension. What would happen if they ended up in the same room? What would Maren have to "
                        "risk?"),
         4800}};
    return lines;
}

// The step is the number of script lines on screen. A step already reached adds no rows, and a
// jump ahead adds all the lines in between.
void CoachDemo::setStep(int step)
{
    // Marks where the new rows begin, so rows already on screen do not fade in again.
    const int before = int(rows_.size());
    while (step_ < step) {
        const Line &line = script().at(step_++);
        rows_.append(line.writer ? mine(line.text) : coach(line.text));
        // Qt does not show a child by itself when it is added to a parent that is already visible.
        rows_.last().box->show();
    }
    // The rows need their sizes and places before their entrance starts.
    placeRows();
    if (!reduceMotion_)
        for (int i = before; i < rows_.size(); ++i)
            enter(rows_.at(i));
}

QList<QWidget *> CoachDemo::rows() const
{
    QList<QWidget *> boxes;
    for (const Row &row : rows_)
        boxes.append(row.box);
    return boxes;
}

// The null avatar is what marks a row as the writer's; placeRows and enter both go by it.
CoachDemo::Row CoachDemo::mine(const QString &text)
{
    auto *box = new QWidget(this);
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(bubbleFont());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return {box, new ChatBubble(label, [](Brand) { return Brand::red(); }, box), nullptr, text, follow(box)};
}

CoachDemo::Row CoachDemo::coach(const QString &text)
{
    auto *box = new QWidget(this);
    auto *typed = new TypedText(text, bubbleFont(), OnbPalette::heading(Brand::of(this)), typingSpeed, 0, false,
                                std::nullopt);
    // The answer's bubble may be narrower than its text on one line, so the text has to wrap.
    typed->setWrapping(true);
    // The typing keeps the sequence's clock, and ends with it.
    typed->setPacing([runner = runner_](int ms, std::function<void()> step) { runner->after(ms, std::move(step)); });
    return {box, new ChatBubble(typed, OnbPalette::tile, box), new CoachAvatar(box), text, follow(box)};
}

bool CoachDemo::event(QEvent *event)
{
    // The answers were given their colour when they were made and must be told of a new one. The
    // bubbles look theirs up as they paint, and the writer's text is white on any brand.
    if (event->type() == Brand::changeEvent())
        for (TypedText *answer : findChildren<TypedText *>())
            answer->setColor(OnbPalette::heading(Brand::of(this)));
    return QWidget::event(event);
}

void CoachDemo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeRows();
}

void CoachDemo::placeRows()
{
    // Each bubble is as wide as its text on one line, up to the room its row
    // leaves: 70 points free on the writer's left, 50 on the coach's right.
    const int room = width() - 2 * padding;
    // The measuring font must be the one the bubbles use, or the widths would not fit their texts.
    const QFontMetricsF metrics(bubbleFont());
    QList<QRect> bubbles;
    int total = 0;
    for (const Row &row : std::as_const(rows_)) {
        const int lead = row.avatar ? avatarSide + avatarGap : 0;
        // In a demo 500 wide the room is 456, so a writer's bubble gets at most 386 and a coach's,
        // after the 38 for the avatar, at most 368. The lower bound of 25 leaves the content at
        // least 1 pixel between its paddings.
        const int widest = std::max(2 * ChatBubble::padding + 1,
                                    room - lead - (row.avatar ? coachRoom : writerRoom));
        // Rounding up and adding 2 pixels gives some slack, so that a text which fits on one line
        // is not wrapped by a fraction of a pixel.
        const int natural = int(std::ceil(metrics.horizontalAdvance(row.text))) + 2 * ChatBubble::padding + 2;
        const int bubbleWidth = std::min(natural, widest);
        const int bubbleHeight =
            row.bubble->content()->heightForWidth(bubbleWidth - 2 * ChatBubble::padding) + 2 * ChatBubble::padding;
        // The place is relative to the row's box, which spans the whole room: the writer's bubble
        // ends at its right edge, the coach's starts after the avatar.
        bubbles.append(QRect(row.avatar ? lead : room - bubbleWidth, 0, bubbleWidth, bubbleHeight));
        total += std::max(bubbleHeight, row.avatar ? avatarSide : 0);
    }
    // There is one gap fewer than there are rows, and none for an empty chat.
    total += std::max<int>(0, int(rows_.size()) - 1) * rowGap;
    // The column is centred but starts no higher than the padding: in a height of 400, a total of
    // 300 starts at 50 and one of 390 at 22.
    int y = std::max(padding, (height() - total) / 2);
    for (int i = 0; i < rows_.size(); ++i) {
        const Row &row = rows_.at(i);
        const int rowHeight = std::max(bubbles[i].height(), row.avatar ? avatarSide : 0);
        row.box->resize(room, rowHeight);
        // Rows already there spring to their new places as the chat grows.
        if (reduceMotion_)
            row.top->jump(y);
        else
            row.top->setTarget(y);
        // Places the box from the spring's present value at once, without waiting for its next
        // change.
        moveRow(row.box, row.top);
        row.bubble->setGeometry(bubbles[i]);
        if (row.avatar)
            row.avatar->move(0, 0);
        y += rowHeight + rowGap;
    }
}

// The box owns the spring and is the context of the connection, so both go when the box does.
SpringValue *CoachDemo::follow(QWidget *box)
{
    auto *top = new SpringValue(0.4, 0.8, box);
    connect(top, &SpringValue::changed, box, [box, top] { moveRow(box, top); });
    return top;
}

void CoachDemo::moveRow(QWidget *box, const SpringValue *top)
{
    // A box without the property reads as 0, so the coach's rows stand exactly where their spring
    // is.
    box->move(padding, int(std::lround(top->value() + box->property(riseKey).toReal())));
}

void CoachDemo::enter(const Row &row)
{
    // The writer's lines rise from below as they fade in; the coach's only fade.
    if (row.avatar) {
        fadeIn(row.box, enterMs);
        return;
    }
    QWidget *box = row.box;
    SpringValue *top = row.top;
    // The rise shrinks from 24 through 12 at half way to 0, and adds to the spring, so a row can
    // enter while it is also being moved. The lambda holds copies of the pointers because it
    // outlives this call, while the rows in the list may move in memory as it grows.
    fadeIn(box, enterMs, [box, top](double progress) {
        box->setProperty(riseKey, writerRise * (1 - progress));
        moveRow(box, top);
    });
}

} // namespace ink
