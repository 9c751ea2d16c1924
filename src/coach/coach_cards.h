#pragma once

#include "coach/coach_data.h"
#include "theme/panel_background.h"

namespace ink {

class StyledButton;
class WrappedText;

// An idea generator's card: its latest idea, "Another" and "Save to Ideas".
class CoachGeneratorCard : public PanelBackground
{
    Q_OBJECT
public:
    CoachGeneratorCard(const QString &kind, const QString &title, const QString &text, QWidget *parent = nullptr);

    const QString &kind() const { return kind_; }
    QString text() const;
    void setText(const QString &text);
    StyledButton *anotherButton() const { return another_; }
    StyledButton *saveButton() const { return save_; }

signals:
    void anotherClicked();
    void saveClicked();

private:
    QString kind_;
    WrappedText *text_;
    StyledButton *another_;
    StyledButton *save_;
};

// A plot structure's card: its beats numbered through its chapters and a
// button that adds them to the plan.
class CoachStructureCard : public PanelBackground
{
    Q_OBJECT
public:
    explicit CoachStructureCard(const CoachData::Structure &structure, QWidget *parent = nullptr);
    StyledButton *addButton() const { return add_; }

signals:
    void addClicked();

private:
    StyledButton *add_;
};

} // namespace ink
