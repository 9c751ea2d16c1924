#pragma once

#include <QList>
#include <QWidget>

#include "model/project.h"

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace ink {

class RelationCard;
class RelationTypeMenu;
class ScrPicker;
class Store;
class StyledButton;

// The relationships section of a character's profile: one card per relation
// that names the character and another person of the novel, and a line that
// reads like a sentence to add one ("Anna is" a type, someone, "Add").
class RelationshipsBox : public QWidget
{
    Q_OBJECT
public:
    RelationshipsBox(Store &store, const StoryCharacter &character, QWidget *parent = nullptr);
    // Shows another character, or the same one after the library changed.
    void setCharacter(const StoryCharacter &character);

    QList<RelationCard *> cards() const { return cards_; }
    QLabel *emptyText() const { return empty_; }
    QLabel *noCandidatesText() const { return noCandidates_; }
    QWidget *addLine() const { return addLine_; }
    QLabel *subjectText() const { return subject_; }
    RelationTypeMenu *typeMenu() const { return typeMenu_; }
    ScrPicker *whoPicker() const { return who_; }
    StyledButton *addButton() const { return add_; }
    QAbstractButton *mapButton() const { return mapButton_; }

    // The person the who picker shows: the one chosen when still a
    // candidate, else the first candidate.
    std::optional<QString> chosenWho() const;
    void add();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Row {
        Relation relation;
        StoryCharacter other;
        bool mine;
    };
    Project project() const;
    QList<Row> rows(const Project &project) const;
    QList<StoryCharacter> candidates(const Project &project) const;
    void refresh();

    Store &store_;
    StoryCharacter character_;
    QString newWho_;
    QVBoxLayout *list_;
    QList<RelationCard *> cards_;
    QLabel *empty_;
    QLabel *noCandidates_;
    QWidget *addLine_;
    QLabel *subject_;
    RelationTypeMenu *typeMenu_;
    ScrPicker *who_;
    StyledButton *add_;
    QAbstractButton *mapButton_;
    QList<StoryCharacter> candidates_;
};

} // namespace ink
