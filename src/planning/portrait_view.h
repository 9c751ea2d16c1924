#pragma once

#include <QImage>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <optional>

#include "model/story_character.h"

#include <QFileDialog>
class QMimeData;
class QAbstractButton;

namespace ink {

class Store;
class StyledButton;

// The instant print of a character's photo (or initials on its colour) with
// the name written under it, leaning a little until the pointer or a drag is
// over it. Pictures dropped on it, or chosen with "Add photo", become the
// character's photo.
class PortraitPrint : public QWidget
{
    Q_OBJECT
public:
    explicit PortraitPrint(QWidget *parent = nullptr);
    void setCharacter(const StoryCharacter &character);
    bool isDropping() const { return dropping_; }
    bool isHovered() const { return hover_; }
    qreal angle() const;
    QSize sizeHint() const override;

signals:
    void dropped(const QMimeData *data);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void setHover(bool hover);
    void setDropping(bool dropping);

    StoryCharacter character_;
    QImage photo_;
    QImage shadow_; // the print's drop shadow, made once
    bool hover_ = false;
    bool dropping_ = false;
    QVariantAnimation straighten_; // 0 leaning, 1 straight
};

class PortraitView : public QWidget
{
    Q_OBJECT
public:
    PortraitView(Store &store, const StoryCharacter &character, QWidget *parent = nullptr);
    void setCharacter(const StoryCharacter &character);
    PortraitPrint *print() const { return print_; }
    StyledButton *photoButton() const { return photoButton_; }
    QAbstractButton *removeButton() const { return remove_; }
    QFileDialog *fileDialog() const { return dialog_; }

    // What a drop hands over: picture bytes, a local picture file, or
    // anything else.
    void handleDrop(const QMimeData *data);
    void setPhoto(const std::optional<QByteArray> &bytes);
    void chooseFile();

private:
    // A picture file dropped or chosen: read only when it is a regular file
    // of at most RegularFile::pictureLimit, else the toast says why.
    void setPhotoFrom(const QString &path);

    Store &store_;
    StoryCharacter character_;
    PortraitPrint *print_;
    StyledButton *photoButton_;
    QAbstractButton *remove_;
    QPointer<QFileDialog> dialog_;
};

} // namespace ink
