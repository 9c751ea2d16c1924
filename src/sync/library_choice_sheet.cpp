/*
 * Asks which of two libraries to use, with a card for each, and holds its dialog open until one is
 * clicked. A click passes through one shared handler that sets answered_ and emits chosen; present
 * connects that signal to accept the dialog and then call the caller's function. The sheet also
 * filters the dialog's events, and answered_ decides there whether closing is let through. A sheet
 * shown without present would lack both that filter and that connection.
 */
#include "sync/library_choice_sheet.h"

#include "model/library.h"
#include "sync/library_choice_card.h"
#include "sync/library_mover.h"
#include "store/saved_time_format.h"
#include "theme/scr_sheet.h"
#include "theme/theme_context.h"
#include "theme/themed_color.h"
#include "theme/wrapped_text.h"
#include "theme/font_family.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace ink {

LibraryChoiceSheet::LibraryChoiceSheet(const Library &there, const QString &name, const Library &here,
                                       QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("libraryChoiceSheet"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *explanation = new WrappedText(
        QStringLiteral("Probably from your other computer. Which one should Inkvale use? The other is kept in "
                       "Backups, so nothing is lost."),
        systemFont(13), &Theme::muted);
    column->addWidget(explanation);

    // Each count is taken once, here: a big library is not counted at every paint.
    there_ = new LibraryChoiceCard(QStringLiteral("Use the one in ") + name, LibraryMover::count(there),
                                   lastChanged(there.savedAt));
    there_->setObjectName(QStringLiteral("useThere"));
    here_ = new LibraryChoiceCard(QStringLiteral("Use this computer's"), LibraryMover::count(here),
                                  lastChanged(here.savedAt));
    here_->setObjectName(QStringLiteral("useHere"));
    auto *cards = new QHBoxLayout;
    cards->setSpacing(12);
    cards->addWidget(there_, 1);
    cards->addWidget(here_, 1);
    column->addLayout(cards);
    column->addStretch(1);

    auto *frame = new ScrSheet(QStringLiteral("There's already a library in ") + name, content);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    scrSheetFrame(this, sheetWidth, sheetMinimumHeight);

    // Both cards share this, so a second click on either emits nothing. answered_ is set before
    // the signal because the receiver closes the dialog, and eventFilter blocks a close while it
    // is still false.
    const auto answer = [this](bool useThere) {
        if (answered_)
            return;
        answered_ = true;
        emit chosen(useThere);
    };
    connect(there_, &QAbstractButton::clicked, this, [answer] { answer(true); });
    connect(here_, &QAbstractButton::clicked, this, [answer] { answer(false); });
}

QDialog *LibraryChoiceSheet::present(QWidget *over, const QString &uiFont, LibraryChoiceSheet *sheet,
                                     std::function<void(bool)> choose)
{
    QDialog *dialog = scrPresentSheet(sheet, over->window(), uiFont);
    dialog->installEventFilter(sheet);
    // With the dialog as context, the connection ends when the dialog is destroyed. The dialog is
    // accepted first, so choose runs with the question already dismissed.
    connect(sheet, &LibraryChoiceSheet::chosen, dialog, [dialog, choose = std::move(choose)](bool useThere) {
        dialog->accept();
        choose(useThere);
    });
    return dialog;
}

QString LibraryChoiceSheet::lastChanged(qint64 savedAt)
{
    // Times are milliseconds since 1970, so a zero stamp would otherwise show as a date around the
    // start of 1970.
    if (savedAt < 1)
        return QStringLiteral("Last changed unknown");
    return QStringLiteral("Last changed ") + SavedTimeFormat().dateTime(QDateTime::fromMSecsSinceEpoch(savedAt));
}

bool LibraryChoiceSheet::eventFilter(QObject *watched, QEvent *event)
{
    // Neither library may be taken by accident: only an answer closes it.
    if (!answered_) {
        // Returning true only keeps the event from the dialog. A close event starts out accepted,
        // so without ignore() Qt would still hide the window.
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        // QDialog rejects itself on Escape, so the key is swallowed before it gets there.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ink
