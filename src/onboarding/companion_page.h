#pragma once

#include <QList>
#include <QTimer>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QLineEdit;
class QVBoxLayout;

namespace ink {

class OnbPetView;
class OnboardingModel;
class PetLookBox;
class Store;
class StyledButton;
class SymbolLabel;
class WrappedText;

// "Pick your writing companion": five kinds on cards, the chosen one growing
// stage by stage in a large preview, its name, and its looks on the draft
// companion. The button greets it by name and carries it into the library.
class CompanionPage : public QWidget
{
    Q_OBJECT
public:
    struct About
    {
        QString description;
        qint64 topStage;
    };
    static About about(const QString &kind);
    static constexpr int growStepMs = 1300;
    static constexpr int nameLimit = 24;

    CompanionPage(OnboardingModel &model, Store &store, std::function<void()> next, QWidget *parent = nullptr);

    // The name of a stage of the chosen kind, at most the stage the preview shows.
    QString stageLabel(qint64 stage) const;
    qint64 growStage() const { return growStage_; }
    bool isGrowing() const { return growth_.isActive(); }
    // One step of the grow loop: the next stage, or back to the first after the top.
    void grow();
    OnbPetView *preview() const { return preview_; }
    QList<QWidget *> kindCards() const { return cards_; }
    QLineEdit *nameField() const { return name_; }
    StyledButton *customizeButton() const { return customize_; }
    StyledButton *meetButton() const { return meet_; }
    // The open look box; null while closed.
    PetLookBox *lookBox() const { return box_; }
    QString description() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;

private:
    QWidget *growPreview();
    QBoxLayout *kindRow();
    QWidget *nameRow();
    void restartGrowth();
    void rebuildLookBox();
    void toggleLookBox();
    void refresh();

    OnboardingModel &model_;
    Store &store_;
    qint64 growStage_ = 0;
    bool customizing_ = false;
    bool swapsMove_ = false; // a new stage or kind swaps in with a movement
    QString shownKind_;
    QTimer growth_;
    OnbPetView *preview_ = nullptr;
    WrappedText *stageText_ = nullptr;
    QList<QWidget *> cards_;
    WrappedText *description_ = nullptr;
    QLineEdit *name_ = nullptr;
    QWidget *nameBox_ = nullptr;
    SymbolLabel *pencil_ = nullptr;
    StyledButton *customize_ = nullptr;
    QVBoxLayout *boxSlot_ = nullptr;
    PetLookBox *box_ = nullptr;
    QList<std::function<void()>> rowRefreshers_;
    StyledButton *meet_ = nullptr;
};

} // namespace ink
