#pragma once

#include <QImage>
#include <QMargins>
#include <QTextEdit>
#include <QWidget>

#include "model/idea.h"

class QLabel;
class QMenu;
class QTextDocument;

namespace ink {

class IdeaTagLine;
class ScrArmedIcon;
class ScrIconButton;
class Store;

// A borderless text that grows with its content: its height follows its
// width, so a layout can ask for it without showing it first.
class IdeaTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit IdeaTextEdit(QWidget *parent = nullptr);

    // Takes the stored text unless it is what is shown, so typing keeps its caret.
    void setStoredText(const QString &text);
    // The flat colour the field stands on. Once known, the field keeps a
    // picture of its text on it while nobody types or selects in it, and
    // repaints from the picture.
    void setGround(const QColor &ground);
    // Whether the last paint came from the kept picture.
    bool paintedFromPicture() const { return paintedFromPicture_; }
    // The height `text` takes in `font` at `width`, as this field would lay it
    // out, without a field.
    static int heightFor(const QString &text, const QFont &font, int width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    static void spaceLines(QTextDocument *document);
    bool showsTextAlone() const;
    bool pictureFits() const;
    void takePicture();
    void forgetPicture();

    QColor ground_;
    QImage picture_;             // the text on its ground, as last painted
    QPoint pictureScroll_;       // the scroll position it was taken at
    bool pictureAsked_ = false;  // a picture is to be taken once control returns
    bool takingPicture_ = false; // the paint is going into the picture
    bool dragOver_ = false;      // a drag shows where it would drop
    bool paintedFromPicture_ = false;
};

// One idea of the notebook as a card: its text edited in place, its #tags,
// its date, and buttons to pin it, turn it into a scene card or delete it
// (twice); its menu deletes at once. A pinned card has an accent strip along
// its leading edge. The widget reaches past the card by `outsets` for the shadow.
class IdeaCard : public QWidget
{
    Q_OBJECT
public:
    static constexpr QMargins outsets{8, 2, 8, 16};

    IdeaCard(Store &store, const Idea &idea, QWidget *parent = nullptr);

    // The height of the card showing `text` at `width` (outsets included),
    // worked out from the text alone, as its layout would give it.
    static int heightFor(const QString &text, int width);

    const Idea &idea() const { return idea_; }
    // Shows the idea as stored now; the text field follows only when it differs.
    void setIdea(const Idea &idea);

    IdeaTextEdit *textEdit() const { return text_; }
    QStringList tagTexts() const;
    QLabel *dateLabel() const { return date_; }
    ScrIconButton *pinButton() const { return pin_; }
    ScrIconButton *sceneButton() const { return scene_; }
    ScrArmedIcon *deleteButton() const { return delete_; }
    bool isPinned() const { return idea_.pinned.value_or(false); }

    // The context menu, not yet shown.
    QMenu *buildMenu();
    void togglePin();
    void toScene();
    void remove();

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    Store &store_;
    Idea idea_;
    IdeaTextEdit *text_;
    IdeaTagLine *tags_;
    QLabel *date_;
    ScrIconButton *pin_;
    ScrIconButton *scene_;
    ScrArmedIcon *delete_;
};

} // namespace ink
