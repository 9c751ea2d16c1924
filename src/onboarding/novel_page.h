#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "feedback/type_sounds.h"

class QLineEdit;
class QPlainTextEdit;

namespace ink {

class ChoiceCard;
class OnboardingModel;
class Store;
class StyledButton;

// "Start your novel": a working title and an optional first line typed on a
// sheet of paper, the structure to start from, and the button that makes the
// novel (or, once made, saves the answers into it). Every key sounds like the
// typewriter chosen a page earlier.
class NovelPage : public QWidget
{
    Q_OBJECT
public:
    // The key one edit of a field sounds: none when the number of characters
    // stayed the same (one replaced by another).
    struct Clack
    {
        TypeSound kind;
        std::optional<QString> character;
    };
    static std::optional<Clack> clackFor(const QString &before, const QString &after);
    // "3 chapters · 11 scenes".
    static QString countLine(qsizetype chapters, qsizetype scenes);
    static QString iconFor(const QString &templateId);

    NovelPage(OnboardingModel &model, Store &store, std::function<void()> next, QWidget *parent = nullptr);

    QLineEdit *titleField() const { return title_; }
    QPlainTextEdit *lineField() const { return line_; }
    QList<ChoiceCard *> cards() const { return cards_; }
    QWidget *templateSection() const { return templates_; }
    StyledButton *createButton() const { return create_; }
    StyledButton *laterButton() const { return later_; }
    // Whether the novel this questionnaire made is still in the library.
    bool novelExists() const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *titleSheet();
    QWidget *templateCards();
    void clack(const QString &before, const QString &after);
    void fitLineField();
    void refresh();

    OnboardingModel &model_;
    Store &store_;
    QLineEdit *title_ = nullptr;
    QPlainTextEdit *line_ = nullptr;
    QWidget *templates_ = nullptr;
    QList<ChoiceCard *> cards_;
    QList<QWidget *> cardTexts_;
    StyledButton *create_ = nullptr;
    StyledButton *later_ = nullptr;
};

} // namespace ink
