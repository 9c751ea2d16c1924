#pragma once

#include <QList>
#include <QWidget>

#include "model/project.h"

class QLabel;
class QLineEdit;

namespace ink {

class KRField;
class PortraitView;
class RelationshipsBox;
class ScrArmedButton;
class ScrChip;
class ScrPicker;
class Store;

// The profile page of one character on a sheet of paper: portrait, name and
// role, the twelve profile fields, the relationships, the scenes told from
// the character's point of view, and the armed delete. Every keystroke is an
// edit of the stored character; a character that is gone shows a blank
// placeholder that changes nothing.
class CharacterDossier : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal sheetRadius = 4;

    CharacterDossier(Store &store, const QString &characterId, QWidget *parent = nullptr);
    QString characterId() const { return characterId_; }
    // The character shown: the stored one, else the placeholder.
    StoryCharacter character() const;
    // Reads the stored character again, keeping the caret where it is.
    void refresh();

    QLineEdit *nameField() const { return name_; }
    ScrPicker *rolePicker() const { return role_; }
    // The profile fields by key, in table order.
    QList<KRField *> fields() const { return fields_; }
    KRField *field(const QString &key) const;
    PortraitView *portrait() const { return portrait_; }
    RelationshipsBox *relationships() const { return relationships_; }
    QList<ScrChip *> povChips() const { return chips_; }
    QLabel *noScenesText() const { return noScenes_; }
    ScrArmedButton *deleteButton() const { return delete_; }
    // The widgets of the grid, then those across the page.
    QList<QWidget *> gridCells() const { return gridCells_; }
    QList<QWidget *> longCells() const { return longCells_; }

    // The scenes told from the character's point of view, in manuscript order.
    static QList<Scene> povScenes(const Project &project, const QString &characterId);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Project project() const;
    void refreshScenes(const Project &project);
    void edit(const std::function<void(StoryCharacter &)> &change);

    Store &store_;
    QString characterId_;
    StoryCharacter placeholder_;
    QLineEdit *name_;
    ScrPicker *role_;
    QList<KRField *> fields_;
    QList<QWidget *> gridCells_;
    QList<QWidget *> longCells_;
    PortraitView *portrait_;
    RelationshipsBox *relationships_;
    QWidget *chipsHolder_;
    QList<ScrChip *> chips_;
    QList<QString> chipIds_;
    QLabel *noScenes_;
    ScrArmedButton *delete_;
};

} // namespace ink
