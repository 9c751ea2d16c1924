/*
 * Builds a small sample novel in memory and returns it by value; nothing is stored here. The parts
 * are put together as local objects first and copied into the project when complete, so each must
 * have its final values before it goes into a list. Characters, the relation, the map and the
 * first scene's point of view are tied together by character id. Times are counted back from a
 * single reading of the clock.
 */
#include "planning/examples.h"

#include "platform/clock.h"
#include "model/day_key.h"

namespace ink::Examples {

namespace {

constexpr qint64 dayMs = 24 * 60 * 60 * 1000;

// The word count is taken from the text here, so a scene built this way cannot disagree with its
// own text. The log at the end relies on these counts.
Scene scene(const QString &title, const QString &synopsis, const QString &status, const QString &text)
{
    Scene s;
    s.title = title;
    s.synopsis = synopsis;
    s.status = status;
    s.text = text;
    s.words = wordCount(text);
    return s;
}

Chapter chapter(const QString &title, QList<Scene> scenes)
{
    Chapter c;
    c.title = title;
    c.scenes = std::move(scenes);
    return c;
}

} // namespace

Project makeExample()
{
    // The clock is read once, so that the creation, idea and log times all keep their exact
    // distances from the update time.
    const qint64 now = Clock::nowMs();
    Project p;
    p.title = QStringLiteral("The Lighthouse Keeper's Daughter");
    p.genre = QStringLiteral("Literary mystery");
    p.logline = QStringLiteral("When the lamp goes dark on the night of a storm, a keeper's daughter must "
                               "find out who wanted the ships to wreck.");
    p.synopsis = QStringLiteral("Maren Holt has tended the Skarholm light since her father's hands began to "
                                "shake. The night the lamp fails, a ship founders on the rocks, and the "
                                "village has already decided whose fault it was.");
    // Fourteen days are 14 × 86,400,000 = 1,209,600,000 milliseconds.
    p.created = now - 14 * dayMs;
    p.updated = now;
    p.example = true;

    StoryCharacter maren;
    maren.name = QStringLiteral("Maren Holt");
    maren.role = QStringLiteral("Protagonist");
    maren.info.insert(QStringLiteral("age"), QStringLiteral("24"));
    maren.info.insert(QStringLiteral("want"), QStringLiteral("To clear her father's name."));
    maren.info.insert(QStringLiteral("fear"), QStringLiteral("That he really did fall asleep."));
    StoryCharacter tobias;
    tobias.name = QStringLiteral("Tobias Wren");
    tobias.role = QStringLiteral("Antagonist");
    tobias.info.insert(QStringLiteral("occupation"), QStringLiteral("Harbour master"));
    // The list holds copies with the same ids, so the ids of the local objects can still be used
    // below for the relation and the map.
    p.characters = {maren, tobias};

    Relation rival;
    rival.a = maren.id;
    rival.b = tobias.id;
    rival.type = QStringLiteral("rival");
    rival.note = QStringLiteral("He wants the lighthouse automated, and her gone.");
    p.relations = {rival};
    p.mapPos.insert(maren.id, MapPoint{160, 140});
    p.mapPos.insert(tobias.id, MapPoint{360, 200});

    // The tags are part of the idea's text; this one carries two of them, #wreck and #plot.
    Idea wreck(QStringLiteral("What if the #wreck was meant for someone else? #plot"));
    wreck.created = now - 3 * dayMs;
    wreck.pinned = true;
    Idea bell(QStringLiteral("The fog bell rings once when nobody is there. #harbor"));
    bell.created = now - dayMs;
    p.ideas = {wreck, bell};

    Scene storm = scene(QStringLiteral("The lamp goes dark"), QStringLiteral("The storm; the light fails."),
                        QStringLiteral("drafted"),
                        QStringLiteral("The wind came off the sea like something with a grudge. Maren climbed "
                                       "the last turn of the stair and found the lamp room black.\n\n"
                                       "Below, out past the skerries, a ship's bell was ringing."));
    // This has to be set before the chapters are built, since they take copies of the scenes.
    storm.povId = maren.id;
    Scene morning = scene(QStringLiteral("Morning on the rocks"), QStringLiteral("Wreckage and accusations."),
                          QStringLiteral("outlined"),
                          QStringLiteral("By first light the whole village stood on the shingle, and every face "
                                         "turned toward the tower."));
    // A scene may be only planned: this one has a synopsis but no text.
    Scene harbour = scene(QStringLiteral("The harbour master"), QStringLiteral("Tobias makes his offer."),
                          QStringLiteral("idea"), QString());
    p.chapters = {chapter(QStringLiteral("The Storm"), {storm, morning}),
                  chapter(QStringLiteral("The Inquiry"), {harbour})};

    // The first scene is logged as yesterday's writing and the second as today's, so the log
    // accounts for all the text in the novel. The second scene adds 17 words to today when counted
    // by spaces.
    p.log.insert(DayKey::key(QDateTime::fromMSecsSinceEpoch(now - dayMs)), storm.words);
    p.log.insert(DayKey::key(QDateTime::fromMSecsSinceEpoch(now)), morning.words);
    return p;
}

} // namespace ink::Examples
