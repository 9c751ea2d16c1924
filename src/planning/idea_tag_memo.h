#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "model/idea.h"

namespace ink {

// The tags of each idea and its text in lower case, read once and kept until
// the idea's text changes: the notebook reads every idea's tags and searches
// every idea's text at each keystroke, and most texts have not changed since
// the last.
class IdeaTagMemo
{
public:
    QStringList tagsOf(const Idea &idea);
    // The idea's text in lower case, as the search compares it.
    QString lowered(const Idea &idea);

private:
    struct Read {
        QString text;
        QStringList tags;
        QString lowered;
    };
    const Read &read(const Idea &idea);

    QHash<QString, Read> byId_;
};

} // namespace ink
