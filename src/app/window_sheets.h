#pragma once

#include <QObject>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "app/typing_pause.h"

class QWidget;

namespace ink {

class Store;

// The sheets the Store asks for over the main window: the settings sheet
// while Store::showSettings is on, and the queued celebrations one at a time,
// first in, first out. Closing a sheet in any way answers the Store. A
// celebration that comes while the writer types waits for a pause in the
// typing, so that no key meant for the text lands on the sheet; a key
// pressed while one is up, a character or a chord, still goes where the writer
// was typing, and closes it. Return, Escape and Tab are the sheet's own.
class WindowSheets : public QObject
{
    Q_OBJECT
public:
    WindowSheets(Store &store, QWidget *window);

    // "About Inkvale", over the window until its Done button closes it.
    void showAbout();
    // The feature tour alone, as a preview that changes nothing.
    void showTour();
    // Every keyboard shortcut, in a sheet of its own.
    void showShortcuts();

    QDialog *settings() const { return settings_; }
    QDialog *celebration() const { return celebration_; }

    // How long the keyboard rests before a celebration opens.
    static constexpr int typingPauseMs = 1000;

    // Opens `content` as a sheet over `over`'s window, in the look in force;
    // the sheet goes away when it closes.
    static QDialog *present(QWidget *over, QWidget *content, const QString &uiFont);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followSettingsFlag();
    void presentNextCelebration();

    Store &store_;
    QWidget *window_;
    QPointer<QDialog> settings_;
    QPointer<QDialog> celebration_;
    // The text field that had the keyboard when the celebration opened.
    QPointer<QWidget> typedInto_;
    TypingPause typing_;
    QTimer celebrationWait_;
};

} // namespace ink
