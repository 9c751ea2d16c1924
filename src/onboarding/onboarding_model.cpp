/*
 * Keeps the onboarding answers and the current page, and decides which pages the writer walks
 * through. Setters hand their value to assign(), which changes the field, saves the whole record
 * and then signals; the tour slide is signalled but not saved. Outside a preview the constructor
 * restores the record from QSettings through strictly typed readers, and decidePath() later picks
 * the full path or, for a writer with novels, the empty one. next() and back() step along that
 * path, and next() past its end sets done. A preview neither reads nor writes settings.
 */
#include "onboarding/onboarding_model.h"

#include <QSettings>
#include <QVariantMap>
#include <algorithm>
#include <cmath>
#include <limits>

#include "model/library.h"

namespace ink {

namespace {

using Page = OnboardingModel::Page;

// The order here is the order in which the writer meets the pages. pageFromRaw() searches this
// list too, so a page left out of it could not be restored.
const QList<Page> &allPages()
{
    static const QList<Page> pages{Page::welcome,   Page::tour,       Page::genres,    Page::stage,
                                   Page::goals,     Page::companion,  Page::typewriter, Page::reminders,
                                   Page::novel,     Page::ready};
    return pages;
}

// The saved record is read strictly by type: a value of another type counts as
// missing. Integers may come in any integer type but never as a double.
std::optional<qint64> readInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
        return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        // A number above the signed range would turn negative in the cast, so it counts as
        // missing.
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(value.toULongLong());
    default:
        return std::nullopt;
    }
}

std::optional<QString> readString(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<bool> readBool(const QVariant &value)
{
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

// Accepts both list types a QVariant may hold. One item that is not a string discards the whole
// list, so a caller never gets part of an answer.
std::optional<QStringList> readStrings(const QVariant &value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList strings;
    for (const QVariant &item : value.toList()) {
        const std::optional<QString> text = readString(item);
        if (!text)
            return std::nullopt;
        strings.append(*text);
    }
    return strings;
}

std::optional<QMap<QString, QString>> readStringMap(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    QMap<QString, QString> map;
    const QVariantMap raw = value.toMap();
    // As with lists, a single value of another type discards the whole map.
    for (auto it = raw.begin(); it != raw.end(); ++it) {
        const std::optional<QString> text = readString(it.value());
        if (!text)
            return std::nullopt;
        map.insert(it.key(), *text);
    }
    return map;
}

} // namespace

// These strings are what save() writes. A changed string makes pageFromRaw() miss the page in
// records saved before, and restore() then starts at the welcome page.
QString OnboardingModel::rawValue(Page page)
{
    switch (page) {
    case Page::welcome: return QStringLiteral("welcome");
    case Page::tour: return QStringLiteral("tour");
    case Page::genres: return QStringLiteral("genres");
    case Page::stage: return QStringLiteral("stage");
    case Page::goals: return QStringLiteral("goals");
    case Page::companion: return QStringLiteral("companion");
    case Page::typewriter: return QStringLiteral("typewriter");
    case Page::reminders: return QStringLiteral("reminders");
    case Page::novel: return QStringLiteral("novel");
    case Page::ready: return QStringLiteral("ready");
    }
    return QString();
}

std::optional<Page> OnboardingModel::pageFromRaw(const QString &raw)
{
    for (Page page : allPages())
        if (rawValue(page) == raw)
            return page;
    return std::nullopt;
}

const QList<Page> &OnboardingModel::newPath()
{
    return allPages();
}

const QList<Page> &OnboardingModel::returningPath()
{
    // An empty path means there is nothing to ask: index() stays 0 and next() sets done at once.
    static const QList<Page> none;
    return none;
}

OnboardingModel::OnboardingModel(bool preview, const QString &previewPath, QObject *parent)
    : QObject(parent), preview_(preview)
{
    if (preview_) {
        path_ = previewPath;
        // Set directly, without setDone(): nothing can be connected to the model yet, so a signal
        // would reach nobody. A preview of the empty path is done from the start.
        done_ = pages().isEmpty();
    } else {
        settings_ = std::make_unique<QSettings>();
        restore();
    }
    // Ends the time in which save() holds back, so setters write the record from here on.
    loading_ = false;
}

OnboardingModel::~OnboardingModel() = default;

// Saves before it signals, so a listener that reads the stored record finds the new value. An
// equal value is saved again but not signalled, which keeps listeners that set a value in return
// from looping.
template <typename T> void OnboardingModel::assign(T &field, const T &value)
{
    const bool differs = !(field == value);
    field = value;
    save();
    if (differs)
        emit changed();
}

void OnboardingModel::setPage(Page page)
{
    // Compared before assign() overwrites the field. Listeners get changed first and pageChanged
    // second, both with the new page in place.
    const bool differs = page_ != page;
    assign(page_, page);
    if (differs)
        emit pageChanged();
}

void OnboardingModel::setPath(const QString &path) { assign(path_, path); }

void OnboardingModel::setDone(bool done)
{
    // Follows the same order as setPage(): changed first, then doneChanged, and neither for an
    // equal value.
    const bool differs = done_ != done;
    assign(done_, done);
    if (differs)
        emit doneChanged(done_);
}

void OnboardingModel::setGenres(const QStringList &genres) { assign(genres_, genres); }
void OnboardingModel::setStage(const QString &stage) { assign(stage_, stage); }
void OnboardingModel::setDailyGoal(qint64 goal) { assign(dailyGoal_, goal); }
void OnboardingModel::setTargetWords(qint64 words) { assign(targetWords_, words); }
void OnboardingModel::setDaysPerWeek(qint64 days) { assign(daysPerWeek_, days); }
void OnboardingModel::setPetKind(const QString &kind) { assign(petKind_, kind); }
void OnboardingModel::setPetNames(const QMap<QString, QString> &names) { assign(petNames_, names); }

void OnboardingModel::setPetNameFor(const QString &kind, const QString &name)
{
    // Works on a copy, so that assign() can still compare the new map with the old one. Names
    // typed for other kinds stay.
    QMap<QString, QString> names = petNames_;
    names.insert(kind, name);
    setPetNames(names);
}

void OnboardingModel::setModel(const QString &model) { assign(model_, model); }
void OnboardingModel::setReminderOn(std::optional<bool> on) { assign(reminderOn_, on); }
void OnboardingModel::setReminderMinutes(qint64 minutes) { assign(reminderMinutes_, minutes); }
void OnboardingModel::setNovelTitle(const QString &title) { assign(novelTitle_, title); }
void OnboardingModel::setTemplateId(const QString &id) { assign(template_, id); }
void OnboardingModel::setFirstLine(const QString &line) { assign(firstLine_, line); }
void OnboardingModel::setNovelId(const std::optional<QString> &id) { assign(novelId_, id); }

void OnboardingModel::setTourSlide(int slide)
{
    // Does not use assign(), because the slide is not part of the saved record.
    if (tourSlide_ == slide)
        return;
    tourSlide_ = slide;
    emit changed();
}

const QList<Page> &OnboardingModel::pages() const
{
    // Any path other than "returning" gives the full list, also the empty one that stands before
    // decidePath() has run.
    return path_ == QStringLiteral("returning") ? returningPath() : newPath();
}

int OnboardingModel::index() const
{
    // indexOf() gives -1 for a page that is not on the path; it then counts as the first.
    return std::max(0, int(pages().indexOf(page_)));
}

void OnboardingModel::next()
{
    const int i = index() + 1;
    // On the last of ten pages, index 9, i becomes 10 and the questionnaire is done. page_ stays
    // on that last page.
    if (i >= pages().size()) {
        setDone(true);
        return;
    }
    setPage(pages().at(i));
}

void OnboardingModel::back()
{
    const int i = index();
    // On the first page this does nothing.
    if (i >= 1)
        setPage(pages().at(i - 1));
}

void OnboardingModel::decidePath(const Library &library)
{
    // A path that was decided once is kept, so novels added during the questionnaire do not turn a
    // "new" writer into a returning one at the next start. A restored "returning" only makes sure
    // that done is set.
    if (!path_.isEmpty()) {
        if (path_ == QStringLiteral("returning"))
            setDone(true);
        return;
    }
    // A project without the example flag counts as the writer's own. An empty library has none and
    // leads to the full path.
    const bool ownNovel = std::any_of(library.projects.begin(), library.projects.end(),
                                      [](const Project &p) { return !p.example.value_or(false); });
    if (ownNovel) {
        setPath(QStringLiteral("returning"));
        setDone(true);
        return;
    }
    setPath(QStringLiteral("new"));
    setPage(Page::welcome);
    const Settings &settings = library.settings;
    // 1000 is every new library's goal: it says nothing about this writer.
    if (settings.dailyGoal != 1000)
        setDailyGoal(settings.dailyGoal);
    // The kind and the typewriter model start from the library's settings, so that applying them
    // later without a new choice writes back what was there.
    setPetKind(settings.pet.kind);
    setModel(settings.kr.model);
}

QString OnboardingModel::petName(const QString &kind) const
{
    const QString typed = petNames_.value(kind);
    // Only spaces and tabs count as blank, and an empty name does too, since all_of() is true for
    // no characters. A name that is not blank is returned with its outer spaces.
    const bool blank = std::all_of(typed.begin(), typed.end(),
                                   [](QChar c) { return c == u' ' || c == u'\t'; });
    return blank ? nameDefault(kind) : typed;
}

QString OnboardingModel::nameDefault(const QString &kind) const
{
    // With a draft, the human's default name follows the sex chosen there, so it changes along
    // with the draft as long as no name was typed. Without one, defaultName() gives "Rose".
    if (kind == QStringLiteral("human") && draft_ && draft_->human) {
        const QString sex = draft_->human->me.sex;
        if (sex == QStringLiteral("girl"))
            return QStringLiteral("Rose");
        if (sex == QStringLiteral("boy"))
            return QStringLiteral("Leo");
        return QStringLiteral("Sage");
    }
    return defaultName(kind);
}

QString OnboardingModel::defaultName(const QString &kind)
{
    static const QMap<QString, QString> names{{QStringLiteral("plant"), QStringLiteral("Fern")},
                                              {QStringLiteral("human"), QStringLiteral("Rose")},
                                              {QStringLiteral("author"), QStringLiteral("Mirelo")},
                                              {QStringLiteral("cat"), QStringLiteral("Mittens")}};
    // Every kind outside the map, such as "monster", is called Inky.
    return names.value(kind, QStringLiteral("Inky"));
}

qint64 OnboardingModel::daysToDraft() const
{
    // Restored answers have no bounds: the product is formed in floating point.
    const double pace = std::max(1.0, double(dailyGoal_) * double(daysPerWeek_) / 7.0);
    const double days = std::ceil(double(targetWords_) / pace);
    // A target of zero or less needs no days.
    if (!(days > 0))
        return 0;
    // Converting a double of 2^63 or more to qint64 is undefined, so such a result becomes the
    // largest qint64 instead.
    constexpr double beyondRange = 9223372036854775808.0; // 2^63
    return days >= beyondRange ? std::numeric_limits<qint64>::max() : qint64(days);
}

QDateTime OnboardingModel::draftDate(const QDateTime &from) const
{
    qint64 julianDay = 0;
    // The sum is tried on the Julian day first, because daysToDraft() may return the largest
    // qint64. An invalid start, an overflow or a day outside QDate's range gives `from` back
    // unchanged.
    if (!from.isValid() || __builtin_add_overflow(from.date().toJulianDay(), daysToDraft(), &julianDay)
        || !QDate::fromJulianDay(julianDay).isValid())
        return from;
    const QDateTime date = from.addDays(daysToDraft());
    return date.isValid() ? date : from;
}

void OnboardingModel::restore()
{
    const QVariant stored = settings_->value(settingsKey());
    // Without a saved record the members keep their initial values.
    if (stored.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap answers = stored.toMap();
    const auto value = [&answers](const char *key) { return answers.value(QString::fromLatin1(key)); };
    const std::optional<QString> page = readString(value("page"));
    // A missing or unknown page name starts again at the welcome page. The setters used here do
    // not write to the settings, since save() returns while loading_ is set.
    setPage(page ? pageFromRaw(*page).value_or(Page::welcome) : Page::welcome);
    setPath(readString(value("path")).value_or(QString()));
    setDone(readBool(value("done")).value_or(false));
    setGenres(readStrings(value("genres")).value_or(QStringList()));
    setStage(readString(value("stage")).value_or(QString()));
    setDailyGoal(readInteger(value("dailyGoal")).value_or(500));
    setTargetWords(readInteger(value("targetWords")).value_or(80000));
    setDaysPerWeek(readInteger(value("daysPerWeek")).value_or(5));
    setPetKind(readString(value("petKind")).value_or(QStringLiteral("monster")));
    setPetNames(readStringMap(value("petNames")).value_or(QMap<QString, QString>()));
    setModel(readString(value("model")).value_or(QStringLiteral("royalqdl")));
    // Has no default, unlike the answers around it: a missing value stays unset, which differs
    // from a stored false.
    setReminderOn(readBool(value("reminderOn")));
    setReminderMinutes(readInteger(value("reminderMinutes")).value_or(1140));
    setNovelTitle(readString(value("novelTitle")).value_or(QString()));
    setTemplateId(readString(value("template")).value_or(QStringLiteral("blank")));
    setFirstLine(readString(value("firstLine")).value_or(QString()));
    setNovelId(readString(value("novelId")));
}

void OnboardingModel::save() const
{
    // A preview has no settings_ object, so this check also guards the pointer used below.
    if (loading_ || preview_)
        return;
    // Copied into a QVariantMap because readStringMap() accepts no other type.
    QVariantMap petNames;
    for (auto it = petNames_.begin(); it != petNames_.end(); ++it)
        petNames.insert(it.key(), it.value());
    QVariantMap answers{
        {QStringLiteral("page"), rawValue(page_)},
        {QStringLiteral("path"), path_},
        {QStringLiteral("done"), done_},
        {QStringLiteral("genres"), genres_},
        {QStringLiteral("stage"), stage_},
        {QStringLiteral("dailyGoal"), dailyGoal_},
        {QStringLiteral("targetWords"), targetWords_},
        {QStringLiteral("daysPerWeek"), daysPerWeek_},
        {QStringLiteral("petKind"), petKind_},
        {QStringLiteral("petNames"), petNames},
        {QStringLiteral("model"), model_},
        {QStringLiteral("reminderMinutes"), reminderMinutes_},
        {QStringLiteral("novelTitle"), novelTitle_},
        {QStringLiteral("template"), template_},
        {QStringLiteral("firstLine"), firstLine_},
    };
    // An unset answer is left out instead of stored as empty, so restore() finds it unset again.
    // The whole map is replaced at each save, so an answer that has been cleared disappears from
    // the record.
    if (reminderOn_)
        answers.insert(QStringLiteral("reminderOn"), *reminderOn_);
    if (novelId_)
        answers.insert(QStringLiteral("novelId"), *novelId_);
    settings_->setValue(settingsKey(), answers);
}

} // namespace ink
