#pragma once

#include "coach/coach_prompt.h"

#include <QWidget>

class QBoxLayout;
class QHBoxLayout;

namespace ink {

class CoachSession;
class Eyebrow;
class MarkdownLite;
class StyledButton;
class WrappedText;

// The answer box of the coach page: the placeholder, or the question asked,
// the thinking line, the answer as it streams, the outline, the error and
// what can be done with the answer. It follows the session; the page acts.
class CoachAnswerBox : public QWidget
{
    Q_OBJECT
public:
    explicit CoachAnswerBox(CoachSession &coach, QWidget *parent = nullptr);

    MarkdownLite *answer() const { return answer_; }
    StyledButton *stopButton() const { return stop_; }
    StyledButton *copyButton() const { return copy_; }
    StyledButton *saveButton() const { return save_; }
    StyledButton *addOutlineButton() const { return addOutline_; }
    WrappedText *errorText() const { return error_; }
    bool showsPlaceholder() const;
    bool showsThinking() const;

signals:
    void stopClicked();
    void copyClicked();
    void saveClicked();
    void addOutlineClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void showText();
    void rebuildOutline();
    void colorOutline();

    CoachSession &coach_;
    WrappedText *placeholder_;
    QWidget *content_;
    Eyebrow *question_;
    QWidget *thinking_;
    MarkdownLite *answer_;
    QWidget *outline_;
    QBoxLayout *outlineColumn_;
    StyledButton *addOutline_ = nullptr;
    WrappedText *error_;
    StyledButton *stop_;
    StyledButton *copy_;
    StyledButton *save_;
    std::optional<QList<CoachPrompt::OutlineChapter>> shownOutline_;
    bool outlineBuilt_ = false;
};

} // namespace ink
