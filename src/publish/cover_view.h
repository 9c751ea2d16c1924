#pragma once

#include "publish/cover_design.h"
#include "publish/cover_renderer.h"
#include "publish/cover_templates.h"
#include "theme/page.h"

#include <QImage>
#include <QMap>
#include <QSet>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace ink {

class CoverControls;
class CoverImageSaver;
class CoverPreview;
class Store;
struct Project;

// The cover page: the current novel's e-book cover, designed beside a live
// preview or uploaded as finished art. Every change of the design is drawn at
// once and stored in the novel at once (outside a text drag); the picture of
// the design follows through the long-lived CoverImageSaver.
class CoverView : public Page
{
    Q_OBJECT
public:
    using PathChooser = std::function<QString(const QString &proposedName)>;

    CoverView(Store &store, CoverImageSaver &saver, QWidget *parent = nullptr);

    // ---- State
    const CoverDesign &design() const { return d_; }
    // The change handler: draws the preview and, outside a drag, stores it.
    void setDesign(const CoverDesign &design);
    const Project *project() const;
    // "upload", "design", or anything else, which acts as "auto".
    QString mode() const;
    QString statusLine() const;
    const QImage &preview() const { return preview_; }
    const CoverRenderer::TextBoxes &boxes() const { return boxes_; }
    const QMap<QString, QImage> &thumbs() const { return thumbs_; }
    const std::optional<QString> &dragKey() const { return dragKey_; }
    bool isOpen(const QString &key) const { return open_.contains(key); }
    void setOpen(const QString &key, bool open);

    // ---- Actions
    void drag(double y, double height);
    void endDrag();
    void designInstead();
    void saveImage();
    void applyTemplate(const CoverTemplates::Template &chosen);
    // The picture button's bytes, or why they could not be read.
    void takePicture(const QByteArray &bytes);
    void refusePicture(const QString &why);
    // Tests answer the save dialog themselves.
    void setPathChooser(PathChooser chooser) { chooser_ = std::move(chooser); }

    // ---- Parts
    CoverPreview *stagePreview() const { return preview_w_; }
    QLabel *statusLabel() const { return status_w_; }
    QPushButton *designInsteadButton() const { return designInstead_; }
    CoverControls *controls() const { return controls_; }
    bool isWide() const;

private:
    void load();
    void render();
    void renderThumbs();
    void persist(const CoverDesign &design, bool force);
    void followProject();
    void showMode();
    void applyTheme();

    Store &store_;
    CoverImageSaver &saver_;
    CoverDesign d_ = CoverDesign::defaults();
    QImage preview_;
    CoverRenderer::TextBoxes boxes_;
    QMap<QString, QImage> thumbs_;
    std::optional<QString> dragKey_;
    std::optional<QString> status_;
    QSet<QString> open_{QStringLiteral("bg"), QStringLiteral("title")};
    QString loadedId_;
    QString titleAndAuthor_;
    PathChooser chooser_;

    QWidget *workArea_;
    CoverPreview *preview_w_;
    QLabel *status_w_;
    QPushButton *designInstead_;
    CoverControls *controls_;
};

} // namespace ink
