#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "model/writing_rules.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace ink {

class GoalRefusalLabel;
class KRField;
class ScrPicker;
class Store;

// The settings sheet's "Goals & companion": the daily goal, the names, which
// companion grows, its accessory and the word counter's goals, each written
// into the settings at once, and the active companion with a way to its page.
class CompanionSettingsSection : public QWidget
{
    Q_OBJECT
public:
    explicit CompanionSettingsSection(Store &store, QWidget *parent = nullptr);
    ~CompanionSettingsSection() override;

    void refresh();

    static constexpr qint64 minDailyGoal = 50;
    static constexpr qint64 minCounterGoal = 1;
    // A whole number typed in the user's locale, as a goal field takes it;
    // none for anything else.
    static std::optional<WritingRules::TypedGoal> wholeNumber(const QString &text);
    static void commitDailyGoal(Store &store, qint64 goal);
    static void commitCounterGoal(Store &store, const QString &key, qint64 goal);
    static void choose(Store &store, const QString &kind);

    KRField *goalField() const { return goal_; }
    KRField *nameField() const { return name_; }
    KRField *authorField() const { return author_; }
    ScrPicker *companionPicker() const { return companion_; }
    ScrPicker *accessoryPicker() const { return hat_; }
    QToolButton *counterToggle() const { return counterToggle_; }
    KRField *counterField(const QString &key) const;

private:
    KRField *numberField(const QString &placeholder, std::function<qint64()> stored, std::function<void(qint64)> commit,
                         const QString &name, GoalRefusalLabel *tooLarge);
    QWidget *goalRow(const QString &label, const QString &key);
    QWidget *activeCompanion();

    Store &store_;
    KRField *goal_;
    KRField *name_;
    KRField *author_;
    ScrPicker *companion_;
    ScrPicker *hat_;
    QLabel *activeName_;
    QLabel *activeStage_;
    QToolButton *counterToggle_;
    QWidget *counterRows_;
    QList<std::pair<QString, KRField *>> counterFields_;
};

} // namespace ink
