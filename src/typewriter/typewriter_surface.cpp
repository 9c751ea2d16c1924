/*
 * Turns key input into text appended to one scene, and into the machine's motion, sounds and
 * effects. An insert strikes the first character, puts the whole text into the machine, starts the
 * push timers and then reflows, which wraps the text, moves the carriage and decides on the bell
 * and the soft return. Until push() runs, m_.lastText is ahead of the Store, and unpushed_ tells
 * which of the two counts. Changes in the Store come back through onLibraryChanged, which compares
 * them with what was last seen.
 */
#include "typewriter/typewriter_surface.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextBoundaryFinder>
#include <cmath>
#include <utility>

#include "editor/editor_handle.h"
#include "editor/write_controller.h"
#include "feedback/sensory_fx.h"
#include "platform/later.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "typewriter/kr_catalog.h"
#include "typewriter/kr_model.h"
#include "typewriter/kr_settings_writes.h"
#include "typewriter/kr_sounds.h"

namespace ink {

namespace {

const QString enterKey = QStringLiteral("Enter");

// Measured in graphemes, not UTF-16 units, so a letter with combining marks or an emoji is one
// keystroke. An empty text gives 0.
qsizetype firstCharacterLength(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    return end < 0 ? text.size() : end;
}

// Cutting the text here drops one whole grapheme, never half of a surrogate pair. Without an
// earlier boundary the answer is 0, which empties the text.
qsizetype lastCharacterStart(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    const qsizetype start = finder.toPreviousBoundary();
    return start < 0 ? 0 : start;
}

int characters(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

// The return sample's travel, in fifths of the line.
int fifthsOf(double travel)
{
    // A carriage beyond the full line still counts as 5. Column 39 of 65 is a travel of 0.6 and
    // gives 3.
    if (travel >= 1)
        return 5;
    return int(std::round(std::max(0.0, travel) * 5));
}

}  // namespace

TypewriterSurface::TypewriterSurface(Store &store, const QString &sceneId, KRSounds &sounds, SensoryFX &fx,
                                     QObject *parent)
    : QObject(parent), store_(store), sceneId_(sceneId), sounds_(sounds), fx_(fx), m_(this), focus_(this)
{
    // The baseline for onLibraryChanged: without it the first notice would take the settings
    // already in force for a change.
    seenKr_ = store.settings().kr;
    seenSound_ = store.settings().sound;
    connect(&store, &Store::libraryChanged, this, &TypewriterSurface::onLibraryChanged);
    pushTimer_.setSingleShot(true);
    pushTimer_.setInterval(EditorHandle::pushDelayMs);
    connect(&pushTimer_, &QTimer::timeout, this, &TypewriterSurface::push);
    pushCeiling_.setSingleShot(true);
    pushCeiling_.setInterval(pushAtLeastEveryMs);
    connect(&pushCeiling_, &QTimer::timeout, this, &TypewriterSurface::push);
    connect(&WriteController::shared(), &WriteController::flushAllRequested, this, &TypewriterSurface::push);
}

TypewriterSurface::~TypewriterSurface()
{
    push();
}

int TypewriterSurface::width(const KRSettings &kr)
{
    // The clamp works on 64 bits and the narrowing comes after it, so a huge setting ends at 200
    // instead of wrapping around.
    return int(std::clamp<qint64>(kr.cols, minCols, maxCols));
}

double TypewriterSurface::charWidth(const QString &font, double size)
{
    // Kept for the whole run, since reportFX asks after every reflow. The key joins face and size,
    // as in "name@17".
    static QHash<QString, double> known;
    const QString key = font + QLatin1Char('@') + QString::number(size);
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
    // A font that reports no width counts as 10 wide, so the positions worked out from it don't
    // collapse onto one point.
    const double advance = QFontMetricsF(fontFamily(font, size, false, false)).horizontalAdvance(QString(10, u'M')) / 10;
    const double cw = advance > 0 ? advance : 10;
    known.insert(key, cw);
    return cw;
}

const Project *TypewriterSurface::project() const
{
    return store_.currentProject();
}

std::optional<Scene> TypewriterSurface::scene() const
{
    const Project *p = project();
    if (!p)
        return std::nullopt;
    // From one key to the next the scene stays where it was: look there first.
    const auto holds = [p, this](const Project::Location &at) {
        // The bounds come first, as chapters or scenes may have gone since the place was noted;
        // the id then catches a scene that has moved.
        return at.chapter < p->chapters.size() && at.scene < p->chapters[at.chapter].scenes.size() &&
               p->chapters[at.chapter].scenes[at.scene].id == sceneId_;
    };
    if (!sceneAt_ || !holds(*sceneAt_))
        sceneAt_ = p->locate(sceneId_);
    if (!sceneAt_)
        return std::nullopt;
    // The caller gets a copy, which stays whole while the Store changes.
    return p->chapters[sceneAt_->chapter].scenes[sceneAt_->scene];
}

void TypewriterSurface::setSceneId(const QString &sceneId)
{
    if (sceneId == sceneId_)
        return;
    // Must come before sceneId_ changes: push() writes under the current id, so later the old
    // scene's text would land in the new one.
    push();
    sceneId_ = sceneId;
    // Uncached, the next reflow jumps to the new scene instead of gliding there from the old one.
    // Bell line -1 matches no line, so the bell may ring on any.
    m_.setCached(false);
    m_.setBellLine(-1);
    reflow(false, {});
}

void TypewriterSurface::insert(const QString &text, bool viaLever)
{
    const std::optional<Scene> current = scene();
    if (!current || text.isEmpty())
        return;
    const KRMachine::Batch batch(m_);
    QString typed = text;
    // Pairs are folded first; the other way round each would become two line breaks.
    typed.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    typed.replace(u'\r', u'\n');
    // However long the text, only its first character is struck. This precedes the reflow because
    // a line break measures its return from the column where the carriage still stands.
    strike(typed.left(firstCharacterLength(typed)));
    putText(typedText(*current) + typed);
    reflow(true, typed);
    if (viaLever)
        focus_.want();
}

QString TypewriterSurface::typedText(const Scene &scene) const
{
    return unpushed_ ? m_.lastText : scene.text;
}

void TypewriterSurface::putText(const QString &next)
{
    m_.lastText = next;
    // The ceiling starts with the first change after a push and later keys leave it running.
    // Restarted at each key like pushTimer_, it would never fire during steady typing.
    if (!std::exchange(unpushed_, true))
        pushCeiling_.start();
    pushTimer_.start();
    // The editor takes up where the machine stopped: its caret in this scene
    // comes back at the end of what was typed here.
    WriteController::shared().rememberCaret(sceneId_, next.size());
}

void TypewriterSurface::push()
{
    pushTimer_.stop();
    pushCeiling_.stop();
    // Cleared before the Store is told, so that onLibraryChanged, if called from within, compares
    // the texts and finds them equal. With nothing unpushed this ends here, so timers, flushes and
    // the destructor can all call it.
    if (!std::exchange(unpushed_, false))
        return;
    // The Store's notice of the change finds the machine's text, and is known as our own.
    store_.setScenePlainText(sceneId_, m_.lastText, true);
}

// Plays one keystroke without touching the text. A line break works the lever and ends early; a
// space presses its key but moves no type bar.
void TypewriterSurface::strike(const QString &c)
{
    const Settings &settings = store_.settings();
    const KRModel &model = KRModel::get(settings.kr.model);
    if (c == QLatin1String("\n")) {
        fx_.keystroke(enterKey);
        m_.setLever(m_.lever() + 1);
        handStrike(enterKey, enterKey);
        // m_.col() is still the end of the line being left: column 30 of 60 gives 0.5.
        const double travel = settings.kr.cols > 0 ? double(m_.col()) / double(settings.kr.cols) : m_.col();
        fireReturn(travel, QStringLiteral("1.0"), settings);
        return;
    }
    const bool space = c == QLatin1String(" ");
    fx_.keystroke(c);
    sounds_.sound(space ? TypeSound::space : TypeSound::character, settings, c);
    // The key to press: a sign found in shiftMap presses the key it maps to, and other characters
    // go to upper case, so "a" presses "A".
    QString cap;
    if (space)
        cap = c;
    else if (c.size() == 1 && KRCatalog::shiftMap().contains(c.front()))
        cap = KRCatalog::shiftMap().value(c.front());
    else
        cap = c.toUpper();
    m_.press(cap, 120);
    handStrike(c, cap);
    if (space)
        return;
    const QList<QChar> &bars = KRCatalog::typeChars();
    const qsizetype index = cap.size() == 1 ? bars.indexOf(cap.front()) : -1;
    // The bars fan out evenly over 156: the first comes from -78, the last from 156 - 78 = 78. A
    // cap without a bar comes from -78 and lifts nothing.
    m_.setBarFrom(index >= 0 ? 156.0 / double(bars.size() - 1) * double(index) - 78 : -78);
    if (index >= 0) {
        m_.setLift(cap);
        // If a different cap has been lifted within the 150 ms, this call leaves it for its own
        // timer to lower.
        Later::after(150, &m_, [this, cap] {
            if (m_.lift() == cap)
                m_.setLift(std::nullopt);
        });
    }
    // Counts up rather than setting a flag, so the same character struck twice still makes a
    // change.
    m_.setStrike(m_.strike() + 1);
    m_.setSpin(m_.spin() + 9, KRMotion::linear(0.12));
}

void TypewriterSurface::fireReturn(double travel, const QString &level, const Settings &settings)
{
    const KRModel &model = KRModel::get(settings.kr.model);
    if (model.electric) {
        sounds_.sound(TypeSound::carriageReturn, settings, std::nullopt);
    } else if (settings.sound) {
        sounds_.fire(model.soundProfile(), QStringLiteral("ret%1@%2").arg(fifthsOf(travel)).arg(level), settings);
    }
}

void TypewriterSurface::reflow(bool effects, const QString &typed)
{
    const std::optional<Scene> current = scene();
    if (!current)
        return;
    const Settings &settings = store_.settings();
    const int w = width(settings.kr);
    // With nothing unpushed this takes the Store's text, which is how a change made elsewhere
    // reaches the paper.
    m_.lastText = typedText(*current);
    const QStringList lines = m_.keptWrap.wrap(m_.lastText, w);
    // The old line count, cached state and column are read before the setters below replace them;
    // shift, motion, bell and return all depend on the difference.
    const qsizetype oldCount = m_.lines().size();
    const bool wasCached = m_.cached();
    const int lastLen = characters(lines.last());
    const int prevCol = m_.col();

    if (wasCached && lines.size() > oldCount) {
        // Two new lines offset the paper by 68 at once, and the deferred call lets it glide back
        // to 0. Set together, the second value would replace the first before it could show.
        m_.setPaperShift(double(lines.size() - oldCount) * linePitch, KRMotion::jump());
        Later::after(0, &m_, [this] { m_.setPaperShift(0, KRMotion::curve(0.3, 0.8, 0.3, 1.0, 0.24)); });
    }
    if (effects && typed != QLatin1String("\n") && typed != QLatin1String(" ") && !typed.isEmpty()
        && firstCharacterLength(typed) == typed.size())
        m_.setFresh(m_.fresh() + 1);
    m_.setLines(lines);
    KRMotion motion = KRMotion::jump();
    // A small step back, as after a delete, moves like typing; a larger one sweeps like a return.
    // From column 40, a move to 38 still steps and one to 37 sweeps.
    if (wasCached)
        motion = lastLen >= prevCol - 2 ? KRMotion::linear(0.06) : KRMotion::curve(0.25, 0.9, 0.25, 1.0, 0.42);
    m_.setCol(lastLen, motion);

    if (effects && !typed.isEmpty()) {
        const int lastLine = int(lines.size() - 1);
        // Rings once a line, when the carriage moves forward into the last six columns: from 54 on
        // at a width of 60. Deleting and retyping on that line stays silent, as bellLine still
        // holds it.
        if (lastLen >= w - 6 && prevCol < lastLen && m_.bellLine() != lastLine) {
            m_.setBellLine(lastLine);
            if (settings.sound) {
                const bool beep = KRModel::get(settings.kr.model).beep;
                sounds_.fire(QStringLiteral("bell"), beep ? QStringLiteral("beep") : QStringLiteral("bell"), settings);
            }
            m_.setBell(m_.bell() + 1);
        }
        // The carriage fell back though no line break was typed, so the text wrapped softly. A
        // typed break already had its lever and return in strike(), and a delete passes an empty
        // text and never gets here.
        if (lastLen < prevCol - 2 && typed != QLatin1String("\n")) {
            m_.setLever(m_.lever() + 1);
            handStrike(enterKey, enterKey);
            fireReturn(double(prevCol) / double(w), QStringLiteral("0.8"), settings);
        }
    }
    m_.setCached(true);
    reportFX();
}

void TypewriterSurface::answerKey(const QString &posted, const QString &sample, const QString &cap)
{
    const Settings &settings = store_.settings();
    fx_.keystroke(posted);
    if (settings.sound) {
        const KRModel &model = KRModel::get(settings.kr.model);
        if (model.electric && settings.editorMode == QLatin1String("typewriter"))
            sounds_.hum(true, settings);
        sounds_.fire(model.soundProfile(), sample, settings);
    }
    handStrike(posted, cap);
}

void TypewriterSurface::deleteLast()
{
    const KRMachine::Batch batch(m_);
    // The key answers even when there is nothing to delete; only the text is left alone.
    answerKey(QStringLiteral("Backspace"), QStringLiteral("back"), QStringLiteral("-"));
    const std::optional<Scene> current = scene();
    const QString typed = current ? typedText(*current) : QString();
    if (typed.isEmpty())
        return;
    putText(typed.left(lastCharacterStart(typed)));
    reflow(true, {});
}

void TypewriterSurface::shift(bool down)
{
    m_.setShift(down);
    if (!down)
        return;
    // Every press plays again; the key input reports only changes.
    answerKey(QStringLiteral("Shift"), QStringLiteral("shift"), QStringLiteral("Shift"));
}

void TypewriterSurface::handStrike(const QString &key, const QString &cap)
{
    const KRSettings &kr = store_.settings().kr;
    if (!kr.hands || !kr.keys)
        return;
    // The id rises with each action, so the same key pressed twice still gives two different
    // actions.
    m_.setHand(KRHandAction{key, cap, m_.hand() ? m_.hand()->id + 1 : 1});
}

QString TypewriterSurface::handSkin() const
{
    return KRSettingsWrites::currentSkin(store_.settings());
}

KRInputEvents TypewriterSurface::events()
{
    // The callbacks hold this surface, so it must outlive whoever keeps them.
    return {
        [this](const QString &text) { insert(text, false); },
        [this] { deleteLast(); },
        [this](bool held) { shift(held); },
        [this](bool focused) { focus_.setFocused(focused); },
    };
}

void TypewriterSurface::reportFX()
{
    if (winSize_.width() <= 0 || stageFrame_.width() <= 0)
        return;
    const Settings &settings = store_.settings();
    const double fs = stageFrame_.width() <= 720 ? 15 : 17;
    const double cw = charWidth(settings.kr.font, fs);
    const int c = width(settings.kr);
    const double W = winSize_.width();
    const int col = m_.col();
    const bool electric = KRModel::get(settings.kr.model).electric;
    // On an electric model the paper stays centred and the printing point travels with the column.
    // On a manual one the point stays in the middle and the paper slides: with W 1000, cw 10 and
    // column 20, x0 is 500 - (5 + 200 + 138) = 157.
    const double x0 = electric ? std::round(W / 2 - ((cw * c + 96) / 2 + 90)) : W / 2 - (cw / 2 + cw * col + 138);
    const double x = (electric ? x0 + 90 + 48 + cw * col + cw / 2 : W / 2) + stageFrame_.left();
    const double y = stageFrame_.top() + winSize_.height() - 69;
    const double paperLeft = x0 + 90 + stageFrame_.left();
    fx_.caret = QPointF(x, y);
    fx_.textSpan = SensoryFX::Span(paperLeft, paperLeft + cw * c + 96);
}

void TypewriterSurface::setWinSize(QSizeF size)
{
    // Leaving an empty size calls for a full layout. Later sizes only move the printing point,
    // since the wrap depends on characters per line, not on pixels.
    const bool first = winSize_.isEmpty();
    if (size == winSize_)
        return;
    winSize_ = size;
    if (first)
        reflow(false, {});
    else
        reportFX();
}

void TypewriterSurface::setStageFrame(QRectF frame)
{
    const bool first = stageFrame_.isNull();
    if (frame == stageFrame_)
        return;
    stageFrame_ = frame;
    if (!first)
        reportFX();
}

void TypewriterSurface::stageShown()
{
    sounds_.setStageShown(true);
    // The bell has a profile of its own beside the model's, so both are rendered.
    const QString profile = KRModel::get(store_.settings().kr.model).soundProfile();
    sounds_.renderProfile(profile);
    sounds_.renderProfile(QStringLiteral("bell"));
    focus_.want();
}

void TypewriterSurface::stageRemoved()
{
    push();
    // Leaving the stage stops an electric machine's motor.
    sounds_.setStageShown(false);
    // Without a stage the last printing point no longer means anything.
    fx_.caret.reset();
    fx_.textSpan.reset();
}

void TypewriterSurface::onLibraryChanged()
{
    const Settings &settings = store_.settings();
    const KRSettings before = seenKr_;
    const bool soundBefore = seenSound_;
    // Noted before anything is acted on, so a further notice during the work below doesn't see the
    // same change twice.
    seenKr_ = settings.kr;
    seenSound_ = settings.sound;
    if (before.model != settings.kr.model) {
        const KRModel &model = KRModel::get(settings.kr.model);
        sounds_.renderProfile(model.soundProfile());
        sounds_.renderProfile(QStringLiteral("bell"));
        // From one electric model to another the motor is left as it is.
        if (!model.electric)
            sounds_.hum(false, settings);
    }
    if (soundBefore && !settings.sound)
        sounds_.hum(false, settings);
    // Either change moves every position, so the layout starts over without animation. That reflow
    // takes in a changed text as well, hence the return.
    if (before.cols != settings.kr.cols || before.font != settings.kr.font) {
        m_.setCached(false);
        reflow(false, {});
        return;
    }
    // Until the typing is pushed the machine's text is ahead of the Store's.
    if (m_.cached() && !unpushed_) {
        const std::optional<Scene> current = scene();
        // Our own push comes back with equal text and stops here; only an edit made elsewhere is
        // laid out.
        if (current && current->text != m_.lastText)
            reflow(false, {});
    }
}

}  // namespace ink
