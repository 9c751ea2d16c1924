#pragma once

#include <QList>
#include <QRandomGenerator>
#include <QString>

namespace ink {

struct Project;

// Sayings about writing to leaf through, and "sparks": one-line prompts made
// from templates and the novel's own people and notebook ideas. The quote
// position and the last spark are shared by every desk and never saved.
class Inspiration
{
public:
    struct Quote {
        QString text; // without quotation marks
        QString author;
    };
    static const QList<Quote> &quotes();
    static const QStringList &sparks();

    // Random at first use; moved on by "Another quote".
    static int quoteIndex();
    static void setQuoteIndex(int index);
    static QString currentSpark();
    static void setCurrentSpark(const QString &spark);

    // A new prompt for the novel (none: no people, no ideas), drawing from
    // `random` in the order template, first person, second person, idea.
    static QString spark(const Project *project, QRandomGenerator &random);
    static QString spark(const Project *project);
};

} // namespace ink
