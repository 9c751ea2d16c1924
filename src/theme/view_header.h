#pragma once

#include <QWidget>
#include <optional>

namespace ink {

// The head of a main screen: an optional eyebrow, the title in the typewriter
// face (at most two lines), an optional subtitle, and a trailing view at the
// bottom right.
class ViewHeader : public QWidget
{
    Q_OBJECT
public:
    ViewHeader(const std::optional<QString> &eyebrow, const QString &title,
               const std::optional<QString> &subtitle, QWidget *trailing = nullptr, QWidget *parent = nullptr);
};

} // namespace ink
