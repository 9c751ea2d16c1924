/*
 * Holds the achievements as one constant table. Each row joins an id, its texts and a number with
 * a small function that reads one figure from GStats, and ends in a pair of strings. The functions
 * share one signature, so a new row can reuse one or bring its own without other code here
 * changing.
 */
#include "companion/achievements.h"

namespace ink {

namespace {

qint64 xp(const GStats &s) { return s.xp; }
qint64 kr(const GStats &s) { return s.kr; }
qint64 night(const GStats &s) { return s.night; }
qint64 early(const GStats &s) { return s.early; }
qint64 goalHits(const GStats &s) { return s.goalHits; }
qint64 stage(const GStats &s) { return s.stage; }
// Turns the stage into a yes or no to go with the 1 in its row: stage 0 gives 0, stage 3 gives 1.
qint64 hatched(const GStats &s) { return s.stage > 0 ? 1 : 0; }
qint64 best(const GStats &s) { return s.best; }
qint64 streak(const GStats &s) { return s.streak; }
qint64 chars(const GStats &s) { return s.chars; }
qint64 photos(const GStats &s) { return s.photos; }
qint64 ideas(const GStats &s) { return s.ideas; }
qint64 finals(const GStats &s) { return s.finals; }

} // namespace

// The table is built on the first call and shared by later ones, so the reference stays valid
// until the program exits.
const QList<Achievement> &Achievements::all()
{
    // Where a description names the row's number, the two must change together, as with 2500 and
    // "Write 2,500 words in a day". Rows on words in total read xp, those on words in a day read
    // best.
    static const QList<Achievement> table{
        {"firstInk", "First Ink", "Write 100 words", 100, xp, {"hat", "party"}},
        {"hatched", "It's Alive!", "Hatch your companion (300 words)", 1, hatched, {"paper", "kraft"}},
        {"thousand", "Thousand-Word Day", "Write 1,000 words in a day", 1000, best, {"machine", "cherry"}},
        {"marathon", "Marathon", "Write 2,500 words in a day", 2500, best, {"paper", "parchment"}},
        {"streak3", "Three in a Row", "Write three days running", 3, streak, {"hat", "beanie"}},
        {"streak7", "Week of Words", "A seven-day streak", 7, streak, {"machine", "mint"}},
        {"streak30", "Iron Quill", "A thirty-day streak", 30, streak, {"machine", "gold"}},
        {"k10", "10K Club", "10,000 words in total", 10000, xp, {"hat", "crown"}},
        {"k50", "Fifty Thousand", "50,000 words, a whole short novel", 50000, xp, {"hat", "wizard"}},
        {"k100", "Novelist", "100,000 words in total", 100000, xp, {"machine", "rainbow"}},
        {"clack", "Clackety-Clack", "Type 500 words in typewriter mode", 500, kr, {"machine", "ocean"}},
        {"cast", "Full Cast", "Create 5 characters", 5, chars, {"hat", "glasses"}},
        {"faces", "Face Card", "Add a photo to a character", 1, photos, {"hat", "bowtie"}},
        {"ideas", "Idea Machine", "Collect 25 ideas", 25, ideas, {"hat", "flowers"}},
        {"theEnd", "Polished", "Mark a scene Final", 1, finals, {"paper", "onion"}},
        {"owl", "Night Owl", "Write 250 words after 11 pm", 250, night, {"hat", "nightcap"}},
        {"lark", "Early Bird", "Write 250 words before 7 am", 250, early, {"hat", "shades"}},
        {"goals", "Goal Getter", "Hit your counter goal 5 times", 5, goalHits, {"hat", "tophat"}},
        {"elder", "Legendary", "Grow your companion to its final form", 5, stage, {"hat", "halo"}},
    };
    return table;
}

} // namespace ink
