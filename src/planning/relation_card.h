#pragma once

#include <QWidget>

#include "model/relation.h"
#include "model/story_character.h"

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace ink {

class Avatar;
class ScrIconButton;
class RelationNameButton;

// One relation on a character's box: the other person's avatar, the kind of
// relation read from this character's side in its group's colour, the other
// person's name (a click opens their profile), a note and a trash button.
class RelationCard : public QWidget
{
    Q_OBJECT
public:
    RelationCard(const Relation &relation, const StoryCharacter &other, bool mine, QWidget *parent = nullptr);
    // Follows the stored relation and the other person; the note is
    // replaced only when it differs, so the caret stays while typing.
    void setRelation(const Relation &relation, const StoryCharacter &other, bool mine);
    QString relationId() const { return relationId_; }
    QString kindText() const;
    QColor groupColor() const;
    QLineEdit *noteField() const { return note_; }
    QAbstractButton *nameButton() const;
    ScrIconButton *removeButton() const { return remove_; }

signals:
    void noteEdited(const QString &relationId, const QString &note);
    void removeClicked(const QString &relationId);
    void otherClicked(const QString &characterId);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void restyle();

    QString relationId_;
    QString otherId_;
    QString group_;
    Avatar *avatar_;
    QLabel *kind_;
    RelationNameButton *name_;
    QLineEdit *note_;
    ScrIconButton *remove_;
};

} // namespace ink
