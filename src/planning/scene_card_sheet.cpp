/*
 * Edits one scene through bindings that look it up by id in the store on every read and write back
 * through the store, so the sheet holds no copy of its data. The store's libraryChanged signal
 * leads to refresh(), which reloads the controls and the word count, or closes the sheet once a
 * scene that was there has gone. Deleting and moving use ScrPlanOps inside a Store::edit. The
 * footer's buttons all end in close(), which works both inside a dialog and as a plain widget.
 */
#include "planning/scene_card_sheet.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "companion/rewards.h"
#include "model/scene_status.h"
#include "planning/plan_text.h"
#include "planning/scr_plan_ops.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/kr_field.h"
#include "theme/scr_armed_button.h"
#include "theme/scr_field.h"
#include "theme/scr_fit_row.h"
#include "theme/scr_paint.h"
#include "theme/scr_picker.h"
#include "theme/scr_sheet.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

// What the sheet reads on every showing: the current novel, or an empty one.
Project projectOf(const Store &store)
{
    // With no current project, each scene or chapter lookup in the empty one finds nothing, so the
    // callers need only handle a missing scene.
    const Project *project = store.currentProject();
    return project ? *project : Project();
}

QList<ScrPicker::Option> chapterOptions(const Project &project)
{
    QList<ScrPicker::Option> options;
    // Counts chapters without the part dividers, so the numbers run on across parts: a chapter
    // "Dawn" and an untitled one after it give "1. Dawn" and "2. Untitled". The title is filled in
    // last, so a "%1" typed in a title is left alone.
    int n = 0;
    for (const Chapter &chapter : project.chaptersOnly()) {
        ++n;
        options.append({chapter.id, QStringLiteral("%1. %2").arg(n).arg(
                                        chapter.title.isEmpty() ? QStringLiteral("Untitled") : chapter.title)});
    }
    return options;
}

QList<ScrPicker::Option> povOptions(const Project &project)
{
    // The empty id stands for no point of view. The picker's getter returns the same empty string
    // for a scene without one, which selects "None".
    QList<ScrPicker::Option> options{{QString(), QStringLiteral("None")}};
    for (const StoryCharacter &character : project.characters)
        options.append({character.id, character.name.isEmpty() ? QStringLiteral("Unnamed") : character.name});
    return options;
}

QList<ScrPicker::Option> statusOptions()
{
    QList<ScrPicker::Option> options;
    // The option's value is the raw text that is stored in the scene; only the label is made for
    // reading.
    for (SceneStatus status : allSceneStatuses())
        options.append({rawValue(status), PlanText::statusLabel(rawValue(status))});
    return options;
}

} // namespace

SceneCardSheet::SceneCardSheet(Store &store, const QString &sceneId, QWidget *parent)
    : QWidget(parent), store_(store), sceneId_(sceneId)
{
    // Makes the binding for one text member of Scene, so title, synopsis and notes share the same
    // code. The member pointer is captured by value because the binding outlives this call. A
    // scene that can't be found reads as empty text.
    const auto field = [this](QString Scene::*member) {
        return ScrBinding<QString>{
            [this, member] {
                const std::optional<Scene> scene = projectOf(store_).scene(sceneId_);
                return scene ? (*scene).*member : QString();
            },
            [this, member](const QString &value) {
                store_.editScene(sceneId_, [&](Scene &scene) { scene.*member = value; });
            }};
    };
    const QFont font = systemFont(14);
    title_ = new KRField(QString(), field(&Scene::title), false, font);
    synopsis_ = new KRField(QString(), field(&Scene::synopsis), true, font);
    notes_ = new KRField(QStringLiteral("Research, beats, lines of dialogue you don't want to lose…"),
                         field(&Scene::notes), true, font);

    chapter_ = new ScrPicker({}, {[this]() -> QVariant {
                                      const std::optional<Chapter> chapter = projectOf(store_).chapterOf(sceneId_);
                                      return chapter ? chapter->id : QString();
                                  },
                                  [this](const QVariant &value) {
                                      // Choosing the chapter the scene is already in must do
                                      // nothing. moveScene() would take the scene out and append
                                      // it, so the first of three scenes would become the third,
                                      // and a toast would report a move.
                                      const QString to = value.toString();
                                      const std::optional<Chapter> now = projectOf(store_).chapterOf(sceneId_);
                                      if (to == (now ? now->id : QString()))
                                          return;
                                      store_.edit([&](Project &project) {
                                          ScrPlanOps::moveScene(project, sceneId_, to);
                                      });
                                      // The project is fetched again here, so the message is made
                                      // from the novel as it stands after the move.
                                      store_.say(PlanText::movedTo(projectOf(store_), to));
                                  }});
    pov_ = new ScrPicker({}, {[this]() -> QVariant {
                                  const std::optional<Scene> scene = projectOf(store_).scene(sceneId_);
                                  return scene && scene->povId ? *scene->povId : QString();
                              },
                              [this](const QVariant &value) {
                                  const QString id = value.toString();
                                  store_.editScene(sceneId_, [&id](Scene &scene) { scene.povId = id; });
                              }});
    status_ = new ScrPicker(statusOptions(),
                            {[this]() -> QVariant {
                                 const std::optional<Scene> scene = projectOf(store_).scene(sceneId_);
                                 // A stored status that isn't recognised shows as Idea. Showing it
                                 // doesn't write it back; the scene keeps its text until a status
                                 // is picked.
                                 const auto status = scene ? sceneStatusFrom(scene->status) : std::nullopt;
                                 return rawValue(status.value_or(SceneStatus::Idea));
                             },
                             [this](const QVariant &value) {
                                 const QString raw = value.toString();
                                 store_.editScene(sceneId_, [&raw](Scene &scene) { scene.status = raw; });
                                 // Comes after the edit, so that the check sees the new status.
                                 Rewards::check(store_, false);
                             }});

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(new ScrField(QStringLiteral("Scene title"), title_));
    column->addWidget(new ScrFitRow({new ScrField(QStringLiteral("Chapter"), chapter_),
                                     new ScrField(QStringLiteral("Point of view"), pov_),
                                     new ScrField(QStringLiteral("Status"), status_)},
                                    12));
    column->addWidget(new ScrField(QStringLiteral("Synopsis: what happens, and what changes?"), synopsis_));
    column->addWidget(new ScrField(QStringLiteral("Notes"), notes_));

    frame_ = new ScrSheet(QStringLiteral("Scene card"), content, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame_);

    // The zero is only a starting value; refresh() puts in the scene's real word count before the
    // constructor ends.
    delete_ = new ScrArmedButton(QStringLiteral("Delete scene"), PlanText::sceneDeleteLabel(0),
                                 QStringLiteral("trash"), false);
    words_ = new QLabel;
    words_->setTextFormat(Qt::PlainText);
    words_->setFont(systemFont(12));
    done_ = KRButtonStyle::make(QStringLiteral("Done"), false, false);
    write_ = KRButtonStyle::make(QStringLiteral("Write this scene"), true, false);
    write_->setSymbol(QStringLiteral("pencil.line"));
    write_->setDefault(true); // Return, where no text field keeps it
    // Index 0 puts the delete button at the start of the footer, ahead of what is added below.
    if (auto *footer = qobject_cast<QHBoxLayout *>(frame_->footer()->layout()))
        footer->insertWidget(0, delete_);
    frame_->addFooterWidget(words_);
    frame_->addFooterWidget(done_);
    frame_->addFooterWidget(write_);
    scrSheetFrame(this, sheetWidth);

    connect(delete_, &ScrArmedButton::confirmed, this, &SceneCardSheet::deleteScene);
    connect(done_, &QPushButton::clicked, this, &SceneCardSheet::close);
    connect(write_, &QPushButton::clicked, this, &SceneCardSheet::writeScene);
    // This also covers changes made elsewhere while the sheet is open. Having the sheet as the
    // receiver ends the connection when it is destroyed.
    connect(&store_, &Store::libraryChanged, this, &SceneCardSheet::refresh);
    ScrPaint::followTheme(this, [this] { ScrPaint::setTextColor(words_, ThemeContext::current().muted); });

    const Project project = projectOf(store_);
    // Must be set before refresh(), which closes the sheet only when a scene goes from present to
    // missing. A sheet made for an unknown scene thus stays open with empty fields instead of
    // closing inside its own constructor.
    missing_ = !project.scene(sceneId_);
    refresh();
}

void SceneCardSheet::refresh()
{
    const Project project = projectOf(store_);
    const std::optional<Scene> scene = project.scene(sceneId_);
    const bool missing = !scene;
    // Once missing_ is true, a further library change doesn't close the sheet again. If the scene
    // comes back, missing_ turns false below and a later loss closes it once more.
    if (missing && !missing_) {
        // The scene left the novel (or the novel changed) while the sheet was open.
        missing_ = true;
        close();
        return;
    }
    missing_ = missing;
    title_->refresh();
    synopsis_->refresh();
    notes_->refresh();
    // The chapter and person lists may have changed, so the options are replaced before the
    // current value is read. The statuses are fixed and need only the refresh.
    chapter_->setOptions(chapterOptions(project));
    chapter_->refresh();
    pov_->setOptions(povOptions(project));
    pov_->refresh();
    status_->refresh();
    const qint64 words = scene ? scene->words : 0;
    words_->setText(PlanText::wordsWritten(words));
    // The label of the second, confirming step depends on how many words would be lost, so it
    // follows the count.
    delete_->setArmedLabel(PlanText::sceneDeleteLabel(words));
}

void SceneCardSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Done on each showing, so a sheet that was hidden and shown again also starts in the title.
    title_->editor()->setFocus(Qt::OtherFocusReason);
}

void SceneCardSheet::close()
{
    // Hides QWidget::close(), which isn't virtual: calls made inside this class come here, while a
    // call through a QWidget pointer gets Qt's own. In a dialog, rejecting ends the whole dialog
    // rather than hiding only its content. Nothing needs saving first, as the fields have already
    // written their changes.
    if (auto *dialog = qobject_cast<QDialog *>(window()))
        dialog->reject();
    else
        hide();
}

void SceneCardSheet::writeScene()
{
    // The sheet goes away before the store is asked to turn to the scene, so it doesn't stand over
    // the page.
    close();
    store_.scrWriteScene(sceneId_);
}

void SceneCardSheet::deleteScene()
{
    const QString id = sceneId_;
    // The edit can set off libraryChanged, in which case refresh() already finds the scene gone
    // and closes the sheet. The close() below doesn't depend on that.
    store_.edit([&id](Project &project) { ScrPlanOps::deleteScene(project, id); });
    close();
    store_.say(QStringLiteral("Scene deleted"));
}

} // namespace ink
