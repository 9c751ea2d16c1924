/*
 * Builds the page where a novel is exported: options, export rows, cover and backup panels in one
 * column, with a preview of the manuscript beside or below it. The widgets are made once, for the
 * project that is current at construction. The option controls read from and write to the store
 * through bindings, and the store's projectChanged signal leads back to a refresh of the controls,
 * file names, preview and cover panel. Placing the column and the preview is left to a small
 * widget that works out its own geometry from its width.
 */
#include "publish/compile_view.h"

#include "model/project.h"
#include "publish/compile_dialogs.h"
#include "publish/ebook_cover_panel.h"
#include "publish/export_row.h"
#include "platform/user_folders.h"
#include "publish/manuscript_preview.h"
#include "store/library_file.h"
#include "store/store.h"
#include "theme/eyebrow.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/panel_background.h"
#include "theme/scr_check.h"
#include "theme/scr_segmented.h"
#include "theme/view_header.h"
#include "theme/wrapped_text.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProgressBar>
#include <QVBoxLayout>

namespace ink {

namespace {

constexpr qreal maxWidth = 1120;

// Wrapped text grows taller as it gets narrower, so a widget that can answer for a width is asked
// for that width; the others have one height from their size hint.
int heightAt(const QWidget *widget, int width)
{
    return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

// The options column and the preview side by side when both fit, else the
// preview under the options; measured on the width alone.
class Arrangement : public QWidget
{
public:
    // Both widgets become children of this one and are deleted with it. The height-for-width flag
    // in the size policy tells a parent layout to ask heightForWidth.
    Arrangement(QWidget *options, QWidget *preview, QWidget *parent = nullptr)
        : QWidget(parent)
        , options_(options)
        , preview_(preview)
    {
        options_->setParent(this);
        preview_->setParent(this);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    static bool wideAt(int width) { return width >= CompileView::wideFrom; }
    bool isWide() const { return wideAt(width()); }

    bool hasHeightForWidth() const override { return true; }
    // Must agree with place(). Side by side, the taller of the two decides; stacked, both heights
    // and the gap add up.
    int heightForWidth(int width) const override
    {
        if (wideAt(width))
            return std::max(heightAt(options_, CompileView::optionsWidth),
                            previewHeight(preview_, width - CompileView::optionsWidth - CompileView::gap));
        return heightAt(options_, width) + CompileView::gap + previewHeight(preview_, width);
    }
    // The height comes from heightForWidth at the width given.
    QSize sizeHint() const override { return {CompileView::wideFrom, 0}; }
    // Claims no minimum width, so a layout can make this narrower than wideFrom and get the
    // stacked form.
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    bool event(QEvent *event) override
    {
        // A child whose height changed (a new preview, a longer text) asks
        // for a new place.
        if (event->type() == QEvent::LayoutRequest) {
            // updateGeometry has the parent layout measure the height again. place() is called as
            // well because no resize event follows when the outer size stays the same.
            updateGeometry();
            place();
        }
        return QWidget::event(event);
    }
    // The second request is posted, so it runs after the current layout pass and not inside it.
    // Once the height matches the width nothing more is posted, which ends the cycle.
    void resizeEvent(QResizeEvent *) override
    {
        place();
        // Given a height measured before its content settled: ask again.
        if (height() != heightForWidth(width()))
            QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }

private:
    // The preview's sheet, not its shadow's margin, lines up with the options.
    static int previewHeight(const QWidget *preview, int sheetWidth)
    {
        // The preview widget is larger than its sheet by the margin on every side. With a margin
        // of 20, a sheet 600 wide is measured at 640, and an answer of 900 means a sheet 860 high.
        return heightAt(preview, sheetWidth + 2 * margin) - 2 * margin;
    }

    // Each child gets the height it asks for and is not stretched to match the other. Side by
    // side, the options keep their fixed width and the preview takes what is left after the gap.
    void place()
    {
        const int w = width();
        if (wideAt(w)) {
            const int previewWidth = w - CompileView::optionsWidth - CompileView::gap;
            options_->setGeometry(0, 0, CompileView::optionsWidth, heightAt(options_, CompileView::optionsWidth));
            placePreview(QRect(CompileView::optionsWidth + CompileView::gap, 0, previewWidth,
                               previewHeight(preview_, previewWidth)));
        } else {
            const int optionsHeight = heightAt(options_, w);
            options_->setGeometry(0, 0, w, optionsHeight);
            placePreview(QRect(0, optionsHeight + CompileView::gap, w, previewHeight(preview_, w)));
        }
    }

    void placePreview(const QRect &sheet)
    {
        // Grows the sheet by the margin on all sides, the reverse of previewHeight, so the widget
        // may begin at a negative position while its sheet starts exactly at the edge.
        preview_->setGeometry(sheet.adjusted(-margin, -margin, margin, margin));
    }

    static constexpr int margin = ManuscriptPreview::shadowMargin;

    QWidget *options_;
    QWidget *preview_;
};

// One export row. The strings are UTF-8 literals that exportPanel converts when it builds the row.
struct FormatRow
{
    const char *title;
    const char *subtitle; // null for none
    const char *icon;
    ExportKind kind;
};

// The order here is the order of the rows on the page.
const FormatRow formatRows[] = {
    {"PDF", "Ready to print or send to readers", "doc.richtext", ExportKind::pdf},
    {"E-book (.epub)",
     "For Apple Books, Kobo, Kindle (via Send to Kindle) and other e-readers. Includes a cover and table of "
     "contents.",
     "book", ExportKind::epub},
    {"Word or Pages (.rtf)", "Opens in Pages, Word and Google Docs, formatting intact", "doc.text", ExportKind::rtf},
    {"Markdown (.md)", nullptr, "number", ExportKind::md},
    {"Plain text (.txt)", nullptr, "text.alignleft", ExportKind::txt},
};

// The height-for-width policy lets a panel grow when the wrapped text in it needs more lines at a
// narrow width.
PanelBackground *panel()
{
    auto *panel = new PanelBackground(14, 16);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    panel->setSizePolicy(policy);
    return panel;
}

} // namespace

// Null dialogs select the standard ones. Without a current project build() does not run, so the
// page stays empty and is not connected to the store.
CompileView::CompileView(Store &store, std::shared_ptr<CompileDialogs> dialogs, QWidget *parent)
    : Page(maxWidth, parent)
    , store_(store)
    , dialogs_(dialogs ? std::move(dialogs) : CompileDialogs::standard())
{
    setObjectName(QStringLiteral("compileView"));
    if (const Project *project = store_.currentProject())
        build(*project);
}

CompileView::~CompileView() = default;

void CompileView::build(const Project &project)
{
    // Set before the panels are made: exportPanel calls projectChanged, which returns at once when
    // the id differs.
    projectId_ = project.id;
    addWidget(new ViewHeader(QStringLiteral("Compile"), QStringLiteral("Manuscript"),
                             QStringLiteral("Your scenes stitched together in order, in standard manuscript format: "
                                            "Courier 12, double spaced, a title page with your word count, and a "
                                            "running header on every page.")));
    options_ = new QWidget;
    auto *column = new QVBoxLayout(options_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(optionsPanel());
    column->addWidget(exportPanel(project));
    coverPanel_ = new EbookCoverPanel(store_, dialogs_);
    coverPanel_->setProject(project);
    // The switch of page is queued, so the panel's signal has returned before it happens.
    connect(coverPanel_, &EbookCoverPanel::openDesigner, this, [this] { goLater(AppView::cover); });
    column->addWidget(coverPanel_);
    column->addWidget(backupPanel());
    preview_ = new ManuscriptPreview(project);
    arrangement_ = new Arrangement(options_, preview_);
    addWidget(arrangement_);

    // Connected only now, when the controls, preview and cover panel that projectChanged refreshes
    // all exist.
    connect(&store_, &Store::projectChanged, this, &CompileView::projectChanged);
    // Recorded together with the first thumbnail, so that the next change is compared with what
    // this one was made from.
    coverIdentity_ = coverIdentity(project);
    refreshThumb();
}

// False until build() has run. The cast relies on build() storing an Arrangement in arrangement_.
bool CompileView::isWide() const
{
    return arrangement_ && static_cast<Arrangement *>(arrangement_)->isWide();
}

// A key for deciding whether the thumbnail needs to be made again. A novel "Fog" by Ann Lee in the
// genre Mystery without a cover gives "Fog|Ann Lee|Mystery|0"; with a cover, its size takes the
// place of the 0.
QString CompileView::coverIdentity(const Project &project)
{
    return project.title + QLatin1Char('|') + project.author + QLatin1Char('|') + project.genre + QLatin1Char('|')
           + QString::number(project.cover ? project.cover->size() : 0);
}

// Finds a button by the exact text on it, the first one when several match, and null when none
// does. The button still belongs to the page.
StyledButton *CompileView::button(const QString &title) const
{
    const QList<StyledButton *> all = findChildren<StyledButton *>();
    for (StyledButton *b : all)
        if (b->text() == title)
            return b;
    return nullptr;
}

QWidget *CompileView::optionsPanel()
{
    PanelBackground *options = panel();
    QBoxLayout *col = options->column(12);
    col->addWidget(new Eyebrow(QStringLiteral("Options")));
    // Makes one check box for one bool of CompileOptions, chosen by a member pointer. The two
    // binding functions are called long after this function has returned, so they copy the field
    // and fallback and look the project up anew each time; the fallback is shown when no project
    // is current.
    const auto check = [this, col](const QString &title, const QString &help, bool CompileOptions::*field,
                                   bool fallback) {
        ScrBinding<bool> binding{[this, field, fallback] {
                                     const Project *p = store_.currentProject();
                                     return p ? p->compile.*field : fallback;
                                 },
                                 [this, field](const bool &on) {
                                     store_.edit([field, on](Project &p) { p.compile.*field = on; });
                                 }};
        auto *box = new ScrCheck(title, help, binding);
        // Kept so that projectChanged can have each box read its value again.
        checks_.append(box);
        col->addWidget(box);
    };
    check(QStringLiteral("Chapter titles"),
          QStringLiteral("\u201CChapter 2: Fog Season\u201D instead of \u201CChapter 2\u201D."),
          &CompileOptions::chapterTitles, true);
    check(QStringLiteral("Scene titles"), QStringLiteral("Print each scene's title. Usually off for submission."),
          &CompileOptions::sceneTitles, false);

    auto *breakColumn = new QVBoxLayout;
    breakColumn->setSpacing(5);
    breakColumn->addWidget(new WrappedText(QStringLiteral("Scene break marker"), systemFont(12.5, QFont::DemiBold),
                                           &Theme::muted));
    QList<ScrSegmented::Option> marks;
    for (const QString &mark : {QStringLiteral("#"), QStringLiteral("* * *"), QStringLiteral("~"),
                                QStringLiteral("\u00A7")})
        marks.append({mark, mark, true, {}});
    // Bound like the check boxes, with "#" shown when no project is current. The writers also use
    // "#" for an empty marker.
    separator_ = new ScrSegmented(marks, ScrBinding<QString>{[this] {
                                                                 const Project *p = store_.currentProject();
                                                                 return p ? p->compile.sep : QStringLiteral("#");
                                                             },
                                                             [this](const QString &sep) {
                                                                 store_.edit([sep](Project &p) { p.compile.sep = sep; });
                                                             }});
    separator_->setAccessibleName(QStringLiteral("Scene break marker"));
    breakColumn->addWidget(separator_, 0, Qt::AlignLeft);
    col->addLayout(breakColumn);
    return options;
}

QWidget *CompileView::exportPanel(const Project &project)
{
    PanelBackground *exports = panel();
    QBoxLayout *col = exports->column(8);
    col->addWidget(new Eyebrow(QStringLiteral("Export")));
    // Shown while a save is being built.
    auto *progress = new QProgressBar;
    // A range from 0 to 0 makes Qt show a moving bar without a percentage, as the length of a save
    // is not known.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedHeight(4);
    progress->setAccessibleName(QStringLiteral("Export"));
    progress->hide();
    // setBusy shows and hides the bar through this pointer, so it must not be called before this
    // panel is built.
    progress_ = progress;
    col->addWidget(progress);
    for (const FormatRow &format : formatRows) {
        col->addWidget(row(QString::fromUtf8(format.title),
                           format.subtitle ? std::optional(QString::fromUtf8(format.subtitle)) : std::nullopt,
                           QString::fromUtf8(format.icon), format.kind));
    }
    // These two rows are not added to saveButtons_, so setBusy leaves them enabled during a save.
    col->addWidget(actionRow(QStringLiteral("Print"), QStringLiteral("Standard manuscript format, straight to a printer"),
                             QStringLiteral("printer"), &CompileView::print));
    col->addWidget(actionRow(QStringLiteral("Copy manuscript text"), QStringLiteral("Paste it anywhere"),
                             QStringLiteral("doc.on.doc"), &CompileView::copyText));
    // Fills in the tool tips with the file names. The preview does not exist yet at this point, so
    // projectChanged stops after that step.
    projectChanged(project.id);
    return exports;
}

// The folder in the text is read once, when the panel is built; projectChanged does not touch it.
QWidget *CompileView::backupPanel()
{
    PanelBackground *backup = panel();
    QBoxLayout *col = backup->column(8);
    col->addWidget(new Eyebrow(QStringLiteral("Backup")));
    // The folder the library is in, by name when it is not the usual one.
    const QString folder = LibraryFile::isDefault() ? QStringLiteral("your Documents folder")
                                                    : UserFolders::shown(LibraryFile::dir());
    auto *saves = new WrappedText(QStringLiteral("Inkvale saves to %1 as you type and keeps a dated copy each day. You "
                                                 "can also save a backup file anywhere you like.")
                                      .arg(folder),
                                  systemFont(12.5), &Theme::muted);
    saves->setObjectName(QStringLiteral("backupWhere"));
    col->addWidget(saves);
    col->addWidget(actionRow(QStringLiteral("Save a backup of every novel"), QStringLiteral("One .json file"),
                             QStringLiteral("archivebox"), &CompileView::saveBackup));
    col->addWidget(actionRow(QStringLiteral("Restore from a backup"),
                             QStringLiteral("Adds the novels in the file to your library"),
                             QStringLiteral("arrow.counterclockwise"), &CompileView::restore));
    return backup;
}

// One format with two buttons, a wide one that saves and a small one that shares. Both handlers
// copy the kind, so they do not depend on the row's position.
QWidget *CompileView::row(const QString &title, const std::optional<QString> &subtitle, const QString &icon,
                          ExportKind kind)
{
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *save = new ExportRow(title, subtitle, icon);
    connect(save, &QPushButton::clicked, this, [this, kind] { exportAs(kind); });
    // The stretch gives the save button all the width that the share button leaves.
    layout->addWidget(save, 1);
    StyledButton *shareButton = KRButtonStyle::make(QString(), false, false);
    shareButton->setSymbol(QStringLiteral("square.and.arrow.up"));
    shareButton->setToolTip(QStringLiteral("Share"));
    shareButton->setAccessibleName(QStringLiteral("Share ") + title);
    connect(shareButton, &QPushButton::clicked, this, [this, kind] { share(kind); });
    layout->addWidget(shareButton, 0, Qt::AlignVCenter);
    // The three lists run in parallel: index i means the same row in each, and projectChanged
    // pairs saveButtons_[i] with rowKinds_[i]. Append to all of them together.
    saveButtons_.append(save);
    shareButtons_.append(shareButton);
    rowKinds_.append(kind);
    return holder;
}

// The action is a member function without arguments; Qt drops the checked flag that clicked
// carries.
StyledButton *CompileView::actionRow(const QString &title, const std::optional<QString> &subtitle,
                                     const QString &icon, void (CompileView::*action)())
{
    auto *button = new ExportRow(title, subtitle, icon);
    connect(button, &QPushButton::clicked, this, action);
    return button;
}

// Ignores changes to novels other than the one the page was built for, and also a change that
// arrives when no project is current.
void CompileView::projectChanged(const QString &projectId)
{
    const Project *project = store_.currentProject();
    if (!project || projectId != projectId_)
        return;
    for (qsizetype i = 0; i < saveButtons_.size(); ++i)
        saveButtons_[i]->setToolTip(QStringLiteral("Save ") + Exporter::filename(rowKinds_[i], *project));
    // True only for the call from exportPanel, while the page is still being built.
    if (!preview_)
        return;
    for (ScrCheck *check : checks_)
        check->refresh();
    separator_->refresh();
    preview_->setProject(*project);
    coverPanel_->setProject(*project);
    // The thumbnail is made again only when its key differs, so switching an option refreshes the
    // preview but not the cover.
    const QString identity = coverIdentity(*project);
    if (identity != coverIdentity_) {
        coverIdentity_ = identity;
        refreshThumb();
    }
}

// Queued so that the page changes after the current handler has returned, when it no longer
// matters if the change removes this view. For the same reason the store is both the context
// object and the captured pointer, and the view itself is not captured.
void CompileView::goLater(AppView page)
{
    Store *store = &store_;
    QMetaObject::invokeMethod(store, [store, page] { store->go(page); }, Qt::QueuedConnection);
}

// Save buttons are disabled for as long as the progress bar shows, so a second save cannot be
// started from them meanwhile. Each call with true needs a later one with false.
void CompileView::setBusy(bool busy)
{
    busy_ = busy;
    for (StyledButton *save : saveButtons_)
        save->setEnabled(!busy);
    progress_->setVisible(busy);
}

} // namespace ink
