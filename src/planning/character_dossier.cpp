/*
 * Shows and edits one character, held by id rather than by pointer. The inputs read through
 * character(), which looks the character up in the store each time, and write through edit(),
 * which passes the change to CastActions. refresh() brings the widgets in line with the store
 * after a change from anywhere. The point-of-view scenes are derived from the novel and shown as
 * chips that open the scene, rebuilt only when their ids, titles or order differ.
 */
#include "planning/character_dossier.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "planning/cast_actions.h"
#include "planning/portrait_view.h"
#include "planning/relationships_box.h"
#include "store/store.h"
#include "theme/adaptive_grid_layout.h"
#include "theme/eyebrow.h"
#include "theme/font_family.h"
#include "theme/keyboard_panes.h"
#include "theme/kr_field.h"
#include "theme/scr_armed_button.h"
#include "theme/scr_chip.h"
#include "theme/scr_field.h"
#include "theme/scr_flow.h"
#include "theme/scr_paint.h"
#include "theme/scr_picker.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

QList<ScrPicker::Option> roleOptions(const QString &role)
{
    QList<ScrPicker::Option> options;
    for (const QString &known : StoryCharacter::roles())
        options.append({known, known});
    // A stored role outside the known ones is added last, so the picker can still show it.
    if (!StoryCharacter::roles().contains(role))
        options.append({role, role});
    return options;
}

} // namespace

CharacterDossier::CharacterDossier(Store &store, const QString &characterId, QWidget *parent)
    : QWidget(parent), store_(store), characterId_(characterId)
{
    KeyboardPanes::mark(this);
    // This copy only supplies the starting values; the callbacks below look the character up
    // afresh.
    const StoryCharacter c = character();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(26, 24, 26, 24);
    column->setSpacing(18);

    auto *head = new QHBoxLayout;
    head->setSpacing(22);
    portrait_ = new PortraitView(store_, c);
    head->addWidget(portrait_, 0, Qt::AlignTop);
    auto *identity = new QVBoxLayout;
    identity->setContentsMargins(0, 4, 0, 0);
    identity->setSpacing(8);
    name_ = new QLineEdit;
    name_->setFrame(false);
    name_->setFont(fontFamily(QStringLiteral("Courier Prime"), 26, true, false));
    name_->setPlaceholderText(QStringLiteral("Character name"));
    name_->setAccessibleName(QStringLiteral("Name"));
    name_->setText(c.name);
    // textEdited reports typing but not setText(), so refresh() can fill the field without causing
    // another edit.
    connect(name_, &QLineEdit::textEdited, this,
            [this](const QString &text) { edit([&text](StoryCharacter &ch) { ch.name = text; }); });
    identity->addWidget(name_);
    role_ = new ScrPicker(roleOptions(c.role), {[this] { return QVariant(character().role); },
                                                [this](const QVariant &value) {
                                                    const QString role = value.toString();
                                                    edit([&role](StoryCharacter &ch) { ch.role = role; });
                                                }});
    role_->setFixedWidth(220);
    role_->setAccessibleName(QStringLiteral("Role"));
    identity->addWidget(role_, 0, Qt::AlignLeft);
    identity->addStretch();
    head->addLayout(identity, 1);
    column->addLayout(head);

    auto *grid = new QWidget;
    auto *gridLayout = new AdaptiveGridLayout(220, 1e6, 18, 14, grid);
    QSizePolicy gridPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    gridPolicy.setHeightForWidth(true);
    grid->setSizePolicy(gridPolicy);
    auto *longFields = new QVBoxLayout;
    longFields->setSpacing(18);
    for (const StoryCharacter::Field &f : StoryCharacter::fields()) {
        // The callbacks outlive the loop, so they capture this copy of the key by value.
        const QString key = f.key;
        auto *field = new KRField(QString(),
                                  {[this, key] { return character().info.value(key); },
                                   [this, key](const QString &text) {
                                       edit([&](StoryCharacter &ch) { ch.info.insert(key, text); });
                                   }},
                                  f.sizeClass > 0, systemFont(14));
        // field() finds an input by this name.
        field->setObjectName(key);
        fields_.append(field);
        auto *cell = new ScrField(f.label, field);
        // Class 0 goes into the grid and class 1 too, though with the flag above set; class 2 and
        // up gets the full width below the grid.
        if (f.sizeClass < 2) {
            gridLayout->addWidget(cell);
            gridCells_.append(cell);
        } else {
            longFields->addWidget(cell);
            longCells_.append(cell);
        }
    }
    column->addWidget(grid);
    column->addLayout(longFields);

    relationships_ = new RelationshipsBox(store_, c);
    column->addWidget(relationships_);

    auto *scenes = new QVBoxLayout;
    scenes->setSpacing(6);
    scenes->addWidget(new Eyebrow(QStringLiteral("Point-of-view scenes")));
    noScenes_ = new QLabel(QStringLiteral("None yet. Set a scene's point of view on its card in Plan."));
    noScenes_->setWordWrap(true);
    noScenes_->setFont(systemFont(13));
    scenes->addWidget(noScenes_);
    chipsHolder_ = new QWidget;
    // The layout installs itself on the holder, where refreshScenes() reaches it through layout().
    new ScrFlow(6, 6, chipsHolder_);
    scenes->addWidget(chipsHolder_);
    column->addLayout(scenes);

    auto *deleteRow = new QHBoxLayout;
    deleteRow->addStretch();
    delete_ = new ScrArmedButton(QStringLiteral("Delete character"), QStringLiteral("Click again to delete"),
                                 QStringLiteral("trash"), true);
    connect(delete_, &ScrArmedButton::confirmed, this,
            [this] { CastActions::deleteCharacter(store_, characterId_); });
    deleteRow->addWidget(delete_);
    column->addLayout(deleteRow);

    ScrPaint::followTheme(this, [this] {
        const Theme &t = ThemeContext::current();
        ScrPaint::setTextColor(name_, t.ink);
        ScrPaint::setTextColor(noScenes_, t.muted);
        // Changes a copy of the present palette, so the other colours stay. The clear base lets
        // the painted sheet show through the name field.
        QPalette palette = name_->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        name_->setPalette(palette);
    });
    // The label and the holder exist by now, so the first chips can be made.
    refreshScenes(project());
}

Project CharacterDossier::project() const
{
    const Project *current = store_.currentProject();
    // Without a current novel an empty one stands in, which has no scenes to list.
    return current ? *current : Project();
}

StoryCharacter CharacterDossier::character() const
{
    const Project *current = store_.currentProject();
    if (current) {
        for (const StoryCharacter &c : current->characters) {
            if (c.id == characterId_)
                return c;
        }
    }
    // Reached without a current novel or once the character is gone, for example after the delete
    // button, so callers get a value in either case.
    return placeholder_;
}

KRField *CharacterDossier::field(const QString &key) const
{
    for (KRField *f : fields_) {
        if (f->objectName() == key)
            return f;
    }
    return nullptr;
}

void CharacterDossier::edit(const std::function<void(StoryCharacter &)> &change)
{
    // Goes by id, so an edit that arrives after the character is gone changes nothing.
    CastActions::editCharacter(store_, characterId_, change);
}

QList<Scene> CharacterDossier::povScenes(const Project &project, const QString &characterId)
{
    QList<Scene> out;
    for (const Scene &scene : project.allScenes()) {
        // A scene without a point of view never matches. The result keeps the order of
        // allScenes().
        if (scene.povId == characterId)
            out.append(scene);
    }
    return out;
}

void CharacterDossier::refresh()
{
    const StoryCharacter c = character();
    // setText() moves the cursor to the end and drops the undo history, so it must not run for
    // text the writer has just typed here.
    if (name_->text() != c.name)
        name_->setText(c.name);
    const QList<ScrPicker::Option> roles = roleOptions(c.role);
    // The options are replaced before the picker refreshes, so a role new to the list is there
    // when it is looked up.
    if (roles != role_->options())
        role_->setOptions(roles);
    role_->refresh();
    for (KRField *f : std::as_const(fields_))
        f->refresh();
    portrait_->setCharacter(c);
    relationships_->setCharacter(c);
    refreshScenes(project());
}

void CharacterDossier::refreshScenes(const Project &project)
{
    const QList<Scene> scenes = povScenes(project, characterId_);
    QList<QString> ids;
    // The title is part of the key, so a renamed scene rebuilds the chips: "s1\nStorm" differs
    // from "s1\nCalm" although the id is the same.
    for (const Scene &scene : scenes)
        ids.append(scene.id + u'\n' + scene.title);
    // Set before the early return: on the first call without scenes both lists are empty, and the
    // hint still has to appear.
    noScenes_->setVisible(scenes.isEmpty());
    chipsHolder_->setVisible(!scenes.isEmpty());
    if (ids == chipIds_)
        return;
    chipIds_ = ids;
    // The old chips leave the layout as they are deleted, and the pointers are dropped before new
    // ones are added.
    qDeleteAll(chips_);
    chips_.clear();
    for (const Scene &scene : scenes) {
        auto *chip = new ScrChip(scene.title.isEmpty() ? QStringLiteral("Untitled scene") : scene.title);
        // The click comes long after this loop, so the id is copied instead of referring to the
        // local scene.
        const QString sceneId = scene.id;
        connect(chip, &QAbstractButton::clicked, this, [this, sceneId] { store_.scrWriteScene(sceneId); });
        chipsHolder_->layout()->addWidget(chip);
        chips_.append(chip);
    }
}

void CharacterDossier::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeContext::current().paper);
    // Drawn beneath the child widgets, as the sheet they all lie on.
    p.drawRoundedRect(QRectF(rect()), sheetRadius, sheetRadius);
}

} // namespace ink
