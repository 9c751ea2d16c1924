#pragma once

#include <QList>
#include <QWidget>
#include <functional>

class QBoxLayout;

namespace ink {

class ChoiceCard;
class OnboardingModel;
class Store;
class StyledButton;

// "Where are you with it?": five stages as choice cards, one at a time. A pick
// stores the stage and, until the first novel exists, the template that novel
// will start from; the companion answers with a line about that stage.
// Continue waits for a pick.
class StagePage : public QWidget
{
    Q_OBJECT
public:
    struct Stage
    {
        QString id, title, sub, icon, reply, templateId;
    };
    static const QList<Stage> &stages();

    StagePage(OnboardingModel &model, Store &store, std::function<void()> next, QWidget *parent = nullptr);

    QList<ChoiceCard *> cards() const { return cards_; }
    StyledButton *continueButton() const { return continue_; }
    // The companion's remark on screen; empty when none shows.
    QString reply() const;

protected:
    bool event(QEvent *event) override;

private:
    void pick(const Stage &stage);
    void refresh();
    void showReply();

    OnboardingModel &model_;
    Store &store_;
    QList<ChoiceCard *> cards_;
    QBoxLayout *stack_;
    QWidget *replyRow_ = nullptr;
    QString shownStage_;
    StyledButton *continue_;
};

} // namespace ink
