// The operations that carry the onboarding answers into the library.
#include <QRandomGenerator>

#include "companion/companion.h"
#include "companion/rewards.h"
#include "model/rich_text.h"
#include "feedback/type_sounds.h"
#include "model/text_helpers.h"
#include "onboarding/onboarding_model.h"
#include "model/examples.h"
#include "store/store.h"
#include "theme/graphemes.h"
#include "typewriter/kr_model.h"

namespace ink {

namespace {

// The longest first scene that a changed first line may still overwrite: past
// it the writer has written the scene on their own.
constexpr qint64 firstSceneRewriteWords = 40;
// Counted in graphemes, not in QChars, so that an accented letter or an emoji made of several code
// units counts once and is not cut in half.
constexpr int nameCharacters = 24;

// A static inside a function exists from its first use, so setSoundPreparer() can be called at any
// point of start-up. Until then it is empty and prepare() renders through TypeSounds.
OnboardingModel::SoundPreparer &soundPreparer()
{
    static OnboardingModel::SoundPreparer preparer;
    return preparer;
}

void prepare(const QString &profile)
{
    if (soundPreparer())
        soundPreparer()(profile);
    else
        TypeSounds::shared().renderProfile(profile);
}

// Puts the first line into the scene. HTML that still belongs to the scene's
// text follows the edit and is stamped anew; HTML that no longer matches the
// text is dropped, since stamping it would bring back formatting of words the
// scene no longer holds.
void writeFirstLine(Scene &scene, const QString &line)
{
    if (scene.hasHTML()) {
        // appendEdit() compares with the old text, so scene.text may only be replaced after this
        // call.
        scene.html = RichText::appendEdit(*scene.html, scene.text, line);
        scene.hh = h32(line);
    } else {
        scene.html.reset();
        scene.hh.reset();
    }
    scene.text = line;
    scene.words = wordCount(line);
}

// The result points into `project` itself, so edits through it reach the project; it holds only
// while the chapter and scene lists keep their shape. Null when there is no first chapter or that
// chapter has no scene.
Scene *firstScene(Project &project)
{
    if (project.chapters.isEmpty() || project.chapters.first().scenes.isEmpty())
        return nullptr;
    return &project.chapters.first().scenes.first();
}

} // namespace

void OnboardingModel::setSoundPreparer(SoundPreparer preparer)
{
    soundPreparer() = std::move(preparer);
}

void OnboardingModel::applyGoal(Store &store) const
{
    if (preview_)
        return;
    Settings settings = store.settings();
    // The library's goal never drops below 50: an answer of 20 is stored as 50, one of 500 as it
    // is. The answer in the model keeps its own value.
    settings.dailyGoal = std::max<qint64>(dailyGoal_, 50);
    store.setSettings(settings);
}

// Starts the draft as a copy of the library's pet, so that changes to it reach the store only
// through applyCompanion(). Human, author and cat are all filled in, whichever kind is chosen now,
// so switching kinds finds a look ready. A draft that exists is kept.
void OnboardingModel::ensureDraft(const Store &store)
{
    if (draft_)
        return;
    Pet pet = store.settings().pet;
    Companion::ensureHuman(pet);
    Companion::ensureAuthor(pet);
    Companion::ensureCat(pet);
    draft_ = pet;
    emit changed();
    syncDraftPartner();
}

void OnboardingModel::setDraft(const Pet &draft)
{
    // An unset draft differs from every Pet, so the first one set is signalled too. The draft is
    // not part of the saved record.
    const bool differs = !(draft_ == draft);
    draft_ = draft;
    if (differs)
        emit changed();
}

void OnboardingModel::syncDraftPartner()
{
    if (!draft_ || !draft_->human)
        return;
    HumanState human = *draft_->human;
    // A partner sex set on the human wins; only without one is it derived.
    const QString sex = human.partnerSex.value_or(Companion::partnerSex(human));
    // A partner who already fits is kept, otherwise each call would roll a new face.
    if (human.partner && human.partner->sex == sex)
        return;
    QRandomGenerator &random = *QRandomGenerator::global();
    const QStringList &skins = Companion::skins();
    const QStringList &hairs = Companion::hairs();
    // bounded() leaves out its upper limit, so the index stays inside the list.
    human.partner = Companion::newPerson(sex, skins.at(random.bounded(int(skins.size()))),
                                         hairs.at(random.bounded(int(hairs.size()))));
    draft_->human = human;
    emit changed();
}

void OnboardingModel::applyCompanion(Store &store) const
{
    if (preview_)
        return;
    // petName() falls back to a default for a blank name, so the name cut here to 24 graphemes is
    // the typed one or that default.
    const QString name = graphemes(petName(petKind_)).mid(0, nameCharacters).join(QString());
    Settings settings = store.settings();
    Pet &pet = settings.pet;
    pet.kind = petKind_;
    if (petKind_ == QStringLiteral("cat")) {
        Companion::ensureCat(pet);
        pet.cat->name = name;
    } else if (petKind_ == QStringLiteral("human")) {
        Companion::ensureHuman(pet);
        pet.human->me.name = name;
    } else {
        if (petKind_ == QStringLiteral("author"))
            Companion::ensureAuthor(pet);
        pet.name = name;
    }
    // Only looks are taken over from the draft. Names were set above, and everything else in the
    // pet stays as the library has it.
    if (draft_) {
        if (petKind_ == QStringLiteral("cat")) {
            if (draft_->cat && pet.cat) {
                pet.cat->coat = draft_->cat->coat;
                pet.cat->eyes = draft_->cat->eyes;
            }
        } else if (petKind_ == QStringLiteral("human")) {
            if (draft_->human && pet.human) {
                const Person &look = draft_->human->me;
                Person &me = pet.human->me;
                me.sex = look.sex;
                me.skin = look.skin;
                me.hair = look.hair;
                me.style = look.style;
                // A partner already in the library is left alone. Without one, only the sex is
                // recorded; the partner rolled for the draft is not copied.
                if (!pet.human->partner)
                    pet.human->partnerSex = Companion::partnerSex(*draft_->human);
            }
        } else if (petKind_ == QStringLiteral("author")) {
            if (draft_->author && pet.author)
                pet.author->look = draft_->author->look;
        } else {
            pet.hue = draft_->hue;
        }
    }
    store.setSettings(settings);
    // Runs after setSettings(), so that the store it receives already holds the new companion.
    Rewards::check(store, true);
}

void OnboardingModel::applyTypewriter(Store &store) const
{
    if (!preview_) {
        Settings settings = store.settings();
        settings.kr.model = model_;
        store.setSettings(settings);
    }
    // Outside the preview check on purpose: a preview stores no choice but still gets its sounds
    // prepared.
    prepareSounds(model_);
}

void OnboardingModel::prepareSounds(const QString &modelId)
{
    prepare(KRModel::get(modelId).soundProfile());
    prepare(QStringLiteral("bell"));
}

void OnboardingModel::applyNovel(Store &store)
{
    if (preview_)
        return;
    const QString title = novelTitle_.trimmed();
    const QString line = firstLine_.trimmed();
    // The model holds a list of genres, the project one: the first in the list counts, and an
    // empty list gives an empty genre.
    const QString genre = genres_.isEmpty() ? QString() : genres_.first();
    const qint64 target = targetWords_;

    // The saved id may name a project that is no longer in the library. It then counts as unknown
    // and a new project is made below.
    const bool known = novelId_ && std::any_of(store.library().projects.begin(), store.library().projects.end(),
                                               [this](const Project &p) { return p.id == *novelId_; });
    if (known) {
        store.editProject(*novelId_, [&](Project &project) {
            project.title = title.isEmpty() ? QStringLiteral("Untitled Novel") : title;
            project.genre = genre;
            project.target = target;
            Scene *scene = firstScene(project);
            // A scene of 40 words is still overwritten, one of 41 is kept. An empty line leaves
            // the scene as it is, so clearing the answer does not erase an earlier first line.
            if (!line.isEmpty() && scene && scene->words <= firstSceneRewriteWords)
                writeFirstLine(*scene, line);
        });
        // The project is looked up again after the edit, so that open() receives it with its new
        // title, genre and target.
        for (const Project &project : store.library().projects)
            if (project.id == *novelId_) {
                store.open(project, AppView::desk);
                break;
            }
        return;
    }

    Project project =
        Examples::newProject(title, template_, store.settings().lastAuthor.value_or(QString()));
    project.genre = genre;
    project.target = target;
    if (Scene *scene = firstScene(project); scene && !line.isEmpty()) {
        writeFirstLine(*scene, line);
        scene->status = QStringLiteral("drafted");
    }
    store.setUI([](UIState &ui) {
        ui.sid.reset();
        ui.cid.reset();
    });
    store.addProject(project);
    // Remembering the id makes the next call edit this project in the branch above instead of
    // adding a second one.
    setNovelId(project.id);
}

} // namespace ink
