#pragma once

#include <QPointer>

#include "planning/character_dossier.h"
#include "theme/page.h"

namespace ink {

class CastList;

class PaperShadowPane;
class ScrSideColumn;
class RelationshipMap;
class ScrEmpty;
class ScrSegmented;
class Store;
class StyledButton;

// The cast page: a header, the switch between the profiles and the
// relationship map, and "New character". On the profiles side the cast list
// stands beside the selected character's dossier (above it when narrow).
// The tab and the selection are the saved UI position.
class CharactersView : public Page
{
    Q_OBJECT
public:
    explicit CharactersView(Store &store, QWidget *parent = nullptr);

    ScrSegmented *tabs() const { return tabs_; }
    StyledButton *newButton() const { return newButton_; }
    CastList *castList() const { return list_; }
    CharacterDossier *dossier() const { return dossier_; }
    ScrEmpty *emptyProfiles() const { return emptyProfiles_; }
    ScrEmpty *emptyMap() const { return emptyMap_; }
    RelationshipMap *map() const { return map_; }
    QWidget *profilesPane() const;

    void addCharacter();

private:
    void refresh();

    Store &store_;
    QWidget *content_;
    ScrSegmented *tabs_;
    StyledButton *newButton_;
    PaperShadowPane *profiles_;
    ScrSideColumn *columns_;
    CastList *list_;
    QPointer<CharacterDossier> dossier_;
    ScrEmpty *emptyProfiles_;
    QWidget *mapPane_;
    RelationshipMap *map_;
    ScrEmpty *emptyMap_;
};

} // namespace ink
