#pragma once

#include <QList>
#include <QWidget>
#include <functional>

class QLabel;
class QSlider;

namespace ink {

class OnboardingModel;
class Store;
class StyledButton;
class WrappedText;

// "Set your writing pace": the daily goal on a slider, the book's length on
// five tiles and the writing days on seven round chips. Every figure follows at
// once: the pace's name, pages and minutes a day, and the day the first draft
// would be done. Continue carries the goal into the library.
class GoalsPage : public QWidget
{
    Q_OBJECT
public:
    struct Length
    {
        qint64 words;
        QString label;
    };
    static const QList<Length> &lengths();

    // The name of the pace a daily goal stands for.
    static QString paceName(qint64 goal);
    // "≈ 2 pages · 25 min" for a goal of 500.
    static QString estimate(qint64 goal);
    // The goal a slider position stores: the nearest multiple of 50.
    static qint64 sliderGoal(double value);

    GoalsPage(OnboardingModel &model, Store &store, std::function<void()> next, QWidget *parent = nullptr);

    QSlider *slider() const { return slider_; }
    QList<QWidget *> lengthTiles() const { return tiles_; }
    QList<QWidget *> dayChips() const { return days_; }
    StyledButton *continueButton() const { return continue_; }
    QString finishLine() const;
    QString paceLabel() const;
    QString estimateLabel() const;

protected:
    bool event(QEvent *event) override;

private:
    // A card whose column starts with `title`.
    QWidget *titledCard(const QString &title);
    QWidget *goalCard();
    QWidget *lengthCard();
    QWidget *daysCard();
    QWidget *finishRow();
    void refresh();

    OnboardingModel &model_;
    QList<WrappedText *> headings_;
    WrappedText *pace_ = nullptr;
    QLabel *figure_ = nullptr;
    WrappedText *unit_ = nullptr;
    WrappedText *estimate_ = nullptr;
    QSlider *slider_ = nullptr;
    QList<QWidget *> tiles_;
    QList<QWidget *> days_;
    QLabel *finish_ = nullptr;
    QWidget *flag_ = nullptr;
    StyledButton *continue_ = nullptr;
};

} // namespace ink
