#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "model/idea.h"

namespace ink {

// The tags of each idea, read once and kept until the idea's text changes:
// the notebook reads every idea's tags at each keystroke, and most texts
// have not changed since the last.
class IdeaTagMemo
{
public:
    QStringList tagsOf(const Idea &idea);

private:
    struct Read {
        QString text;
        QStringList tags;
    };
    QHash<QString, Read> byId_;
};

} // namespace ink
