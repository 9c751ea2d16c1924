#pragma once

#include <QElapsedTimer>
#include <QObject>

namespace ink {

// Watches the keyboard across the whole application, so that something about
// to take the keyboard away from the writer can wait until they stop typing.
class TypingPause : public QObject
{
    Q_OBJECT
public:
    explicit TypingPause(QObject *parent = nullptr);
    ~TypingPause() override;

    // How long until no key will have been pressed for `pauseMs`: 0 when that
    // is already so.
    int msUntilPause(int pauseMs) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QElapsedTimer sinceKey_;
};

} // namespace ink
