#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "model/settings.h"

class QBoxLayout;
class QLayout;

namespace ink {

class KRMachine;
class MachineDrawing;
class OnboardingModel;
class Store;
class StyledButton;
class TypedText;
class WrappedText;

// "Pick your typewriter": a sentence typed on paper above the chosen machine,
// whose keys go down as it types and which sounds like it (even with the
// library's sound off), six machines to pick from, and the button that
// carries the choice into the library.
class TypewriterPage : public QWidget
{
    Q_OBJECT
public:
    static const QStringList &modelIds();
    static const QString &sampleSentence();

    TypewriterPage(OnboardingModel &model, Store &store, std::function<void()> next, QWidget *parent = nullptr);

    // The library's settings with sound on and the chosen machine.
    Settings previewSettings() const;
    // Presses the key of a typed character on the stage machine for 0.09 s.
    void press(const QString &character);

    KRMachine *machine() const { return machine_; }
    MachineDrawing *drawing() const { return drawing_; }
    TypedText *typed() const { return typed_; }
    QList<QWidget *> cards() const { return cards_; }
    StyledButton *useButton() const { return use_; }
    QString description() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    QWidget *stage();
    QLayout *grid();
    void pick(const QString &id);
    void typeAgain();
    void refresh();

    OnboardingModel &model_;
    Store &store_;
    KRMachine *machine_;
    QBoxLayout *paperColumn_ = nullptr;
    TypedText *typed_ = nullptr;
    MachineDrawing *drawing_ = nullptr;
    QList<QWidget *> cards_;
    WrappedText *about_ = nullptr;
    StyledButton *use_ = nullptr;
};

} // namespace ink
