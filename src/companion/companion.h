#pragma once

#include "model/pet.h"
#include "model/settings.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>

namespace ink {

// The companion catalogue: constant tables and the functions that create
// companions and people, measure each kind's progress and name it. It keeps
// no state; every function reads only what it is given (and, where it invents
// something, the random source).
class Companion
{
public:
    Companion() = delete;

    // ---- Tables of looks and people (companion.cpp)

    struct Coat {
        QString id, label, base, dark, light, pattern;
    };
    // A row of a picker: stored id (or colour) and the label shown for it.
    struct Choice {
        QString id, label;
    };

    static const QList<Coat> &catCoats();
    static const QList<Choice> &catEyes(); // id: the colour
    static const QList<Choice> &kinds();
    static const QList<Choice> &genders();
    static const QStringList &girlNames();
    static const QStringList &boyNames();
    static const QStringList &neutralNames();
    static const QStringList &girlHair();
    static const QStringList &boyHair();
    static const QList<Choice> &hStyles();
    static const QList<Choice> &aStyles();
    static const QStringList &skins();
    static const QStringList &hairs();
    static const QStringList &aHairs();
    static const QStringList &eyeColors();
    static const Person &placeholderPerson();

    // ---- Creating and reading looks (companion.cpp)

    // Every trait not given is drawn at random.
    static Person newPerson(const std::optional<QString> &sex = std::nullopt,
                            const std::optional<QString> &skin = std::nullopt,
                            const std::optional<QString> &hair = std::nullopt,
                            const std::optional<QString> &eyes = std::nullopt);
    // Each gives the pet its kind's state when it has none, starting at the
    // kind's current experience; true when it made one.
    static bool ensureHuman(Pet &pet);
    static bool ensureAuthor(Pet &pet);
    static bool ensureCat(Pet &pet);
    // The average of two "#rrggbb" colours; a colour that cannot be read is black.
    static QString mixHex(const QString &a, const QString &b);
    // The author's look with its style in the author's own set and glasses on
    // unless the look says otherwise.
    static Person authorLook(const AuthorState &author);
    // The look the person drawing takes, and whether the hair is long.
    static std::pair<Person, bool> frontLook(const Person &person);
    // The coat of an id; the orange tabby for an unknown one.
    static const Coat &coat(const QString &id);
    // A couple that is not a girl and a boy: they dream of a baby instead.
    static bool hSame(const HumanState &state);
    // Who carries the baby: 1 me, 2 the partner, 0 nobody.
    static int hCarrier(const HumanState &state);
    static QString partnerSex(const HumanState &state);
    static QString oppositeSex(const QString &sex, const QString &name);

    // ---- Growth tables (companion_progress.cpp)

    static constexpr std::array<qint64, 6> stageAt{0, 300, 2000, 8000, 25000, 60000};
    static constexpr std::array<qint64, 4> catAt{0, 400, 1500, 4000};
    static constexpr std::array<qint64, 6> aAt{0, 500, 1500, 2500, 3500, 4500};
    static constexpr std::array<qint64, 11> hAt{0,     400,   1500,  3500,  6500, 10000,
                                                15000, 21000, 22500, 24500, 26500};
    static constexpr qint64 birthAt = 28000;
    static constexpr qint64 bookWords = 5000;
    static constexpr qint64 trickWords = 1000;

    struct Tier {
        qint64 books;
        QString name;
        qint64 readersPerBook;
    };
    struct Trick {
        QString id, line;
    };
    struct Quote {
        QString text, author;
    };

    // Kind to its six stage names; only the legacy kinds have an entry.
    static const QMap<QString, QStringList> &stageNames();
    static const QStringList &stageNamesOf(const QString &kind);
    static const QStringList &catNames();
    static const QStringList &hNames();
    static const QStringList &hNamesHeart();
    // The author's page levels within one book, one per entry of aAt.
    static const QStringList &aNames();
    static const QList<Tier> &aTiers();
    static const QStringList &hLines();
    static const QStringList &hLinesHeart();
    static const QStringList &catLines();
    static const QStringList &authorLevelLines();
    static const QStringList &petLines();
    static const QList<Trick> &catTricks();
    // What the cat answers when it is petted.
    static const QStringList &catPetLines();
    static const QList<Quote> &quotes();

    // ---- Progress and labels (companion_progress.cpp)

    struct CatProgress {
        qint64 words = 0;
        qint64 stage = 0;
        double frac = 0;
        qint64 left = 0;
        qint64 tricks = 0;
    };
    struct HumanStage {
        qint64 g = 0; // words since this generation began, may be negative
        qint64 st = 0;
    };
    struct AuthorProgress {
        qint64 g = 0;
        qint64 st = 0;
        double frac = 0;
    };
    // What a companion card shows.
    struct Info {
        QString stage;
        double frac = 0;
        QString note;
    };

    // The highest index from 1 up whose threshold the count reaches, else 0.
    template <std::size_t N>
    static qint64 stageOf(qint64 count, const std::array<qint64, N> &thresholds)
    {
        qint64 stage = 0;
        for (std::size_t i = 1; i < N; ++i) {
            if (count >= thresholds[i])
                stage = qint64(i);
        }
        return stage;
    }
    // The row of aTiers a number of books reaches.
    static qint64 tierOf(qint64 books);

    static HumanStage humanStage(const Pet &pet);
    static CatProgress catProgress(const Pet &pet);
    static AuthorProgress authorProgress(const Pet &pet);
    static QString displayName(const Settings &settings);
    static QString stageName(const Settings &settings);
    static Info info(const QString &kind, const Pet &pet);
    static QString humanTitle(const HumanState &state, qint64 stage);
    static QString trickLabel(const QString &line);
};

} // namespace ink
