#pragma once

#include <QLabel>
#include <QStringList>
#include <QWidget>

#include "theme/eyebrow.h"
#include "theme/view_header.h"
#include "theme/wrapped_text.h"

namespace ink::test {

// The eyebrow, title and subtitle of a screen's header, in order; empty when
// the screen has no header.
inline QStringList headerTexts(const QWidget &screen)
{
    QStringList texts;
    const ViewHeader *header = screen.findChild<ViewHeader *>();
    if (!header)
        return texts;
    for (const QObject *child : header->findChildren<QObject *>()) {
        if (const auto *eyebrow = qobject_cast<const Eyebrow *>(child))
            texts.append(eyebrow->text());
        else if (const auto *label = qobject_cast<const QLabel *>(child))
            texts.append(label->text());
        else if (const auto *wrapped = qobject_cast<const WrappedText *>(child))
            texts.append(wrapped->text());
    }
    return texts;
}

} // namespace ink::test
