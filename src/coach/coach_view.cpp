#include "coach/coach_view.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStackedWidget>

#include "coach/coach_answer_box.h"
#include "coach/coach_cards.h"
#include "coach/coach_checkup_panel.h"
#include "coach/coach_chip_style.h"
#include "coach/coach_guide_panel.h"
#include "coach/coach_plan.h"
#include "coach/coach_session.h"
#include "coach/coach_settings_section.h"
#include "companion/rewards.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/kr_field.h"
#include "theme/panel_background.h"
#include "theme/adaptive_grid_layout.h"
#include "theme/scr_alert.h"
#include "theme/scr_flow.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"
#include "theme/view_header.h"

namespace ink {

namespace {

constexpr qreal maxWidth = 1120;
constexpr int panelGap = 18;

// Two panels side by side while both fit, else one above the other.
class SideBySide : public QWidget
{
public:
    SideBySide(QWidget *first, QWidget *second) : layout_(new QBoxLayout(QBoxLayout::LeftToRight, this))
    {
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->setSpacing(panelGap);
        // Each panel takes the height its width needs; the space below it stays empty.
        for (QWidget *panel : {first, second}) {
            auto *holder = new QWidget;
            auto *column = new QVBoxLayout(holder);
            column->setContentsMargins(0, 0, 0, 0);
            column->addWidget(panel);
            column->addStretch();
            layout_->addWidget(holder, 1);
        }
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        const bool fits = width() >= 2 * minimumPanel + panelGap;
        layout_->setDirection(fits ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        QWidget::resizeEvent(event);
    }

private:
    static constexpr int minimumPanel = 360;
    QBoxLayout *layout_;
};

QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(fontFamily(QStringLiteral("Special Elite"), 24, false, false));
    ScrPaint::followTheme(label, [label] { ScrPaint::setTextColor(label, ThemeContext::current().ink); });
    return label;
}

// Only blanks and tabs are trimmed from a question: line breaks stay.
QString trimBlanks(const QString &text)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

QWidget *section(const QString &title, QLayout *grid)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(heading(title));
    auto *cells = new QWidget;
    cells->setLayout(grid);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    cells->setSizePolicy(policy);
    column->addWidget(cells);
    return holder;
}

} // namespace

QMap<QString, QString> &CoachView::genVals()
{
    static QMap<QString, QString> values = [] {
        QMap<QString, QString> made;
        for (const CoachData::GeneratorLabel &row : CoachData::genLabels())
            made.insert(row.kind, CoachData::generate(row.kind));
        return made;
    }();
    return values;
}

CoachView::CoachView(Store &store, CoachSession &coach, QWidget *parent)
    : Page(maxWidth, parent), store_(store), coach_(coach), gens_(genVals())
{
    setObjectName(QStringLiteral("coachView"));
    if (!store_.currentProject())
        return;
    addWidget(new ViewHeader(QStringLiteral("Roded Azora"), QStringLiteral("Help with your story"),
                             QStringLiteral("Stuck on a beginning, lost in the middle, or unsure how it ends? Get a "
                                            "check-up, craft guides, structures to plot with, idea generators, and "
                                            "answers from The Roded Azora about your actual book.")));
    addWidget(askPanel());
    addWidget(toolPanels());
    addWidget(generatorSection());
    addWidget(structureSection());

    connect(&coach_, &CoachSession::stateChanged, this, &CoachView::refresh);
    connect(&store_, &Store::showSettingsChanged, this, [this] { coach_.refreshKey(); });
    connect(&store_, &Store::projectChanged, this, [this](const QString &id) {
        const Project *project = store_.currentProject();
        if (project && project->id == id)
            checkup_->show(*project);
    });
    auto *send = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    send->setContext(Qt::WidgetWithChildrenShortcut);
    connect(send, &QShortcut::activated, this, [this] {
        if (ask_->isEnabled())
            submit();
    });
    auto *stop = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    stop->setContext(Qt::WidgetWithChildrenShortcut);
    connect(stop, &QShortcut::activated, &coach_, &CoachSession::stop);
    refresh();
}

QWidget *CoachView::askPanel()
{
    auto *panel = new PanelBackground(14, 18);
    QBoxLayout *column = panel->column(12);

    auto *header = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("ASK THE COACH ABOUT YOUR STORY"));
    title->setTextFormat(Qt::PlainText);
    QFont titleFont = systemFont(11, QFont::DemiBold);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    title->setFont(titleFont);
    header->addWidget(title);
    header->addStretch();
    status_ = new QStackedWidget;
    statusLine_ = new QLabel;
    statusLine_->setTextFormat(Qt::PlainText);
    statusLine_->setFont(systemFont(12));
    statusLine_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    toSettings_ = KRButtonStyle::make(QString(), false, true);
    // Without a service, Settings opens at the field for its address.
    connect(toSettings_, &QPushButton::clicked, this, [this] {
        store_.setShowSettings(true, noService() ? QLatin1String(CoachSettingsSection::serviceAddressName) : QString());
    });
    status_->addWidget(statusLine_);
    status_->addWidget(toSettings_);
    status_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    header->addWidget(status_);
    column->addLayout(header);
    ScrPaint::followTheme(panel, [title, this] {
        ScrPaint::setTextColor(title, ThemeContext::current().muted);
        ScrPaint::setTextColor(statusLine_, ThemeContext::current().muted);
    });

    auto *chipHolder = new QWidget;
    auto *flow = new ScrFlow(8, 8, chipHolder);
    for (const CoachPrompt::Ask &ask : CoachPrompt::asks()) {
        StyledButton *chip = CoachChipStyle::make(ask.label);
        const QString id = ask.id;
        connect(chip, &QPushButton::clicked, this, [this, id] {
            if (const Project *project = store_.currentProject())
                coach_.run(id, std::nullopt, *project, store_.currentSceneID());
        });
        flow->addWidget(chip);
        chips_.append(chip);
    }
    QSizePolicy flowPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    flowPolicy.setHeightForWidth(true);
    chipHolder->setSizePolicy(flowPolicy);
    column->addWidget(chipHolder);

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    field_ = new KRField(QStringLiteral("Or ask anything: “How do I make Tobias scarier without making him a cartoon?”"),
                         ScrBinding<QString>{[this] { return question_; },
                                             [this](const QString &text) {
                                                 question_ = text;
                                                 refresh();
                                             }},
                         false, systemFont(14));
    if (auto *line = qobject_cast<QLineEdit *>(field_->editor()))
        connect(line, &QLineEdit::returnPressed, this, &CoachView::submit);
    row->addWidget(field_, 1);
    ask_ = KRButtonStyle::make(QStringLiteral("Ask"), true, false);
    ask_->setToolTip(QStringLiteral("Ask (Ctrl+Return)"));
    connect(ask_, &QPushButton::clicked, this, &CoachView::submit);
    row->addWidget(ask_);
    column->addLayout(row);

    answerBox_ = new CoachAnswerBox(coach_);
    connect(answerBox_, &CoachAnswerBox::stopClicked, &coach_, &CoachSession::stop);
    connect(answerBox_, &CoachAnswerBox::copyClicked, this, &CoachView::copyAnswer);
    connect(answerBox_, &CoachAnswerBox::saveClicked, this, &CoachView::saveAnswer);
    connect(answerBox_, &CoachAnswerBox::addOutlineClicked, this, [this] {
        if (coach_.outline())
            addOutline(*coach_.outline());
    });
    column->addWidget(answerBox_);
    return panel;
}

QWidget *CoachView::toolPanels()
{
    checkup_ = new CoachCheckupPanel;
    checkup_->show(*store_.currentProject());
    connect(checkup_, &CoachCheckupPanel::actionRequested, this, &CoachView::perform);
    guide_ = new CoachGuidePanel(store_, coach_);
    return new SideBySide(checkup_, guide_);
}

QWidget *CoachView::generatorSection()
{
    auto *grid = new AdaptiveGridLayout(250, QWIDGETSIZE_MAX, 12, 12);
    for (const CoachData::GeneratorLabel &row : CoachData::genLabels()) {
        auto *card = new CoachGeneratorCard(row.kind, row.label, gens_.value(row.kind));
        const QString kind = row.kind;
        connect(card, &CoachGeneratorCard::anotherClicked, this, [this, card, kind] {
            const QString text = CoachData::generate(kind);
            gens_.insert(kind, text);
            genVals().insert(kind, text);
            card->setText(text);
        });
        connect(card, &CoachGeneratorCard::saveClicked, this, [this, kind] {
            if (const Project *project = store_.currentProject())
                saveIdea(project->id, gens_.value(kind) + QStringLiteral(" #") + kind);
        });
        grid->addWidget(card);
        generators_.append(card);
    }
    return section(QStringLiteral("When you're stuck"), grid);
}

QWidget *CoachView::structureSection()
{
    auto *grid = new AdaptiveGridLayout(250, QWIDGETSIZE_MAX, 12, 12);
    for (const CoachData::Structure &structure : CoachData::structures()) {
        auto *card = new CoachStructureCard(structure);
        connect(card, &CoachStructureCard::addClicked, this, [this, structure] { addStructure(structure); });
        grid->addWidget(card);
        structureButtons_.append(card->addButton());
    }
    return section(QStringLiteral("Plot structures"), grid);
}

void CoachView::showEvent(QShowEvent *event)
{
    Page::showEvent(event);
    coach_.refreshKey();
}

QLineEdit *CoachView::questionField() const
{
    return field_ ? qobject_cast<QLineEdit *>(field_->editor()) : nullptr;
}

bool CoachView::noService() const
{
    return !coach_.usingOwnKey() && !CoachSession::serviceSet();
}

QString CoachView::statusText() const
{
    return status_ && status_->currentWidget() == toSettings_ ? toSettings_->text()
           : statusLine_                                       ? statusLine_->text()
                                                               : QString();
}

void CoachView::refresh()
{
    if (!ask_)
        return;
    const bool busy = coach_.busy();
    for (StyledButton *chip : std::as_const(chips_))
        chip->setEnabled(!busy);
    ask_->setEnabled(!busy && !trimBlanks(question_).isEmpty());
    // Without a service to answer, the page says so before anything is asked.
    if (!coach_.hasKey() || noService()) {
        toSettings_->setText(noService() ? QStringLiteral("No coach service set: add one in Settings")
                                       : QStringLiteral("Add your API key to turn this on"));
        status_->setCurrentWidget(toSettings_);
    } else {
        status_->setCurrentWidget(statusLine_);
        if (coach_.usingOwnKey())
            statusLine_->setText(QStringLiteral("Using your Anthropic key"));
        else if (!coach_.remaining()) // only a service that counts questions has an allowance to show
            statusLine_->clear();
        else if (*coach_.remaining() == 1)
            statusLine_->setText(QStringLiteral("1 question left today"));
        else
            statusLine_->setText(QStringLiteral("%1 questions left today").arg(*coach_.remaining()));
    }
    status_->setFixedSize(status_->currentWidget()->sizeHint());
    if (coach_.hasPendingConsent())
        askConsent();
}

void CoachView::submit()
{
    const QString text = trimBlanks(question_);
    if (text.isEmpty())
        return;
    if (const Project *project = store_.currentProject())
        coach_.run(QStringLiteral("custom"), text, *project, store_.currentSceneID());
}

void CoachView::askConsent()
{
    if (!coach_.hasPendingConsent() || consent_)
        return;
    // The dialog names the service that will receive the story, as set in Settings.
    consent_ = new ScrAlert(QStringLiteral("Send your story to the coach service?"),
                            QStringLiteral("To answer, Roded Azora sends your question and the parts of your book it "
                                           "needs (logline, characters, outline and the scene you ask about) to the "
                                           "coach service at %1. It's only sent when you ask the coach something. "
                                           "You can turn this off in Settings › Roded Azora AI.")
                                .arg(CoachSession::serviceName()),
                            window());
    consent_->setAttribute(Qt::WA_DeleteOnClose);
    consent_->setWindowModality(Qt::WindowModal);
    consent_->addButton(QStringLiteral("Not now"), false);
    QAbstractButton *allow = consent_->addButton(QStringLiteral("Allow"), true);
    connect(consent_, &QDialog::finished, this, [this, allow] {
        const bool yes = consent_ && consent_->clickedButton() == allow;
        if (yes)
            coach_.answerConsent(true);
        else
            coach_.clearPendingConsent();
    });
    consent_->open();
}

QString CoachView::answerProjectId() const
{
    if (!coach_.projectId().isEmpty()) {
        for (const Project &project : store_.library().projects) {
            if (project.id == coach_.projectId())
                return project.id;
        }
    }
    const Project *current = store_.currentProject();
    return current ? current->id : QString();
}

void CoachView::copyAnswer()
{
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(coach_.text());
    store_.say(QStringLiteral("Copied"));
}

void CoachView::saveAnswer()
{
    const QString projectId = answerProjectId();
    if (!projectId.isEmpty())
        saveIdea(projectId, CoachPlan::answerNote(coach_.ask(), coach_.text()));
}

void CoachView::saveIdea(const QString &projectId, const QString &text)
{
    store_.editProject(projectId, [&text](Project &project) { project.ideas.append(Idea(text)); });
    Rewards::check(store_, false);
    store_.say(QStringLiteral("Saved to Ideas"));
}

void CoachView::addOutline(const QList<CoachPrompt::OutlineChapter> &chapters)
{
    const QString projectId = answerProjectId();
    if (projectId.isEmpty())
        return;
    const QList<Chapter> added = CoachPlan::chaptersFrom(chapters);
    store_.editProject(projectId, [&added](Project &project) { project.chapters.append(added); });
    coach_.setOutline(std::nullopt);
    store_.say(CoachPlan::addedToast(chapters.size()));
    for (const Project &project : store_.library().projects) {
        if (project.id == projectId) {
            if (!store_.currentProject() || store_.currentProject()->id != projectId)
                store_.open(project, AppView::plan);
            else
                store_.go(AppView::plan);
            return;
        }
    }
}

void CoachView::addStructure(const CoachData::Structure &structure)
{
    const QList<Chapter> added = CoachPlan::chaptersFrom(structure.chapters);
    store_.edit([&added](Project &project) { project.chapters.append(added); });
    store_.say(QStringLiteral("Added the ") + structure.name + QStringLiteral(" beats to your Plan"));
    store_.go(AppView::plan);
}

void CoachView::perform(const Checkup::Action &action)
{
    switch (action.kind) {
    case Checkup::Action::Kind::go: store_.go(action.page); return;
    case Checkup::Action::Kind::character:
        store_.setUI([&action](UIState &ui) {
            ui.cid = action.characterId;
            ui.charTab = QStringLiteral("profiles");
        });
        break;
    case Checkup::Action::Kind::map: store_.setUI([](UIState &ui) { ui.charTab = QStringLiteral("map"); }); break;
    }
    store_.go(AppView::chars);
}

} // namespace ink
