/*
 * Shows either a hint or an editable card for the scene whose id stands in the Store's ui
 * settings. refresh() is the centre: it runs on every libraryChanged and theme change, notes the
 * scene's id in shown_, and has the fields read their values again. The fields hold bindings
 * rather than a scene; they look it up by shown_ when reading and pass edits to Store::editScene()
 * under the same id. shown_ must therefore be set before a field is refreshed.
 */
#include "write/write_inspector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "model/scene_status.h"
#include "store/store.h"
#include "theme/eyebrow.h"
#include "theme/font_family.h"
#include "theme/keyboard_panes.h"
#include "theme/kr_field.h"
#include "theme/scr_icon_button.h"
#include "theme/scr_paint.h"
#include "theme/scr_picker.h"
#include "theme/theme_context.h"
#include "model/w_scope.h"

namespace ink {

namespace {

QLabel *mutedLabel(const QString &text, qreal size, QFont::Weight weight, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Keeps titles and names that happen to contain markup from being rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(systemFont(size, weight));
    ScrPaint::followTheme(label, [label] { ScrPaint::setTextColor(label, ThemeContext::current().muted); });
    return label;
}

// A label over its control, 5 apart.
QWidget *labelled(const QString &text, QWidget *control, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    column->addWidget(mutedLabel(text, 12, QFont::DemiBold, box));
    // The control moves into the box, which from then on owns it, whatever parent it was made
    // with.
    control->setParent(box);
    column->addWidget(control);
    return box;
}

QString capitalised(const QString &text)
{
    // Raises the first character only and leaves the rest as it is; empty text comes back
    // unchanged.
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

} // namespace

QString WriteInspector::wordsLine(qint64 words)
{
    // Only exactly 1 takes the singular; 0 reads as "words".
    return fmt(words) + (words == 1 ? QStringLiteral(" word") : QStringLiteral(" words"));
}

// Builds both pages once; later changes only switch between them and refresh the fields. The
// connections come after the building because refresh() uses the card's widgets without checking
// them for null.
WriteInspector::WriteInspector(Store &store, std::function<void()> onClose, QWidget *parent)
    : QScrollArea(parent)
    , store_(store)
    , onClose_(std::move(onClose))
{
    setObjectName(QStringLiteral("inspector"));
    KeyboardPanes::mark(this);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *content = new QWidget;
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(14, 16, 14, 24);
    outer->setSpacing(0);
    pages_ = new QStackedWidget(content);

    auto *empty = new QWidget(pages_);
    auto *emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    emptyColumn->setSpacing(14);
    emptyColumn->addWidget(new Eyebrow(QStringLiteral("Inspector"), empty));
    QLabel *hint = mutedLabel(QStringLiteral("Click into a scene to see its card here."), 13, QFont::Normal, empty);
    hint->setWordWrap(true);
    emptyColumn->addWidget(hint);
    emptyColumn->addStretch(1);
    pages_->addWidget(empty);
    // The order of adding fixes the page numbers that refresh() relies on: 0 is the hint, 1 the
    // card.
    pages_->addWidget(buildCard());

    outer->addWidget(pages_);
    outer->addStretch(1);
    setWidget(content);
    // A theme change also needs refresh(), since the status tint is taken from the theme there.
    ScrPaint::followTheme(this, [this] {
        QPalette palette = viewport()->palette();
        palette.setColor(QPalette::Window, ThemeContext::current().panel);
        viewport()->setPalette(palette);
        viewport()->setAutoFillBackground(true);
        refresh();
    });
    connect(&store_, &Store::libraryChanged, this, &WriteInspector::refresh);
    refresh();
}

// Returns a copy of the selected scene, or nothing when there is no project or the selected id
// finds no scene in it.
std::optional<Scene> WriteInspector::currentScene() const
{
    const Project *project = store_.currentProject();
    if (!project)
        return std::nullopt;
    return project->scene(store_.settings().ui.sid);
}

// Looks the scene up afresh at each call, by shown_ and not by the current selection, so a field
// reads the scene that its writes go to. Without a project, a shown scene or a match, the field
// reads as empty.
QString WriteInspector::read(const std::function<QString(const Scene &)> &field) const
{
    const Project *project = store_.currentProject();
    const auto scene = project && shown_ ? project->scene(shown_) : std::nullopt;
    return scene ? field(*scene) : QString();
}

// Makes the card's widgets without scene data: the values come with refresh(), through the
// bindings given here.
QWidget *WriteInspector::buildCard()
{
    auto *card = new QWidget(pages_);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto *header = new QHBoxLayout;
    header->addWidget(new Eyebrow(QStringLiteral("Scene card"), card));
    header->addStretch(1);
    ScrIconButton::Look look;
    look.side = 26;
    look.symbolFontSize = 12;
    auto *close = new ScrIconButton(QStringLiteral("xmark"), QStringLiteral("Hide inspector"), look, card);
    close->setObjectName(QStringLiteral("inspectorClose"));
    connect(close, &QAbstractButton::clicked, this, [this] {
        if (onClose_) {
            onClose_();
            return;
        }
        // Settings go back to the Store as a whole, so a copy is taken and just this one flag
        // changed.
        Settings settings = store_.settings();
        settings.inspector = false;
        store_.setSettings(settings);
    });
    close_ = close;
    header->addWidget(close);
    column->addLayout(header);

    // Every field writes its one value untrimmed, at every change, to the scene shown.
    const auto text = [this](QString Scene::*member) {
        // One pair of reader and writer for any text member of Scene; title, synopsis and notes
        // differ only in the member pointer. shown_ is looked at when the writer runs, not when
        // the binding is made, and without a shown scene the edit is dropped.
        return ScrBinding<QString>{[this, member] { return read([member](const Scene &s) { return s.*member; }); },
                                   [this, member](const QString &value) {
                                       if (shown_)
                                           store_.editScene(*shown_, [&](Scene &s) { s.*member = value; });
                                   }};
    };
    const QFont font = systemFont(13);
    title_ = new KRField(QStringLiteral("Untitled scene"), text(&Scene::title), false, font);
    column->addWidget(labelled(QStringLiteral("Title"), title_, card));

    QList<ScrPicker::Option> statuses;
    for (SceneStatus status : allSceneStatuses())
        statuses.append({rawValue(status), capitalised(rawValue(status))});
    status_ = new ScrPicker(statuses, {[this] { return QVariant(read([](const Scene &s) { return s.status; })); },
                                       [this](const QVariant &value) {
                                           if (shown_)
                                               store_.editScene(*shown_,
                                                                [&](Scene &s) { s.status = value.toString(); });
                                       }});
    status_->setAccessibleName(QStringLiteral("Status"));
    column->addWidget(labelled(QStringLiteral("Status"), status_, card));

    // Starts without options because the characters depend on the project; refresh() supplies
    // them. A picker value cannot be "no value" here, so a scene without a point of view is
    // presented as the empty id.
    pov_ = new ScrPicker({}, {[this] { return QVariant(read([](const Scene &s) { return s.povId.value_or(QString()); })); },
                              [this](const QVariant &value) {
                                  if (!shown_)
                                      return;
                                  const QString id = value.toString();
                                  store_.editScene(*shown_, [&](Scene &s) {
                                      // The way back: the empty id of "None" is stored as no
                                      // value, not as an empty string.
                                      s.povId = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
                                  });
                              }});
    pov_->setAccessibleName(QStringLiteral("Point of view"));
    column->addWidget(labelled(QStringLiteral("Point of view"), pov_, card));

    synopsis_ = new KRField(QStringLiteral("What happens, and what changes?"), text(&Scene::synopsis), true, font);
    column->addWidget(labelled(QStringLiteral("Synopsis"), synopsis_, card));
    notes_ = new KRField(QStringLiteral("Research, beats, lines you don't want to lose\u2026"), text(&Scene::notes),
                         true, font);
    column->addWidget(labelled(QStringLiteral("Notes"), notes_, card));

    place_ = mutedLabel(QString(), 12, QFont::Normal, card);
    place_->setObjectName(QStringLiteral("inspectorPlace"));
    place_->setWordWrap(true);
    column->addWidget(place_);
    column->addStretch(1);
    return card;
}

void WriteInspector::refresh()
{
    const auto scene = currentScene();
    // Has to precede the refreshes below, as read() goes by it; otherwise the fields would show
    // the previous scene.
    shown_ = scene ? std::optional<QString>(scene->id) : std::nullopt;
    pages_->setCurrentIndex(scene ? 1 : 0);
    if (!scene)
        return;
    // Dereferenced without a check because currentScene() gives a scene only when there is a
    // project.
    const Project &project = *store_.currentProject();
    // The entry with the empty id comes first and matches what the binding reports for a scene
    // without a point of view.
    QList<ScrPicker::Option> people{{QString(), QStringLiteral("None")}};
    for (const StoryCharacter &c : project.characters)
        people.append({c.id, c.name.isEmpty() ? QStringLiteral("Unnamed") : c.name});
    // Runs at every library change, typing included, so the picker's options are replaced only
    // when a character was added, removed, renamed or moved.
    if (people != pov_->options())
        pov_->setOptions(people);
    title_->refresh();
    synopsis_->refresh();
    notes_->refresh();
    status_->refresh();
    status_->setTint(ThemeContext::current().statusColor(scene->status));
    // After the options, so that the scene's character is already among them when the picker reads
    // its value.
    pov_->refresh();
    // Two lines: where the scene stands, then its word count.
    place_->setText(wCrumb(project, scene->id) + QLatin1Char('\n') + wordsLine(scene->words));
}

} // namespace ink
