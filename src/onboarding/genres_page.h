#pragma once

#include <QList>
#include <QWidget>
#include <functional>

namespace ink {

class GenreChip;
class OnboardingModel;
class StyledButton;

// "What are you writing?": sixteen genres as wrapping chips, any number of
// them on, kept in the order they were picked. The button reads "Skip" until a
// genre is picked, then "Continue"; both move on.
class GenresPage : public QWidget
{
    Q_OBJECT
public:
    struct Genre
    {
        QString name;
        QString symbol;
    };
    static const QList<Genre> &genres();

    GenresPage(OnboardingModel &model, std::function<void()> next, QWidget *parent = nullptr);

    QList<GenreChip *> chips() const { return chips_; }
    StyledButton *continueButton() const { return continue_; }

private:
    void toggle(const QString &name);
    void refresh();

    OnboardingModel &model_;
    QList<GenreChip *> chips_;
    StyledButton *continue_;
};

} // namespace ink
