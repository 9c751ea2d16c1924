/*
 * Lays out the writing tools in a strip once and then redraws them from a model. modelFor() builds
 * that model from the project, scope, width and settings, and apply() puts it on the controls;
 * refresh() applies it each time, followTyping() only when something differs. Clicks go to the
 * Store or to WriteController. Nothing here listens to the Store, so a changed setting shows at
 * the next apply(). compact_, set there, decides whether the side buttons stand for overlay panels
 * or for saved columns.
 */
#include "write/write_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include "editor/write_controller.h"
#include "feedback/type_sounds.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/theme_context.h"
#include "theme/wrapped_text.h"
#include "typewriter/kr_model.h"
#include "write/glyph_button.h"
#include "write/menu_face_button.h"
#include "write/w_icon_button.h"
#include "write/w_seg.h"
#include "write/write_seams.h"

namespace ink {

namespace {

// Builds rich text with the theme's colours written into it, so the result holds for one theme
// only and has to be built again when the theme changes.
QString countHtml(const QList<WriteBarModel::CountRun> &runs, const Theme &t)
{
    QString html = QStringLiteral("<span style=\"color:%1\">").arg(t.muted.name());
    for (const WriteBarModel::CountRun &run : runs) {
        // The label reads its text as HTML; unescaped, a "<" or "&" in a run would be taken for
        // markup.
        const QString text = run.text.toHtmlEscaped();
        html += run.strong ? QStringLiteral("<b style=\"color:%1\">%2</b>").arg(t.ink.name(), text) : text;
    }
    return html + QStringLiteral("</span>");
}

} // namespace

// The order of the calls below is the order of the controls from left to right: toggle() and
// fontButton() append their button to the row themselves, the others are added by hand.
WriteBar::WriteBar(Store &store, QWidget *parent)
    : ScrollStrip(parent), store_(store)
{
    row()->setContentsMargins(12, 8, 12, 8);
    row()->setSpacing(6);

    WriteController &hub = WriteController::shared();
    binder_ = toggle(QStringLiteral("binder"), QStringLiteral("sidebar.left"),
                     QStringLiteral("Show or hide the binder"), [this] { toggleSide(true); });
    mode_ = new WSeg([this](const QString &id) { pickMode(id); }, this);
    mode_->setObjectName(QStringLiteral("mode"));
    mode_->setItems({{QStringLiteral("editor"), QStringLiteral("Editor")},
                     {QStringLiteral("typewriter"), QStringLiteral("Typewriter")}});
    row()->addWidget(mode_);
    // This button and "next" are not kept in members, because their look does not depend on the
    // model; control() still finds them by name.
    toggle(QStringLiteral("previous"), QStringLiteral("chevron.left"), QStringLiteral("Previous (Ctrl+Alt+Up)"),
           [this] { store_.writeNavigate(-1); });
    // The menu and the segments after it are two forms of one choice. Both report to pickScope(),
    // and apply() shows at most one of them.
    scopeMenu_ = new MenuFaceButton({}, QStringLiteral("How much to show on the page"),
                                    [this](const QString &id) { pickScope(id); }, this);
    scopeMenu_->setObjectName(QStringLiteral("scopeMenu"));
    row()->addWidget(scopeMenu_);
    scopeSeg_ = new WSeg([this](const QString &id) { pickScope(id); }, this);
    scopeSeg_->setObjectName(QStringLiteral("scopeSeg"));
    row()->addWidget(scopeSeg_);
    toggle(QStringLiteral("next"), QStringLiteral("chevron.right"), QStringLiteral("Next (Ctrl+Alt+Down)"),
           [this] { store_.writeNavigate(1); });

    crumb_ = new WrappedText(QString(), systemFont(12.5), &Theme::muted, 1, this);
    crumb_->setObjectName(QStringLiteral("breadcrumb"));
    // With its width hint ignored and the row's stretch, the breadcrumb takes whatever room is
    // left. A long title therefore cannot widen the strip.
    crumb_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    crumb_->setMinimumWidth(0);
    row()->addWidget(crumb_, 1, Qt::AlignVCenter);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("count"));
    count_->setTextFormat(Qt::RichText);
    count_->setFont(systemFont(12.5));
    // The count keeps the width its text asks for, so in a tight row the breadcrumb gives way
    // first.
    count_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row()->addWidget(count_);

    chooser_ = KRButtonStyle::make(QString(), false, true, this);
    chooser_->setObjectName(QStringLiteral("chooser"));
    chooser_->setToolTip(QStringLiteral("Choose your typewriter"));
    connect(chooser_, &QPushButton::clicked, this, [] { WriteController::shared().setShowModels(true); });
    row()->addWidget(chooser_);
    hands_ = toggle(QStringLiteral("hands"), QStringLiteral("hand.raised"), QStringLiteral("Virtual hands"),
                    [this] { toggleHands(); });
    keys_ = toggle(QStringLiteral("keys"), QStringLiteral("keyboard"), QStringLiteral("Show or hide the keyboard"),
                   [this] { toggleKeys(); });
    split_ = toggle(QStringLiteral("split"), QStringLiteral("scissors"), QStringLiteral("Split scene at the cursor (Ctrl+K)"),
                    [this] { store_.writeSplit(); });
    smaller_ = fontButton(QStringLiteral("A\u2212"), 12, QStringLiteral("Smaller text"), -1);
    smaller_->setObjectName(QStringLiteral("smaller"));
    larger_ = fontButton(QStringLiteral("A+"), 15, QStringLiteral("Larger text"), 1);
    larger_->setObjectName(QStringLiteral("larger"));
    sensory_ = toggle(QStringLiteral("sensory"), QStringLiteral("sparkles"),
                      QStringLiteral("Sensory mode: bubbles, garden, fairies, holiday lights"),
                      [] { WriteController::shared().setShowSensory(true); });
    sound_ = toggle(QStringLiteral("sound"), QStringLiteral("speaker.wave.2"), QStringLiteral("Typewriter sounds"),
                    [this] { toggleSound(); });
    scrolling_ = toggle(QStringLiteral("scrolling"), QStringLiteral("text.line.first.and.arrowtriangle.forward"),
                        QStringLiteral("Typewriter scrolling: keep the line you're typing centered"),
                        [this] { toggleTypewriterScrolling(); });
    inspector_ = toggle(QStringLiteral("inspector"), QStringLiteral("info.circle"),
                        QStringLiteral("Inspector: the scene's card, notes and status"), [this] { toggleSide(false); });
    focus_ = KRButtonStyle::make(QString(), false, true, this);
    focus_->setObjectName(QStringLiteral("focus"));
    focus_->setSymbol(QStringLiteral("arrow.up.left.and.arrow.down.right"));
    focus_->setToolTip(QStringLiteral("Focus mode (Ctrl+Shift+F)"));
    focus_->setAccessibleName(focus_->toolTip());
    connect(focus_, &QPushButton::clicked, this, [] { WriteController::shared().toggleZen(); });
    row()->addWidget(focus_);

    // The colours sit inside the HTML, so a new theme shows only once the text is rebuilt, here
    // from the model last applied.
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this,
            [this] { count_->setText(countHtml(model_.count, ThemeContext::current())); });
    for (auto changed : {&WriteController::overlayBinderChanged, &WriteController::overlayInspectorChanged}) {
        // Both buttons are set whichever panel changed, since opening one closes the other.
        // compact_ is read when the signal arrives, so the choice between panel and column follows
        // the latest apply().
        connect(&hub, changed, this, [this] {
            const WriteController &c = WriteController::shared();
            binder_->setOn(compact_ ? c.overlayBinder() : store_.settings().binder);
            inspector_->setOn(compact_ ? c.overlayInspector() : store_.settings().inspector);
        });
    }
}

WIconButton *WriteBar::toggle(const QString &name, const QString &icon, const QString &help,
                              std::function<void()> action)
{
    auto *button = new WIconButton(icon, help, std::move(action), this);
    // The name is the key control() looks a button up by, so two controls must not share one.
    button->setObjectName(name);
    row()->addWidget(button);
    return button;
}

GlyphButton *WriteBar::fontButton(const QString &label, qreal size, const QString &help, int step)
{
    GlyphButton *button = GlyphButton::text(label, systemFont(size, QFont::Medium), help, this);
    connect(button, &QAbstractButton::clicked, this, [this, step] { stepFontSize(step); });
    row()->addWidget(button);
    return button;
}

QWidget *WriteBar::control(const QString &name) const
{
    // Searches the children at any depth and gives null for a name that none of them has.
    return findChild<QWidget *>(name);
}

// Gathers what the model depends on. A project without an entry in sessionStart() passes no value
// at all, which keeps it apart from one whose entry is 0.
WriteBarModel WriteBar::modelFor(const Project &project, const std::optional<WScope> &scope, bool compact,
                                qreal width) const
{
    const auto start = store_.sessionStart().constFind(project.id);
    return WriteBarModel::make({project, scope, compact, width, store_.settings(),
                                start == store_.sessionStart().constEnd() ? std::nullopt
                                                                           : std::optional<qint64>(*start)});
}

// Skips the work on the controls when the new model equals the shown one. `compact` is compared
// separately because the side buttons depend on it directly in apply().
void WriteBar::followTyping(const Project &project, const std::optional<WScope> &scope, bool compact, qreal width)
{
    WriteBarModel model = modelFor(project, scope, compact, width);
    if (compact != compact_ || !(model == model_))
        apply(std::move(model), compact);
}

// Applies without comparing, so that states apply() reads straight from the settings, such as
// sound or the virtual hands, are brought up to date even under an equal model.
void WriteBar::refresh(const Project &project, const std::optional<WScope> &scope, bool compact, qreal width)
{
    apply(modelFor(project, scope, compact, width), compact);
}

void WriteBar::apply(WriteBarModel model, bool compact)
{
    const Settings &settings = store_.settings();
    // `model` is moved from here on; the rest of the method has to read model_.
    model_ = std::move(model);
    compact_ = compact;
    // Remembered for pickMode(), which compares a tap with the mode last shown here.
    shownMode_ = settings.editorMode;
    const WriteController &hub = WriteController::shared();
    const bool manuscript = !model_.typewriter;

    binder_->setOn(compact ? hub.overlayBinder() : settings.binder);
    mode_->setSelected(settings.editorMode);
    // The menu, the segments or neither is visible. Both are filled below all the same, so
    // whichever appears after a change of width has the right items and selection.
    scopeMenu_->setVisible(model_.scopePicker && model_.scopeAsMenu);
    scopeSeg_->setVisible(model_.scopePicker && !model_.scopeAsMenu);
    QList<MenuFaceButton::Choice> choices;
    for (const WSegItem &item : std::as_const(model_.scopeItems))
        choices.append({item.id, item.label, item.enabled});
    scopeMenu_->setChoices(choices, model_.scopeId, model_.scopeFace);
    scopeSeg_->setItems(model_.scopeItems);
    scopeSeg_->setSelected(model_.scopeId);
    crumb_->setVisible(model_.breadcrumb);
    crumb_->setText(model_.crumb);
    count_->setVisible(model_.countLine);
    count_->setText(countHtml(model_.count, ThemeContext::current()));

    chooser_->setText(KRModel::get(settings.kr.model).name);
    hands_->setOn(settings.kr.hands);
    keys_->setOn(settings.kr.keys);
    // Settings without an fx entry count as a default FXSettings, so the button follows that
    // default's mode.
    sensory_->setOn(settings.fx.value_or(FXSettings()).mode != QLatin1String("off"));
    sound_->setSymbol(settings.sound ? QStringLiteral("speaker.wave.2") : QStringLiteral("speaker.slash"));
    sound_->setOn(settings.sound);
    scrolling_->setOn(settings.typewriter);
    inspector_->setOn(compact ? hub.overlayInspector() : settings.inspector);
    focus_->setText(model_.labelled ? QStringLiteral("Focus") : QString());

    // Which tools belong to which mode: in typewriter mode the chooser, hands and keys show while
    // split and scrolling are hidden, and otherwise the reverse. The two size buttons follow a
    // flag of their own.
    const std::pair<QWidget *, bool> tools[] = {
        {chooser_, model_.typewriter}, {hands_, model_.typewriter}, {keys_, model_.typewriter},
        {split_, manuscript},          {smaller_, model_.textSize}, {larger_, model_.textSize},
        {scrolling_, manuscript},
    };
    for (const auto &[tool, shown] : tools)
        tool->setVisible(shown);
}

// In a narrow window the binder and the inspector are panels, one at a time;
// otherwise columns the settings keep.
void WriteBar::toggleSide(bool binder)
{
    WriteController &hub = WriteController::shared();
    if (compact_) {
        // Worked out before either setter runs, as they change the answer. With the inspector
        // open, a click on the binder gives true: the binder opens and the inspector closes. A
        // click on a panel already open gives false and closes both.
        const bool open = !(binder ? hub.overlayBinder() : hub.overlayInspector());
        hub.setOverlayBinder(binder && open);
        hub.setOverlayInspector(!binder && open);
        return;
    }
    Settings settings = store_.settings();
    // A reference into the local copy, so flipping it changes nothing in the Store until
    // setSettings().
    bool &column = binder ? settings.binder : settings.inspector;
    column = !column;
    store_.setSettings(settings);
}

void WriteBar::pickMode(const QString &mode)
{
    // The control also reports a tap on the segment already selected; without this test such a tap
    // would store the settings and sound the carriage again.
    if (mode == shownMode_)
        return;
    // Runs while the old mode is still the stored one.
    WriteController::shared().flushAll();
    Settings settings = store_.settings();
    settings.editorMode = mode;
    store_.setSettings(settings);
    if (mode != QLatin1String("typewriter"))
        return;
    // The closure holds the Store and not this bar, so it still works if the bar is gone by then;
    // with the Store as context, the call is dropped if the Store goes first. Settings are read
    // when the timer fires, so sound switched off during the delay stays silent.
    QTimer::singleShot(carriageReturnDelayMs, &store_, [store = &store_] {
        const Settings &now = store->settings();
        if (now.sound)
            TypeSounds::shared().fire(TypeSounds::profileFor(now), QStringLiteral("ret5@0.6"), now);
    });
}

void WriteBar::toggleHands()
{
    Settings settings = store_.settings();
    settings.kr.hands = !settings.kr.hands;
    // Showing the hands brings the keyboard with them; hiding them leaves the keyboard as it was.
    if (settings.kr.hands)
        settings.kr.keys = true;
    store_.setSettings(settings);
}

void WriteBar::toggleKeys()
{
    Settings settings = store_.settings();
    settings.kr.keys = !settings.kr.keys;
    store_.setSettings(settings);
}

void WriteBar::stepFontSize(int step)
{
    Settings settings = store_.settings();
    // Keeps the size between 13 and 32: a step up from 32 stays at 32. A saved size outside the
    // range is pulled in by the first step in either direction, so 40 and a step down give 32.
    settings.fontSize = std::min<qint64>(std::max<qint64>(settings.fontSize + step, 13), 32);
    store_.setSettings(settings);
}

void WriteBar::toggleSound()
{
    Settings settings = store_.settings();
    settings.sound = !settings.sound;
    store_.setSettings(settings);
    store_.say(settings.sound ? QStringLiteral("Typewriter sounds on") : QStringLiteral("Sounds off"));
    if (!settings.sound)
        return;
    // Only switching on reaches this line, so the writer hears a sample at once. The local copy is
    // passed, which already has sound enabled.
    TypeSounds::shared().play(TypeSound::character, settings);
}

void WriteBar::toggleTypewriterScrolling()
{
    Settings settings = store_.settings();
    settings.typewriter = !settings.typewriter;
    store_.setSettings(settings);
    store_.say(settings.typewriter ? QStringLiteral("Typewriter scrolling on")
                                   : QStringLiteral("Typewriter scrolling off"));
    // Called after the new setting is stored, with a delay, so the caret is not placed within this
    // click.
    WriteSeams::placeCaretAfterScrollingChange(caretPlacementDelayMs);
}

void WriteBar::pickScope(const QString &id)
{
    // An id that names no scope gives no mode, and the stored scope stays as it is.
    if (const std::optional<WScope::Mode> mode = WriteBarModel::modeOf(id))
        store_.writeSetScope(*mode);
}

} // namespace ink
