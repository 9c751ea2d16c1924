#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QKeyEvent;
class QWindow;

namespace ink {

// Keys typed before the editor they are meant for has the keyboard: while
// the window opens on a long scene, or while the writing page brings an
// editor after a switch. Each is held as it was pressed, shortcuts among
// them, and handed on in order once the editor has taken the keyboard and
// placed its caret: none is lost on the way to it, none lands before the
// caret is where the writer expects it, and a shortcut acts between the keys
// typed before it and those after.
class KeysAhead : public QObject
{
public:
    // `stillOwed` tells, when the patience runs out, whether the keyboard is
    // still owed to an editor that is on its way (the library still being
    // read): the keys then wait on.
    explicit KeysAhead(std::function<bool()> stillOwed, QObject *parent = nullptr);
    ~KeysAhead() override;

    // Holds the keys typed from now on.
    void hold();
    bool holding() const { return m_holding; }
    // Hands the held keys, in order, to the windows they were typed into, as
    // the window system does: a press goes to the shortcuts first and reaches
    // what has the keyboard now unless one took it. Lets the keys after them
    // through.
    void release();
    // Runs `then` once the keys held now have been handed on, unless
    // `context` is gone by then; false, running nothing, when none is held.
    bool afterRelease(QObject *context, std::function<void()> then);

    // How long keys wait for an editor that does not come.
    static constexpr int patienceMs = 3000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool()> m_stillOwed;
    bool m_holding = false;
    std::vector<std::pair<QPointer<QWindow>, std::unique_ptr<QKeyEvent>>> m_held;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_afterRelease;
    QTimer m_patience;
};

} // namespace ink
