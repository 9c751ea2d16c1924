#pragma once

#include <QWidget>

class QLabel;

namespace ink {

class KRField;
class ScrArmedButton;
class ScrPicker;
class ScrSheet;
class StyledButton;
class Store;

// One scene's card in a sheet 620 wide: title, chapter, point of view,
// status, synopsis and notes, each written to the Store as it changes, so
// closing never loses anything. It closes itself when its scene is gone.
// Escape is "Done"; Return is "Write this scene" except in the synopsis and
// the notes, where it starts a new line.
class SceneCardSheet : public QWidget
{
    Q_OBJECT
public:
    static constexpr int sheetWidth = 620;

    SceneCardSheet(Store &store, const QString &sceneId, QWidget *parent = nullptr);

    QString sceneId() const { return sceneId_; }
    KRField *titleField() const { return title_; }
    KRField *synopsisField() const { return synopsis_; }
    KRField *notesField() const { return notes_; }
    ScrPicker *chapterPicker() const { return chapter_; }
    ScrPicker *povPicker() const { return pov_; }
    ScrPicker *statusPicker() const { return status_; }
    ScrArmedButton *deleteButton() const { return delete_; }
    QLabel *wordsLabel() const { return words_; }
    StyledButton *doneButton() const { return done_; }
    StyledButton *writeButton() const { return write_; }

    void writeScene();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void close();
    void deleteScene();

    Store &store_;
    QString sceneId_;
    bool missing_ = false;
    ScrSheet *frame_;
    KRField *title_;
    KRField *synopsis_;
    KRField *notes_;
    ScrPicker *chapter_;
    ScrPicker *pov_;
    ScrPicker *status_;
    ScrArmedButton *delete_;
    QLabel *words_;
    StyledButton *done_;
    StyledButton *write_;
};

} // namespace ink
