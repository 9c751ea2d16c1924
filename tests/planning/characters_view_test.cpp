/*
 * Drives the cast page through its real widgets on top of a store, and checks both what the
 * widgets show and what lands in the project or the settings. Apart from a pure geometry check and
 * the screenshots, a test opens a novel, builds the page with show(), and then acts through
 * clicks, keys, drops or store edits. The page follows the store, so settle() stands between a
 * change and the checks on widgets that have to catch up. Values in the store can often be read
 * straight after the input. The later map tests go down to accessibility objects and painted
 * pixels.
 */
#include "planning/characters_view.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>
#include "theme/avatar.h"

#include "planning/cast_actions.h"
#include "planning/cast_list.h"
#include "planning/character_dossier.h"
#include "planning/portrait_view.h"
#include "planning/relation_card.h"
#include "planning/relation_type_menu.h"
#include "planning/relationship_map.h"
#include "planning/relationships_box.h"
#include "platform/system_appearance.h"
#include "store/odd_files.h"
#include "store/store_fixture.h"
#include "theme/column_pair_layout.h"
#include "theme/kr_field.h"
#include "theme/scr_armed_button.h"
#include "theme/scr_chip.h"
#include "theme/scr_empty.h"
#include "theme/scr_field.h"
#include "theme/scr_picker.h"
#include "theme/scr_segmented.h"
#include "theme/styled_button.h"
#include "theme/theme_context.h"
#include "theme/view_test_support.h"

using namespace ink;
using namespace ink::test;

namespace {

// Owns the page under test, while the store it works on, m_store, comes from StoreTest. Theme and
// system appearance are shared by the whole process, so whatever a test sets there has to be
// undone here.
class CharactersViewTest : public StoreTest
{
protected:
    void TearDown() override
    {
        // The order matters: the view was built on *m_store, so it goes before the base class
        // tears down, and before the theme changes under it.
        view_.reset();
        ThemeContext::shared().setTheme(Theme::light());
        SystemAppearance::shared().setDarkForTesting(std::nullopt);
        StoreTest::TearDown();
    }

    // The example novel, open on the cast page.
    Store &startOnExample()
    {
        // first() needs a library that already holds a project, so start() has to come before it.
        Store &store = start();
        store.open(store.library().projects.first(), AppView::chars);
        return store;
    }

    // The default width lies above the 760 at which list and dossier stand side by side; pass a
    // smaller one to get them stacked. Calling it again replaces the page, which leaves references
    // and widget pointers from the earlier call dangling.
    CharactersView &show(QSize size = {1180, 1000})
    {
        view_ = std::make_unique<CharactersView>(*m_store);
        view_->resize(size);
        view_->show();
        settle();
        return *view_;
    }

    // Needs an open project, since the pointer is not checked. It returns a reference to the
    // store's own project, so calling it again after an edit reads the new values.
    const Project &project() const { return *m_store->currentProject(); }
    // The first match wins. A name that is not in the cast gives an empty string and no failure of
    // its own, so a misspelt name shows only in a later check.
    QString idOf(const QString &name) const
    {
        for (const StoryCharacter &c : project().characters) {
            if (c.name == name)
                return c.id;
        }
        return {};
    }
    // Lists the labels in the order of the cards, so a whole box can be compared in one go, for
    // example with {"BOSS OF"}.
    static QStringList kinds(RelationshipsBox *box)
    {
        QStringList out;
        for (RelationCard *card : box->cards())
            out.append(card->kindText());
        return out;
    }

    std::unique_ptr<CharactersView> view_;
};

TEST_F(CharactersViewTest, SideColumnStandsSideBySideFrom760)
{
    // The second height depends on the width it is asked for, so the expected numbers also prove
    // which width the layout passed in.
    const auto h1 = [](qreal) { return 100.0; };
    const auto h2 = [](qreal w) { return w < 600 ? 400.0 : 300.0; };
    // At exactly 760 the columns stand side by side: the second gets 760 - 250 - 24 = 486, which
    // is below 600, so it is 400 high. The first keeps its own 100 and is not stretched to match.
    const auto wide = ScrSideColumn::geometry(760, 250, 760, 24, h1, h2);
    EXPECT_EQ(wide.first, QRectF(0, 0, 250, 100));
    EXPECT_EQ(wide.second, QRectF(274, 0, 486, 400));
    EXPECT_EQ(wide.size, QSizeF(760, 400));
    // One unit less and they stack, each at the full 759. The second starts at 100 + 24 = 124, is
    // 300 high at that width, and the total comes to 424.
    const auto narrow = ScrSideColumn::geometry(759, 250, 760, 24, h1, h2);
    EXPECT_EQ(narrow.first, QRectF(0, 0, 759, 100));
    EXPECT_EQ(narrow.second, QRectF(0, 124, 759, 300));
    EXPECT_EQ(narrow.size, QSizeF(759, 424));
}

TEST_F(CharactersViewTest, ANovelWithoutCharactersOffersToCreateOne)
{
    Store &store = startOnSample(1000, "chars");
    CharactersView &view = show();
    EXPECT_TRUE(view.emptyProfiles()->isVisible());
    // With nobody in the cast there is no dossier at all, not an empty one, so callers must test
    // the pointer.
    EXPECT_FALSE(view.dossier());
    EXPECT_TRUE(view.castList()->rows().isEmpty());
    CastActions::showTab(store, "map");
    settle();
    EXPECT_TRUE(view.emptyMap()->isVisible());
    EXPECT_FALSE(view.map()->isVisible());
    EXPECT_FALSE(view.profilesPane()->isVisible());

    // Adding from the map goes back to the profiles, the new name field focused.
    view.newButton()->click();
    settle();
    EXPECT_TRUE(view.profilesPane()->isVisible());
    ASSERT_TRUE(view.dossier());
    ASSERT_EQ(view.castList()->rows().size(), 1);
    EXPECT_EQ(view.castList()->rows()[0]->nameText(), "Unnamed");
    // The focus may arrive later than settle() waits for, hence up to two seconds more. The result
    // of the wait can be ignored because the next line checks the same condition.
    QTest::qWaitFor([&] { return view.dossier()->nameField()->hasFocus(); }, 2000);
    EXPECT_TRUE(view.dossier()->nameField()->hasFocus());
}

TEST_F(CharactersViewTest, TheFirstCharacterIsSelectedUntilAnotherIsClicked)
{
    Store &store = startOnExample();
    CharactersView &view = show();
    // The setting stays empty although the first person is shown: the first is a fallback, not a
    // stored choice. Only the click further down writes an id.
    EXPECT_FALSE(store.settings().ui.cid);
    ASSERT_TRUE(view.dossier());
    EXPECT_EQ(view.dossier()->characterId(), project().characters[0].id);
    EXPECT_EQ(view.castList()->selectedRow(), view.castList()->rows()[0]);

    view.castList()->rows()[2]->click();
    settle();
    EXPECT_EQ(store.settings().ui.cid, project().characters[2].id);
    EXPECT_EQ(view.dossier()->characterId(), project().characters[2].id);
}

TEST_F(CharactersViewTest, TheDossierWritesEachKeystrokeAndKeepsAForeignRole)
{
    Store &store = startOnExample();
    // The role is set before the page is built, so the picker meets a value outside its standard
    // list from the start.
    store.edit([](Project &p) { p.characters[0].role = "Narrator"; });
    CharactersView &view = show();
    CharacterDossier *dossier = view.dossier();
    ASSERT_TRUE(dossier);
    EXPECT_EQ(dossier->gridCells().size(), 8);
    EXPECT_EQ(dossier->longCells().size(), 4);
    EXPECT_EQ(static_cast<ScrField *>(dossier->longCells()[0])->caption()->text(), "Arc: who are they by the end?");
    // Nine standard roles plus the foreign one, which is appended last. Without that extra entry
    // the picker could not show the role the character has.
    EXPECT_EQ(dossier->rolePicker()->options().size(), 10);
    EXPECT_EQ(dossier->rolePicker()->options().last().second, "Narrator");

    dossier->nameField()->setFocus();
    dossier->nameField()->selectAll();
    // The blanks on both sides show that the name is stored as typed, without trimming. The old
    // name is selected first, so the typing replaces it.
    QTest::keyClicks(dossier->nameField(), " Mara ");
    settle();
    EXPECT_EQ(project().characters[0].name, " Mara ");
    EXPECT_EQ(view.dossier(), dossier); // updated in place
    EXPECT_TRUE(dossier->nameField()->hasFocus());
    EXPECT_EQ(view.castList()->rows()[0]->nameText(), " Mara ");

    auto *fear = qobject_cast<QPlainTextEdit *>(dossier->field("fear")->editor());
    ASSERT_TRUE(fear);
    fear->setFocus();
    fear->selectAll();
    QTest::keyClick(fear, Qt::Key_Backspace);
    // The fallback "absent" tells a field stored as empty from a key that is missing: clearing the
    // text keeps the key with an empty value. There is no settle() before this, so the write has
    // to happen during the key press itself.
    EXPECT_EQ(project().characters[0].info.value("fear", "absent"), "");

    dossier->rolePicker()->setOptions(dossier->rolePicker()->options());
    // Mentor is one of the standard roles, so the extra entry is no longer needed and the list
    // shrinks from ten to nine.
    store.edit([](Project &p) { p.characters[0].role = "Mentor"; });
    settle();
    EXPECT_EQ(dossier->rolePicker()->options().size(), 9);
}

TEST_F(CharactersViewTest, PointOfViewScenesAreListedInManuscriptOrder)
{
    startOnExample();
    CharactersView &view = show();
    CharacterDossier *dossier = view.dossier();
    // The expected scenes come from the dossier's own povScenes(), so this test shows that the
    // chips mirror that list, not how the list is worked out.
    const QList<Scene> scenes = CharacterDossier::povScenes(project(), project().characters[0].id);
    ASSERT_EQ(dossier->povChips().size(), scenes.size());
    // Two empty lists would pass the size check above, and the lines below read the first entry.
    ASSERT_FALSE(scenes.isEmpty());
    EXPECT_EQ(dossier->povChips()[0]->accessibleName(), scenes[0].title);
    dossier->povChips()[0]->click();
    EXPECT_EQ(m_store->view(), AppView::write);
    EXPECT_EQ(m_store->settings().ui.sid, scenes[0].id);
}

TEST_F(CharactersViewTest, DeletingTakesTwoClicksAndFallsBackToTheFirst)
{
    Store &store = startOnExample();
    const QString ida = idOf("Ida Holt");
    // Selected before the page is built, so the dossier opens on a person who is not the fallback.
    CastActions::select(store, ida);
    CharactersView &view = show();
    ScrArmedButton *remove = view.dossier()->deleteButton();
    // The first click only arms the button, and the cast still counts three. The second click, on
    // the same button, deletes.
    remove->click();
    EXPECT_TRUE(remove->isArmed());
    EXPECT_EQ(project().characters.size(), 3);
    remove->click();
    settle();
    EXPECT_EQ(project().characters.size(), 2);
    // Deleting clears the stored selection instead of moving it to a neighbour; the page then
    // falls back to the first person, as it does for a novel just opened.
    EXPECT_FALSE(store.settings().ui.cid);
    ASSERT_TRUE(view.dossier());
    EXPECT_EQ(view.dossier()->characterId(), project().characters[0].id);
    // Scenes refer to people by id, so a deletion also has to clear the point of view of scenes
    // told by that person, or they would point at nobody.
    for (const Scene &scene : project().allScenes())
        EXPECT_NE(scene.povId, ida);
}

TEST_F(CharactersViewTest, RelationsReadFromEachSideInTheirGroupColour)
{
    Store &store = startOnExample();
    // The example's own relations are removed so that the one added below is surely at index 0 and
    // the only card.
    store.edit([](Project &p) { p.relations.clear(); });
    const QString maren = idOf("Maren Holt");
    const QString tobias = idOf("Tobias Fenn");
    CharactersView &view = show();
    RelationshipsBox *box = view.dossier()->relationships();
    EXPECT_TRUE(box->emptyText()->isVisible());
    EXPECT_EQ(box->subjectText()->text(), "Maren Holt is");
    box->typeMenu()->setType("boss");
    EXPECT_EQ(box->typeMenu()->faceText(), "boss of");
    box->whoPicker()->setOptions(box->whoPicker()->options());
    box->add();
    settle();
    EXPECT_EQ(toast(), "Relationship added");
    ASSERT_EQ(project().relations.size(), 1);
    EXPECT_EQ(project().relations[0].b, project().characters[1].id); // the first other person
    EXPECT_EQ(kinds(box), QStringList{"BOSS OF"});
    EXPECT_TRUE(near(box->cards()[0]->groupColor(), ThemeContext::current().info));

    // One record holds both ends and a single type. Seen from a it reads "boss of", seen from b
    // "works for", so the wording depends on whose dossier is open and nothing is stored twice.
    CastActions::select(store, project().relations[0].b);
    settle();
    // Fetched again after each change of person, because the dossier and its box may have been
    // replaced.
    box = view.dossier()->relationships();
    EXPECT_EQ(kinds(box), QStringList{"WORKS FOR"});

    // An unknown type reads as a plain connection and keeps its key.
    store.edit([&](Project &p) {
        Relation odd;
        odd.a = maren;
        odd.b = tobias;
        odd.type = "nemesis";
        p.relations.append(odd);
    });
    CastActions::select(store, maren);
    settle();
    box = view.dossier()->relationships();
    EXPECT_TRUE(kinds(box).contains("CONNECTED TO"));
    EXPECT_EQ(project().relations.last().type, "nemesis");
    // The key is also checked in its serialised form, since the label on the card no longer tells
    // which type was stored.
    EXPECT_TRUE(project().relations.last().toJSON().toJson().contains(R"("type":"nemesis")"));

    // The name opens the other profile; "See the map" the map.
    box->cards()[0]->nameButton()->click();
    settle();
    // Card 0 belongs to relations[0]; seen from Maren, its other end is b.
    EXPECT_EQ(store.settings().ui.cid, project().relations[0].b);
    view.dossier()->relationships()->mapButton()->click();
    settle();
    EXPECT_EQ(store.settings().ui.charTab, "map");
    EXPECT_TRUE(view.map()->isVisible());
}

TEST_F(CharactersViewTest, TypingANoteKeepsTheCardAndItsCaret)
{
    startOnExample();
    CharactersView &view = show();
    RelationshipsBox *box = view.dossier()->relationships();
    ASSERT_FALSE(box->cards().isEmpty());
    RelationCard *card = box->cards()[0];
    QLineEdit *note = card->noteField();
    note->setFocus();
    // Puts the caret at the end with nothing selected, so the typed text is appended to the note
    // and does not replace it.
    note->end(false);
    QTest::keyClicks(note, " Still.");
    settle();
    // Each key edits the store, which notifies the page in turn. The same pointer proves that the
    // card survived this; a rebuilt card would lose the focus and the caret in the middle of a
    // word.
    EXPECT_EQ(box->cards()[0], card);
    EXPECT_TRUE(note->hasFocus());
    EXPECT_TRUE(project().relations[0].note.endsWith(" Still."));
}

TEST_F(CharactersViewTest, DropsThatAreNoPictureAreExplained)
{
    startOnExample();
    CharactersView &view = show();
    PortraitView *portrait = view.dossier()->portrait();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("scan.pdf");
    const QString fakeJpeg = dir.filePath("notes.jpg");
    // An empty file is enough, because a PDF is turned away as not being an image. The JPEG below
    // gets past that test and fails only when it is read, which is why its message differs.
    QFile(pdf).open(QIODevice::WriteOnly);
    {
        QFile f(fakeJpeg);
        f.open(QIODevice::WriteOnly);
        f.write("just some words");
    }
    // Only a regular file of at most 100 MB is read: a FIFO would hang the
    // window, a device would be read until the memory runs out.
    const OddFiles odd(dir.path(), ".jpg", 100'000'001);
    // Without these files the cases below would drop paths that lead nowhere. MB is decimal here:
    // the 100,000,001 bytes must be refused, although a limit of 104,857,600 would let them
    // through.
    ASSERT_TRUE(odd.made);
    // The messages fall into two groups: things that do not count as an image at all, and files
    // that look like one but cannot be read. A web address belongs to the first group even when it
    // ends in .jpg.
    const struct {
        QUrl url;
        const char *toast;
    } cases[] = {
        {QUrl::fromLocalFile(pdf), "That file isn't an image. Try a JPG, PNG or HEIC exported as JPG."},
        {QUrl::fromLocalFile(fakeJpeg), "Couldn't read that image. Try a different file."},
        {QUrl::fromLocalFile(odd.fifo), "Couldn't read that image: fifo.jpg is not a regular file."},
        {QUrl::fromLocalFile(odd.device), "Couldn't read that image: zero.jpg is not a regular file."},
        {QUrl::fromLocalFile(odd.huge), "Couldn't read that image: huge.jpg is larger than 100 MB."},
        {QUrl("https://example.com/face.jpg"), "That file isn't an image. Try a JPG, PNG or HEIC exported as JPG."},
    };
    for (const auto &c : cases) {
        QMimeData data;
        data.setUrls({c.url});
        // The drop handler is called directly with the data, so no drag has to be simulated.
        portrait->handleDrop(&data);
        EXPECT_EQ(toast(), c.toast) << c.url.toString().toStdString();
    }
    // Checked once after the loop: none of the refused drops may leave a photo behind.
    EXPECT_FALSE(project().characters[0].photo);

    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QMimeData image;
    // This drop carries the pixels themselves and no URL, so it takes a different way in from the
    // files above.
    image.setImageData(picture);
    portrait->handleDrop(&image);
    settle();
    EXPECT_EQ(toast(), "Photo added to Maren Holt");
    EXPECT_TRUE(project().characters[0].photo);
    EXPECT_EQ(portrait->photoButton()->text(), "Change");
    EXPECT_TRUE(portrait->removeButton()->isVisible());
    portrait->removeButton()->click();
    settle();
    EXPECT_FALSE(project().characters[0].photo);
    EXPECT_EQ(portrait->photoButton()->text(), "Add photo");
}

TEST_F(CharactersViewTest, ProfilesStackBelow760)
{
    startOnExample();
    CharactersView &view = show({700, 1000});
    EXPECT_EQ(view.castList()->x(), view.dossier()->x());
    EXPECT_GT(view.dossier()->y(), view.castList()->geometry().bottom());
    // The pair has its height at its real width, so the dossier is whole
    // and the page scrolls to its end.
    QWidget *pane = view.profilesPane();
    EXPECT_EQ(pane->height(), pane->heightForWidth(pane->width()));
    EXPECT_GE(view.dossier()->height(), view.dossier()->heightForWidth(view.dossier()->width()));
    QWidget *body = view.widget();
    // The dossier's lower edge is translated into the coordinates of the scrolled body. If it lay
    // below the body's height, no amount of scrolling would reach it.
    EXPECT_LE(view.dossier()->mapTo(body, QPoint(0, view.dossier()->height())).y(), body->height());
}

// The painted people reach screen readers as buttons and the keyboard as
// stops of their own; pressing one does what a click does.
TEST_F(CharactersViewTest, MapPeopleAreButtonsForScreenReadersAndTheKeyboard)
{
    Store &store = startOnExample();
    CastActions::showTab(store, "map");
    CharactersView &view = show();
    RelationshipCanvas *canvas = view.map()->canvas();
    ASSERT_TRUE(canvas->isVisible());
    // This is a copy, so it keeps its length when a newcomer is added near the end of the test and
    // can serve as the earlier state.
    const QList<StoryCharacter> cast = project().characters;
    ASSERT_GE(cast.size(), 3);

    QAccessibleInterface *map = QAccessible::queryAccessibleInterface(canvas);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->role(), QAccessible::Grouping);
    EXPECT_EQ(map->text(QAccessible::Name), QStringLiteral("Relationship map"));
    ASSERT_EQ(map->childCount(), cast.size());
    for (int i = 0; i < cast.size(); ++i) {
        QAccessibleInterface *node = map->child(i);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), QAccessible::Button);
        EXPECT_EQ(node->parent(), map);
        EXPECT_EQ(map->indexOfChild(node), i);
        EXPECT_EQ(node->text(QAccessible::Name), cast[i].name + QStringLiteral(", ") + cast[i].role);
        // Accessible rectangles are in screen coordinates. The canvas needs the point mapped back
        // to its own, while childAt() takes it as it is.
        const QPoint centre = node->rect().center();
        EXPECT_EQ(canvas->nodeAt(canvas->mapFromGlobal(centre)), cast[i].id);
        EXPECT_EQ(map->childAt(centre.x(), centre.y()), node);
    }
    EXPECT_EQ(map->child(1), map->child(1)); // made once, kept

    // Pressing a person opens the profile, without stamping the novel.
    const qint64 updated = project().updated;
    map->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(store.settings().ui.cid, cast[1].id);
    EXPECT_EQ(store.settings().ui.charTab, QStringLiteral("profiles"));
    EXPECT_EQ(project().updated, updated);

    // Tab enters on the first person and walks them, Shift+Tab walks back;
    // the focused person is the screen reader's focus too.
    CastActions::showTab(store, "map");
    settle();
    // A widget only has the keyboard focus while its window is active, so the focus checks below
    // depend on this wait.
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    // The reason for the focus decides where the keyboard starts: coming in by Tab means the first
    // person, by Backtab the last.
    canvas->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(canvas->hasFocus());
    EXPECT_EQ(canvas->currentNode(), cast[0].id);
    QTest::keyClick(canvas, Qt::Key_Tab);
    EXPECT_EQ(canvas->currentNode(), cast[1].id);
    EXPECT_TRUE(map->child(1)->state().focused);
    EXPECT_FALSE(map->child(0)->state().focused);
    EXPECT_EQ(map->focusChild(), map->child(1));
    // The keyboard's person wears a ring in the accent around the disc.
    const QImage drawn = canvas->grab().toImage();
    // Positions are stored in the map's logical units; multiplying by the canvas scale gives the
    // pixel in the grabbed picture.
    const QPointF centre = RelationshipMapModel::positions(project()).value(cast[1].id) * canvas->scale();
    // The 41 units scale with the map, while the last 2 pixels do not. At scale 1 the probes below
    // therefore look 43 and 42 pixels to the right of the centre.
    const qreal ring = (38 + 3) * canvas->scale() + 2;
    const QColor accent = ThemeContext::current().accent;
    // Adds up the differences of the three channels and accepts less than 60 in total, which
    // leaves room for the smoothed edge of the ring.
    const auto near = [&](QPointF at) {
        const QColor c = drawn.pixelColor(at.toPoint());
        return std::abs(c.red() - accent.red()) + std::abs(c.green() - accent.green())
                   + std::abs(c.blue() - accent.blue()) < 60;
    };
    EXPECT_TRUE(near(centre + QPointF(ring, 0)) || near(centre + QPointF(ring - 1, 0)));
    const QPointF otherCentre = RelationshipMapModel::positions(project()).value(cast[0].id) * canvas->scale();
    EXPECT_FALSE(near(otherCentre + QPointF(ring, 0)));
    // The right arrow steps on just as Tab does, from the second person to the third. Shift+Tab
    // goes back to the second, and Return opens that profile the way pressing the button did.
    QTest::keyClick(canvas, Qt::Key_Right);
    EXPECT_EQ(canvas->currentNode(), cast[2].id);
    QTest::keyClick(canvas, Qt::Key_Backtab);
    EXPECT_EQ(canvas->currentNode(), cast[1].id);
    QTest::keyClick(canvas, Qt::Key_Return);
    EXPECT_EQ(store.settings().ui.cid, cast[1].id);
    EXPECT_EQ(store.settings().ui.charTab, QStringLiteral("profiles"));
    settle();
    EXPECT_EQ(QApplication::focusWidget(), view.castList()->selectedRow())
        << "the keyboard lands on the person opened, not on the first row";

    // Past the last person Tab leaves the map; Shift+Tab comes in on the last.
    CastActions::showTab(store, "map");
    settle();
    canvas->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(canvas->currentNode(), cast.last().id);
    // On the last person the canvas lets Tab go on to the next widget; holding on to it would trap
    // keyboard users inside the map.
    QTest::keyClick(canvas, Qt::Key_Tab);
    EXPECT_FALSE(canvas->hasFocus());

    // Someone new is a button of the map at once.
    store.edit([](Project &p) {
        StoryCharacter extra;
        extra.id = QStringLiteral("newcomer");
        extra.name = QStringLiteral("Newcomer");
        p.characters.append(extra);
    });
    settle();
    EXPECT_EQ(map->childCount(), cast.size() + 1);
    // The newcomer was given no role, so "Supporting" is the default. The interface queried at the
    // start is still in use, so its children have to follow the cast.
    EXPECT_EQ(map->child(int(cast.size()))->text(QAccessible::Name), QStringLiteral("Newcomer, Supporting"));
}

TEST_F(CharactersViewTest, MapAvatarsSitOnTheirNodesWithTheRingWhole)
{
    Store &store = startOnExample();
    // The first person in the corner a drag can reach, the keyboard on them.
    store.edit([](Project &p) { p.mapPos.insert(p.characters.first().id, MapPoint{50, 50}); });
    CastActions::showTab(store, "map");
    const QColor accent = ThemeContext::current().accent;
    const auto near = [](QColor c, QColor to, int within) {
        return std::abs(c.red() - to.red()) + std::abs(c.green() - to.green()) + std::abs(c.blue() - to.blue())
            < within;
    };
    for (const int width : {760, 1180}) { // the canvas narrower, then wider, than its logical 1000
        // Replaces the page of the previous pass, so every pointer taken from it has to stay
        // inside this loop.
        CharactersView &view = show(QSize(width, 900));
        RelationshipCanvas *canvas = view.map()->canvas();
        QApplication::setActiveWindow(&view);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        // Coming in by Tab puts the ring on the first person, the one moved to the corner above.
        canvas->setFocus(Qt::TabFocusReason);
        const QImage drawn = canvas->grab().toImage();
        const QRect inside = drawn.rect();
        const RelationshipMapModel::Positions positions = RelationshipMapModel::positions(project());
        // The corner person sits 50 units from both edges, so searching 50 scaled units outwards,
        // rounded up, covers the whole way to the edge of the map.
        const int reach = int(std::ceil(50 * canvas->scale()));
        for (const StoryCharacter &c : project().characters) {
            // The picture's edges, found from outside in on the lines through
            // the node's centre, lie evenly around that centre.
            const QPointF centre = positions.value(c.id) * canvas->scale();
            const QPoint at = centre.toPoint();
            const QColor fill = Avatar::colorFor(c);
            // Walks inwards until a pixel matches the avatar's colour. The bounds are tested
            // before the pixel is read, as the start may lie outside the picture. If nothing
            // matches it stops at the centre, and the width check below then fails.
            const auto edge = [&](QPoint from, QPoint step) {
                while (from != at && !(inside.contains(from) && near(drawn.pixelColor(from), fill, 30)))
                    from += step;
                return from;
            };
            const QPoint left = edge(at - QPoint(reach, 0), QPoint(1, 0));
            const QPoint right = edge(at + QPoint(reach, 0), QPoint(-1, 0));
            const QPoint top = edge(at - QPoint(0, reach), QPoint(0, 1));
            const QPoint bottom = edge(at + QPoint(0, reach), QPoint(0, -1));
            // A pixel covers a whole unit, hence the + 1: a disc from pixel 10 to pixel 19 has its
            // middle at (10 + 19 + 1) / 2 = 15, not at 14.5.
            const QPointF found((left.x() + right.x() + 1) / 2.0, (top.y() + bottom.y() + 1) / 2.0);
            EXPECT_NEAR(found.x(), centre.x(), 1.5) << c.name.toStdString() << " at width " << width;
            EXPECT_NEAR(found.y(), centre.y(), 1.5) << c.name.toStdString() << " at width " << width;
            EXPECT_NEAR(right.x() - left.x(), 68 * canvas->scale(), 5) << c.name.toStdString();
        }
        // The keyboard's ring goes whole round the person in the corner: the
        // accent on all four sides, as far from the centre each way, inside the map.
        const QPoint corner = (positions.value(project().characters.first().id) * canvas->scale()).toPoint();
        // Returns the distance of the outermost pixel in the accent colour along one direction, or
        // -1 if there is none. Because the last match counts, accent pixels nearer the centre do
        // not matter.
        const auto ringAt = [&](QPoint step) {
            int last = -1;
            for (int d = 0; d < reach && inside.contains(corner + d * step); ++d)
                if (near(drawn.pixelColor(corner + d * step), accent, 60))
                    last = d;
            return last;
        };
        const int east = ringAt(QPoint(1, 0));
        // Without a ring all four directions would give -1 and agree with each other, so one of
        // them has to be shown to exist first.
        ASSERT_GT(east, 0) << "at width " << width;
        for (const QPoint step : {QPoint(-1, 0), QPoint(0, -1), QPoint(0, 1)})
            EXPECT_NEAR(ringAt(step), east, 2) << step.x() << "," << step.y() << " at width " << width;
    }
}

TEST_F(CharactersViewTest, CastScreenshots)
{
    Store &store = startOnExample();
    for (const LookCase &look : bothLooks) {
        SystemAppearance::shared().setDarkForTesting(false);
        ThemeContext::shared().setLook(look.look);
        // The store is shared by both looks and the previous pass may have left another tab open,
        // so the tab is set anew.
        CastActions::showTab(store, "profiles");
        auto *frame = backdrop();
        auto *layout = new QVBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        // Belongs to the frame and not to view_, so deleting the frame at the end of the pass
        // removes it together with the layout.
        auto *view = new CharactersView(store, frame);
        layout->addWidget(view);
        frame->resize(1180, 1500);
        frame->show();
        settle();
        saveScreenshot(frame, QStringLiteral("cast_profiles_") + look.name);
        CastActions::showTab(store, "map");
        frame->resize(1180, 900);
        settle();
        ASSERT_TRUE(view->map()->isVisible());
        saveScreenshot(frame, QStringLiteral("relationship_map_") + look.name);
        // As a 1024 by 700 window leaves it beside the sidebar: the map
        // narrower than its logical canvas, the profile stacked under the list.
        frame->resize(780, 640);
        settle();
        saveScreenshot(frame, QStringLiteral("relationship_map_small_") + look.name);
        CastActions::showTab(store, "profiles");
        settle();
        saveScreenshot(frame, QStringLiteral("cast_profiles_small_") + look.name);
        delete frame;
    }
}

} // namespace
