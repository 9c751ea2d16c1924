#pragma once

#include "coach/checkup.h"
#include "theme/panel_background.h"

class QBoxLayout;
class QLabel;

namespace ink {

class Pill;
class StyledButton;
class WrappedText;

// The story check-up: the stage the book has reached, how far toward the word
// goal, and each check with a button to where it can be put right. Shown for
// one novel; the page calls show() again when the novel changes.
class CoachCheckupPanel : public PanelBackground
{
    Q_OBJECT
public:
    explicit CoachCheckupPanel(QWidget *parent = nullptr);
    void show(const Project &project);

    const QString &pillText() const { return pillText_; }
    QString stageLine() const;
    // The button of each check that does not pass, in order.
    QList<StyledButton *> actionButtons() const;

signals:
    void actionRequested(const ink::Checkup::Action &action);

private:
    Pill *pill_;
    QWidget *bar_;
    QLabel *stage_;
    WrappedText *advice_;
    QBoxLayout *items_;
    QString pillText_;
    std::optional<Project> project_;
};

} // namespace ink
