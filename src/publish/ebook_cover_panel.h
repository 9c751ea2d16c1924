#pragma once

#include "theme/panel_background.h"

#include <QImage>
#include <memory>

class QAbstractButton;

namespace ink {

class CompileDialogs;
class ImagePickButton;
class Store;
class StyledButton;
class WrappedText;
struct Project;

// The cover an e-book of the novel receives, as a small thumbnail, with the
// ways to change it: the cover designer, an uploaded picture, or back to the
// generated cover.
class EbookCoverPanel : public PanelBackground
{
    Q_OBJECT
public:
    EbookCoverPanel(Store &store, std::shared_ptr<CompileDialogs> dialogs, QWidget *parent = nullptr);

    // Follows the novel's uploaded cover at once; the thumbnail follows
    // when its render ends (setThumb).
    void setProject(const Project &project);
    // A null image shows the look's line colour.
    void setThumb(const QImage &thumb);

    QString description() const;
    StyledButton *designerButton() const { return designer_; }
    ImagePickButton *uploadButton() const { return upload_; }
    // Shown only while the novel has an uploaded cover.
    StyledButton *generatedButton() const { return generated_; }

    static constexpr QSize thumbSize{84, 126};

signals:
    void openDesigner();

private:
    Store &store_;
    QWidget *thumb_;
    WrappedText *description_;
    StyledButton *designer_;
    ImagePickButton *upload_;
    StyledButton *generated_;
};

} // namespace ink
