#pragma once

#include <QDate>
#include <QList>
#include <QWidget>
#include <functional>

namespace ink {

class CheeringCompanion;
class OnboardingModel;
class SequenceRunner;
class Store;
class StyledButton;
class WrappedText;

// "Your writing plan is ready": the companion cheers beside a bubble that
// names the novel, and the plan is typed on a sheet, one row every 0.22 s
// with a key strike and a bell on the last, and with it the milestones on the
// way to the first draft.
class ReadyPage : public QWidget
{
    Q_OBJECT
public:
    struct Row
    {
        QString icon, label, value;
    };
    struct Milestone
    {
        QString label;
        qreal fraction;
    };
    static const QList<Milestone> &milestones();
    static constexpr int revealStepMs = 220;

    // The day a milestone falls on, counted from `today`.
    static QDate milestoneDate(const QDate &today, qint64 daysToDraft, qreal fraction);

    ReadyPage(OnboardingModel &model, Store &store, std::function<void()> next, QWidget *parent = nullptr);

    // The novel's title as the plan names it.
    QString novelTitle() const;
    QList<Row> rows() const;
    QString bubbleText() const;
    QString milestoneLabel() const;
    // How many rows have been revealed.
    int shown() const { return shown_; }
    QList<QWidget *> rowViews() const { return rowViews_; }
    QWidget *planSheet() const { return sheet_; }
    QWidget *milestoneView() const { return milestoneView_; }
    CheeringCompanion *companion() const { return companion_; }
    StyledButton *finishButton() const { return finish_; }

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    QWidget *cheerLine();
    QWidget *planSheetView();
    void reveal(int count, bool animated);
    void refresh();

    OnboardingModel &model_;
    Store &store_;
    CheeringCompanion *companion_ = nullptr;
    WrappedText *bubble_ = nullptr;
    QWidget *bubbleBox_ = nullptr;
    QWidget *sheet_ = nullptr;
    QList<QWidget *> rowViews_;
    QWidget *milestoneView_ = nullptr;
    StyledButton *finish_ = nullptr;
    SequenceRunner *revealRun_ = nullptr;
    int shown_ = 0;
};

} // namespace ink
