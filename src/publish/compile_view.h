#pragma once

#include "model/library.h"
#include "publish/exporter.h"
#include "store/app_view.h"
#include "theme/page.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QUuid>
#include <memory>
#include <optional>

namespace ink {

class CompileDialogs;
class EbookCoverPanel;
class ManuscriptPreview;
class ScrAlert;
class ScrCheck;
class ScrSegmented;
class StyledButton;
class Store;

// The export screen of the current novel: its compile options, the rows that
// save, share, copy and print the manuscript, the e-book cover, the backup of
// the library and its restore, beside (or, when narrow, under) a live preview
// of the manuscript. Without a current novel it is empty.
class CompileView : public Page
{
    Q_OBJECT
public:
    // A picked whole-library backup awaiting the writer's choice.
    struct FullBackup
    {
        QUuid id;
        QByteArray data;
        Library library;
    };

    // The options column, the gap and the narrowest preview: below this
    // width the preview goes under the options.
    static constexpr int optionsWidth = 340;
    static constexpr int gap = 22;
    static constexpr int previewMinWidth = 440;
    static constexpr int wideFrom = optionsWidth + gap + previewMinWidth;

    explicit CompileView(Store &store, std::shared_ptr<CompileDialogs> dialogs = {}, QWidget *parent = nullptr);
    ~CompileView() override;

    bool hasNovel() const { return preview_ != nullptr; }
    bool isWide() const;
    ManuscriptPreview *preview() const { return preview_; }
    QWidget *optionsColumn() const { return options_; }
    EbookCoverPanel *coverPanel() const { return coverPanel_; }
    // The five save buttons, then the five share buttons, in format order.
    const QList<StyledButton *> &saveButtons() const { return saveButtons_; }
    const QList<StyledButton *> &shareButtons() const { return shareButtons_; }
    // A button of the options column by its title; null when there is none.
    StyledButton *button(const QString &title) const;
    bool busy() const { return busy_; }
    ScrAlert *restoreDialog() const;
    const QImage &coverThumb() const { return coverThumb_; }

    // "Fog|Anon|Mystery|0": what the thumbnail is drawn from.
    static QString coverIdentity(const Project &project);

    // ---- Export flow
    // Builds a format off the main thread from copies of the novel and the
    // library, then asks where to save it.
    void exportAs(ExportKind kind);
    // The bytes of a kind for the current novel, built at once.
    QByteArray exportData(ExportKind kind);
    // Asks where to save the bytes and writes them off the main thread;
    // exportFinished follows once the file is written or the save ended.
    void present(const QByteArray &data, ExportKind kind, const Project &project);
    void share(ExportKind kind);
    void copyText();
    void print();
    void saveBackup();

    // ---- Restore
    void restore();
    void restoreFile(const QString &path);
    void add(const QByteArray &data);
    void replace(const FullBackup &backup);

    // ---- Cover
    // Draws the thumbnail off the main thread; a result that a newer render
    // or the screen's end overtook is dropped.
    void refreshThumb();

signals:
    // A save ended: its file written, or nothing to write, cancelled or failed.
    void exportFinished();
    void thumbChanged();

private:
    void build(const Project &project);
    QWidget *optionsPanel();
    QWidget *exportPanel(const Project &project);
    QWidget *backupPanel();
    QWidget *row(const QString &title, const std::optional<QString> &subtitle, const QString &icon, ExportKind kind);
    StyledButton *actionRow(const QString &title, const std::optional<QString> &subtitle, const QString &icon,
                            void (CompileView::*action)());
    void projectChanged(const QString &projectId);
    void setBusy(bool busy);
    void storeBookIdentifier();
    void showRestoreDialog(const FullBackup &backup);
    // Leaves for another page once the event that asked for it is done: the
    // shell deletes this screen when the page changes.
    void goLater(AppView page);

    Store &store_;
    std::shared_ptr<CompileDialogs> dialogs_;
    QString projectId_;
    ManuscriptPreview *preview_ = nullptr;
    QWidget *options_ = nullptr;
    QWidget *arrangement_ = nullptr;
    EbookCoverPanel *coverPanel_ = nullptr;
    QWidget *progress_ = nullptr;
    QList<ScrCheck *> checks_;
    ScrSegmented *separator_ = nullptr;
    QList<StyledButton *> saveButtons_;
    QList<StyledButton *> shareButtons_;
    QList<ExportKind> rowKinds_;
    bool busy_ = false;
    QString coverIdentity_;
    quint64 thumbRender_ = 0;
    QImage coverThumb_;
    QPointer<ScrAlert> restoreDialog_;
};

} // namespace ink
