/*
 * Shows the result of Checkup::run for one novel: a count of passed checks, a bar for the word
 * goal, the stage with its advice, and a row for each check. The constructor makes the fixed parts
 * empty, and show fills them and rebuilds the rows from nothing. A copy of the project is kept so
 * that a theme change can run show again, since some colours are written into the texts when they
 * are made. A click on a row's button comes out as actionRequested with that check's action.
 */
#include "coach/coach_checkup_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <cmath>

#include "theme/eyebrow.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/pill.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"
#include "theme/wrapped_text.h"

namespace ink {

namespace {

// The share of the word goal as a capsule of the look's gradient over a line.
class GoalBar : public QWidget
{
public:
    explicit GoalBar(QWidget *parent = nullptr) : QWidget(parent) { setFixedHeight(8); }
    void setShare(double share)
    {
        // The share passed in is not capped. At 1.5 the bar is simply full, while the stage line
        // still says 150%.
        share_ = std::clamp(share, 0.0, 1.0);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Theme &theme = ThemeContext::current();
        const QRectF track(rect());
        QPainterPath whole;
        whole.addRoundedRect(track, 4, 4);
        painter.fillPath(whole, theme.line);
        // With nothing written, the bare track is the whole picture.
        if (share_ <= 0)
            return;
        QRectF done = track;
        done.setWidth(track.width() * share_);
        QPainterPath filled;
        filled.addRoundedRect(done, 4, 4);
        // The gradient spans the filled part, not the track, so its first and last colours both
        // show however short the bar is.
        QLinearGradient gradient(done.topLeft(), done.topRight());
        // Spreads the colours evenly from 0 to 1: three of them land at 0, 0.5 and 1. A single
        // colour is placed at 0, which avoids dividing by zero.
        for (qsizetype i = 0; i < theme.grad.size(); ++i)
            gradient.setColorAt(theme.grad.size() == 1 ? 0 : qreal(i) / qreal(theme.grad.size() - 1), theme.grad[i]);
        painter.fillPath(filled, gradient);
    }

private:
    double share_ = 0;
};

// The ✓ or ! of a check on a faint disc of its colour.
class CheckMark : public QWidget
{
public:
    explicit CheckMark(bool ok, QWidget *parent = nullptr) : QWidget(parent), ok_(ok) { setFixedSize(22, 22); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Theme &theme = ThemeContext::current();
        QColor color = ok_ ? theme.ok : theme.warn;
        QColor disc = color;
        // Made faint on a copy, so the sign drawn over the disc keeps its full colour.
        disc.setAlphaF(0.14f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(disc);
        painter.drawEllipse(QRectF(rect()));
        // The pen was turned off to leave the disc without an outline; text is drawn with the pen,
        // so it has to be set again.
        painter.setPen(color);
        painter.setFont(systemFont(12, QFont::Bold));
        painter.drawText(rect(), Qt::AlignCenter, ok_ ? QStringLiteral("✓") : QStringLiteral("!"));
    }

private:
    bool ok_;
};

} // namespace

CoachCheckupPanel::CoachCheckupPanel(QWidget *parent) : PanelBackground(14, 18, parent)
{
    setObjectName(QStringLiteral("coachCheckup"));
    QBoxLayout *column = this->column(12);
    auto *header = new QHBoxLayout;
    header->addWidget(new Eyebrow(QStringLiteral("Story check-up")));
    header->addStretch();
    pill_ = new Pill(QString(), ThemeContext::current().accent);
    header->addWidget(pill_);
    column->addLayout(header);

    auto *stage = new QVBoxLayout;
    stage->setSpacing(6);
    bar_ = new GoalBar;
    stage->addWidget(bar_);
    stage_ = new QLabel;
    stage_->setTextFormat(Qt::RichText);
    stage_->setWordWrap(true);
    stage_->setFont(systemFont(14));
    stage->addWidget(stage_);
    advice_ = new WrappedText(QString(), systemFont(14), &Theme::muted);
    stage->addWidget(advice_);
    column->addLayout(stage);

    items_ = new QVBoxLayout;
    items_->setSpacing(12);
    column->addLayout(items_);
    ScrPaint::followTheme(this, [this] {
        pill_->setColor(ThemeContext::current().accent);
        // Before the first show there is no novel to check, and a theme change then recolours just
        // the pill.
        if (project_)
            show(*project_);
    });
}

// This overload hides QWidget's show() without arguments, so the panel itself is put on screen
// through setVisible or a QWidget pointer.
void CoachCheckupPanel::show(const Project &project)
{
    // On a theme change the argument is the stored copy itself, so Project's assignment has to
    // cope with assigning to itself.
    project_ = project;
    const Checkup::Result result = Checkup::run(project);
    const Theme &theme = ThemeContext::current();
    qsizetype passed = 0;
    for (const Checkup::Item &item : result.checks)
        passed += item.ok ? 1 : 0;
    pillText_ = QStringLiteral("%1 of %2").arg(passed).arg(result.checks.size());
    pill_->setText(pillText_);
    // bar_ is a plain QWidget in the header because GoalBar is local to this file. The cast relies
    // on the constructor putting nothing else there.
    static_cast<GoalBar *>(bar_)->setShare(result.pct);
    // Halves round away from zero; the share is never negative.
    const qint64 percent = qint64(std::floor(result.pct * 100 + 0.5));
    stage_->setText(QStringLiteral("<span style=\"color:%1\"><b>You're in: %2</b></span>"
                                   "<span style=\"color:%3\"> (%4% of your word goal)</span>")
                        .arg(theme.ink.name(), result.act.title.toHtmlEscaped(), theme.muted.name())
                        .arg(percent));
    advice_->setText(result.act.advice);

    // The old rows are deleted at once rather than later, so actionButtons cannot find their
    // buttons among the new ones. Pointers it gave out earlier end here.
    while (QLayoutItem *item = items_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Checkup::Item &item : result.checks) {
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(10);
        line->addWidget(new CheckMark(item.ok), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *title = new QLabel(item.title);
        title->setTextFormat(Qt::PlainText);
        title->setWordWrap(true);
        title->setFont(systemFont(14, QFont::DemiBold));
        ScrPaint::setTextColor(title, theme.ink);
        texts->addWidget(title);
        // A passed check is just its mark and title; the tip here and the button below are for one
        // that still needs work.
        if (!item.ok)
            texts->addWidget(new WrappedText(item.tip, systemFont(12.5), &Theme::muted));
        line->addLayout(texts, 1);
        line->addSpacing(4);
        if (!item.ok) {
            StyledButton *button = KRButtonStyle::make(item.actionLabel, false, true);
            button->setObjectName(QStringLiteral("checkupAction"));
            // Copied for the click handler, because item belongs to result, which is gone once
            // this method returns.
            const Checkup::Action action = item.action;
            connect(button, &QPushButton::clicked, this, [this, action] { emit actionRequested(action); });
            line->addWidget(button, 0, Qt::AlignTop);
        }
        items_->addWidget(row);
    }
}

QString CoachCheckupPanel::stageLine() const
{
    // Reads the label's HTML back as the words a reader sees, with tags dropped and escaped
    // characters restored.
    QTextDocument doc;
    doc.setHtml(stage_->text());
    return doc.toPlainText();
}

QList<StyledButton *> CoachCheckupPanel::actionButtons() const
{
    // The rows are made in the order of the checks and share this object name for their buttons,
    // so the list comes out in that order. It is empty when all checks pass.
    return findChildren<StyledButton *>(QStringLiteral("checkupAction"));
}

} // namespace ink
