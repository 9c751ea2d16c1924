/*
 * Builds the backups section: an explanation, a list of rows or a note that there are none, a
 * button for the longer list, and one that opens the folder. BackupCopies supplies the files and
 * their wording, and rebuildList() turns them into fresh widgets whenever the list is reloaded or
 * the toggle is clicked. A row's button leads to a confirmation dialog, and only its confirm
 * button goes on to the restore. After a successful restore the folder is listed again.
 */
#include "sync/backups_settings.h"

#include "platform/symbol_icon.h"
#include "store/library_file.h"
#include "store/store.h"
#include "sync/backups_list_box.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/scr_alert.h"
#include "theme/scr_paint.h"
#include "theme/styled_button.h"
#include "theme/theme_context.h"
#include "theme/wrapped_text.h"

#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ink {

namespace {

// A line of a row: plain text, cut at the end when it does not fit.
class RowLine : public QLabel
{
public:
    // Keeps the whole text in full_, because the label's own text is replaced by a shortened one.
    // The tooltip carries the whole text too.
    RowLine(const QString &text, const QFont &font, QColor Theme::*color)
        : full_(text)
    {
        setTextFormat(Qt::PlainText);
        setFont(font);
        // Ignoring the width hint lets the row be narrower than its text; otherwise a long title
        // would push the row wider instead of being cut.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setMinimumWidth(40);
        setToolTip(text);
        ScrPaint::followTheme(this, [this, color] { ScrPaint::setTextColor(this, ThemeContext::current().*color); });
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        // Cut from full_ each time, not from the text on show, so widening the window brings the
        // lost words back.
        setText(fontMetrics().elidedText(full_, Qt::ElideRight, width()));
    }

private:
    QString full_;
};

} // namespace

BackupsSettings::BackupsSettings(Store &store, SyncPanelServices services, QWidget *parent)
    : QWidget(parent), store_(store), services_(std::move(services)), listSlot_(new QVBoxLayout),
      empty_(new WrappedText(QStringLiteral("No backups yet. The first one is made the next time your library saves."),
                             systemFont(13), &Theme::muted)),
      toggle_(new QPushButton)
{
    setObjectName(QStringLiteral("backupsSettings"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(new WrappedText(
        QStringLiteral("Inkvale keeps a copy of your library every day (the newest 30), plus a copy whenever it "
                       "replaces your library. Restore one to go back to it; your current library is kept in Backups "
                       "first."),
        systemFont(12.5), &Theme::muted));
    empty_->setObjectName(QStringLiteral("noBackups"));
    column->addWidget(empty_);
    listSlot_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(listSlot_);

    toggle_->setObjectName(QStringLiteral("toggleBackups"));
    toggle_->setFlat(true);
    // Only its text: no frame, no padding, flush with the box above.
    toggle_->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; background: transparent; }"));
    toggle_->setCursor(Qt::PointingHandCursor);
    toggle_->setFont(systemFont(12.5, QFont::Medium));
    ScrPaint::followTheme(toggle_, [this] { ScrPaint::setTextColor(toggle_, ThemeContext::current().accent); });
    // The button lives outside the list, so rebuilding from its click does not delete the widget
    // that sent the signal.
    connect(toggle_, &QPushButton::clicked, this, [this] {
        showAll_ = !showAll_;
        rebuildList();
    });
    column->addWidget(toggle_, 0, Qt::AlignLeft);

    StyledButton *show = KRButtonStyle::make(tr("Show Backups in File Manager"), false, true);
    show->setObjectName(QStringLiteral("showBackups"));
    connect(show, &StyledButton::clicked, this, [this] {
        const QString folder = LibraryFile::backupsDir();
        QDir().mkpath(folder); // shown all the same when it cannot be made
        services_.showItem(folder);
    });
    column->addWidget(show, 0, Qt::AlignLeft);

    // Comes last because rebuildList() uses the note, the list's layout and the toggle set up
    // above.
    reload();
}

void BackupsSettings::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Copies may have come or gone while the section was hidden, so each showing reads the folder
    // again.
    reload();
}

void BackupsSettings::reload()
{
    copies_.reload();
    rebuildList();
}

// Replaces the whole list instead of updating rows. showAll_ outlives reloads: if the list shrinks
// to six the toggle is hidden but the choice is kept, and it applies again at seven.
void BackupsSettings::rebuildList()
{
    // Deleting the box takes its rows and their connections with it, and Qt drops it from the
    // layout. The pointer is cleared because no new box is made for an empty folder.
    delete list_;
    list_ = nullptr;
    const bool none = copies_.files().isEmpty();
    empty_->setVisible(none);
    if (!none) {
        auto *box = new BackupsListBox;
        for (const QString &file : copies_.shown(showAll_))
            box->addRow(row(file));
        list_ = box;
        // The box is made without a parent; adding it to the layout gives it one, and so an owner.
        listSlot_->addWidget(list_);
    }
    const std::optional<QString> toggle = copies_.toggleText(showAll_);
    toggle_->setVisible(toggle.has_value());
    toggle_->setText(toggle.value_or(QString()));
}

QWidget *BackupsSettings::row(const QString &file)
{
    // This reference into the cache is used only within this call, with no other describe() in
    // between that could move it.
    const BackupCopies::Description &description = copies_.describe(file);
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("backupRow"));
    row->setProperty("file", file);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(12, 8, 12, 8);
    line->setSpacing(10);
    auto *icon = new QLabel;
    // Runs again on a theme change, as the colour is baked into the pixmap.
    const auto paintIcon = [icon] {
        icon->setPixmap(SymbolIcon::pixmap(QStringLiteral("clock.arrow.circlepath"), SymbolIcon::sideForFontSize(13.5),
                                           ThemeContext::current().muted, icon->devicePixelRatioF()));
    };
    ScrPaint::followTheme(icon, paintIcon);
    line->addWidget(icon);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(new RowLine(description.title, systemFont(13.5, QFont::DemiBold), &Theme::ink));
    texts->addWidget(new RowLine(description.subtitle, systemFont(12), &Theme::muted));
    line->addLayout(texts, 1);
    StyledButton *restore = KRButtonStyle::make(tr("Restore…"), false, true);
    restore->setObjectName(QStringLiteral("restoreBackup"));
    // The path is captured by value, since the click comes long after the loop that passed it in.
    connect(restore, &StyledButton::clicked, this, [this, file] { askToRestore(file); });
    line->addWidget(restore);
    return row;
}

void BackupsSettings::askToRestore(const QString &file)
{
    // Asking about another copy closes the earlier question, so dialog_ follows just the newest
    // one.
    if (dialog_)
        dialog_->close();
    auto *dialog = new ScrAlert(QStringLiteral("Restore this backup?"),
                                QStringLiteral("Your library will be replaced with ") + copies_.describe(file).title
                                    + QStringLiteral(". The library you have now is saved in Backups first."),
                                window());
    // The dialog deletes itself once closed, and the QPointer then turns null, which is what the
    // test above relies on.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    QAbstractButton *cancel = dialog->addButton(QStringLiteral("Cancel"), false);
    QAbstractButton *confirm = dialog->addButton(QStringLiteral("Restore"), true);
    cancel->setObjectName(QStringLiteral("cancelRestore"));
    confirm->setObjectName(QStringLiteral("confirmRestore"));
    // Closing the dialog by any other way than the confirm button also ends here, and restores
    // nothing. With this as context, the handler is dropped if the section is destroyed first.
    connect(dialog, &QDialog::finished, this, [this, dialog, confirm, file] {
        if (dialog->clickedButton() == confirm)
            restore(file);
    });
    dialog_ = dialog;
    // open() returns at once, so the answer arrives later through finished.
    dialog->open();
}

void BackupsSettings::restore(const QString &file)
{
    // A success also put the replaced library into Backups, so the list is out of date. After a
    // failure the rows stay as they are.
    if (BackupCopies::restore(store_, file))
        reload();
}

} // namespace ink
