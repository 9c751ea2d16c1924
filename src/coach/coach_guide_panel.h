#pragma once

#include "theme/panel_background.h"

class QBoxLayout;
class QLabel;

namespace ink {

class CoachSession;
class ScrSegmented;
class Store;
class StyledButton;

// The craft guides, one at a time under a segmented picker, and a button that
// asks the coach about the guide's subject for the open novel.
class CoachGuidePanel : public PanelBackground
{
    Q_OBJECT
public:
    CoachGuidePanel(Store &store, CoachSession &coach, QWidget *parent = nullptr);

    // The key of the guide shown: the stored one, else "beginnings"; an
    // unknown key shows the first guide.
    QString guideKey() const;
    ScrSegmented *picker() const { return picker_; }
    StyledButton *askButton() const { return ask_; }

    // The noun of the ask button and the ask it starts, for a guide key.
    static QString nounFor(const QString &guideKey);
    static QString askFor(const QString &guideKey);

private:
    void rebuild();
    void askCoach();

    Store &store_;
    CoachSession &coach_;
    ScrSegmented *picker_;
    QLabel *title_;
    QBoxLayout *sections_;
    StyledButton *ask_ = nullptr;
    QString shown_;
};

} // namespace ink
