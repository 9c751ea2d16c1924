#include "app/window_sheets.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScrollArea>

#include "app/about_sheet.h"
#include "app/onboarding_preview.h"
#include "app/settings_sheet.h"
#include "app/shortcuts_list.h"
#include "companion/celebration_sheet.h"
#include "store/store.h"
#include "theme/scr_sheet.h"

namespace ink {

WindowSheets::WindowSheets(Store &store, QWidget *window)
    : QObject(window), store_(store), window_(window)
{
    connect(&store_, &Store::showSettingsChanged, this, &WindowSheets::followSettingsFlag);
    connect(&store_, &Store::celebrationsChanged, this, &WindowSheets::presentNextCelebration);
    celebrationWait_.setSingleShot(true);
    connect(&celebrationWait_, &QTimer::timeout, this, &WindowSheets::presentNextCelebration);
    followSettingsFlag();
    presentNextCelebration();
}

QDialog *WindowSheets::present(QWidget *over, QWidget *content, const QString &uiFont)
{
    return scrPresentSheet(content, over ? over->window() : nullptr, uiFont);
}

void WindowSheets::showAbout()
{
    present(window_, AboutSheet::create(), store_.settings().uiFont);
}

void WindowSheets::showTour()
{
    OnboardingPreview::presentTour(window_, store_);
}

void WindowSheets::showShortcuts()
{
    auto *sheet = new ScrSheet(tr("Keyboard Shortcuts"), new ShortcutsList(*window_->findChild<QMenuBar *>()));
    sheet->setObjectName(QStringLiteral("shortcutsSheet"));
    sheet->addDoneButton(tr("Done"));
    scrSheetFrame(sheet, 520);
    present(window_, sheet, store_.settings().uiFont);
}

void WindowSheets::followSettingsFlag()
{
    if (!store_.showSettings()) {
        if (settings_)
            settings_->close();
        return;
    }
    if (settings_)
        return;
    settings_ = present(window_, new SettingsSheet(store_), store_.settings().uiFont);
    if (auto *control = settings_->findChild<QWidget *>(store_.settingsAt()); control && !store_.settingsAt().isEmpty()) {
        if (auto *scroll = settings_->findChild<QScrollArea *>())
            scroll->ensureWidgetVisible(control);
        control->setFocus(Qt::OtherFocusReason);
    }
    connect(settings_, &QDialog::finished, this, [this] { store_.setShowSettings(false); });
}

void WindowSheets::presentNextCelebration()
{
    if (celebration_ || store_.celebrations().isEmpty())
        return;
    if (const int wait = typing_.msUntilPause(typingPauseMs); wait > 0) {
        celebrationWait_.start(wait);
        return;
    }
    QWidget *focus = QApplication::focusWidget();
    typedInto_ = focus && focus->testAttribute(Qt::WA_InputMethodEnabled) ? focus : nullptr;
    auto *sheet = new CelebrationSheet(store_.celebrations().first(), &store_);
    celebration_ = present(window_, sheet, store_.settings().uiFont);
    celebration_->installEventFilter(this);
    connect(sheet, &CelebrationSheet::dismissRequested, celebration_, &QDialog::accept);
    // The closed sheet's record leaves the queue; the next one, if any, opens
    // as a sheet of its own once this one has gone.
    connect(celebration_, &QDialog::finished, this, [this] {
        celebration_ = nullptr;
        store_.takeCelebration();
    });
}

namespace {

// The keys a celebration keeps: Return and Escape close it, Tab goes from
// control to control. A modifier alone is only the start of a chord.
bool isCelebrationsOwn(const QKeyEvent &key)
{
    switch (key.key()) {
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape: case Qt::Key_Tab: case Qt::Key_Backtab:
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Meta: case Qt::Key_Alt: case Qt::Key_AltGr:
    case Qt::Key_Super_L: case Qt::Key_Super_R: case Qt::Key_Hyper_L: case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_ScrollLock: case Qt::Key_unknown:
        return true;
    default:
        return false;
    }
}

} // namespace

// A writer typing on without looking up has not seen the sheet: any other
// key that reaches it (none of its own fields took it) closes it and goes
// where they were typing, a character into the text and a chord to the
// scene's and the window's shortcuts (undo, the styles, save).
bool WindowSheets::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: the sheet being taken apart still sends its filter
    // events, when it is no longer a dialog to compare with.
    if (event->type() != QEvent::KeyPress || watched != celebration_ || !typedInto_)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (isCelebrationsOwn(*key))
        return QObject::eventFilter(watched, event);
    // Sent anew, not as the window system's own: a key sent that way meets
    // the shortcuts first, as a key pressed does.
    QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                    key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count());
    const QPointer<QWidget> into = typedInto_;
    celebration_->accept();
    if (!into)
        return true;
    // The shortcuts answer in the active window only, which the window
    // becomes once the window system has given it the keyboard back: this
    // key cannot wait for that.
    QApplication::setActiveWindow(into->window());
    into->setFocus(Qt::OtherFocusReason);
    QCoreApplication::sendEvent(into, &typed);
    return true;
}

} // namespace ink
