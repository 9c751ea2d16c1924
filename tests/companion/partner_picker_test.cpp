/*
 * Clicks and types in the controls that change the human companion and reads the result back from
 * the store. Each test first starts a store with a human called Ada and then builds the widgets on
 * that same store, so a click travels through the widget into the settings and from there back to
 * what is shown. The last test puts the controls inside the celebration sheet, where the title has
 * to follow the store while the sheet is open.
 */
#include "companion/baby_name_field.h"
#include "companion/celebration_sheet.h"
#include "companion/companion.h"
#include "companion/partner_picker.h"
#include "companion/pet_chip.h"
#include "companion/pet_writes.h"
#include "rewards_fixture.h"
#include "theme/graphemes.h"
#include "theme/wrapped_text.h"

#include <QLineEdit>
#include <QTest>

namespace ink::test {
namespace {

// Holds the start with a human and the helpers for finding chips, which are looked up by their
// text.
class PartnerPickerTest : public RewardsTest
{
protected:
    Store &startWithHuman(const std::optional<Person> &partner = std::nullopt)
    {
        return startWith([partner](Settings &s) {
            s.pet.kind = QStringLiteral("human");
            HumanState h;
            h.me.name = QStringLiteral("Ada");
            h.me.sex = QStringLiteral("girl");
            h.partner = partner;
            s.pet.human = h;
        });
    }

    // Joins the texts of all lit chips. Comparing the result with one label therefore also shows
    // that no second chip is lit.
    static QString lit(const QWidget &widget)
    {
        QString on;
        for (PetChip *chip : widget.findChildren<PetChip *>())
            on += chip->isOn() ? chip->text() : QString();
        return on;
    }

    // The text has to match the label exactly; the callers click the result at once, and an
    // unknown label gives null.
    static PetChip *chip(const QWidget &widget, const QString &text)
    {
        for (PetChip *chip : widget.findChildren<PetChip *>()) {
            if (chip->text() == text)
                return chip;
        }
        return nullptr;
    }

    // Plain event processing leaves out objects waiting in deleteLater, so their deletion is sent
    // separately. Otherwise replaced widgets could still be found as children.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(PartnerPickerTest, LightsThePartnerSexAndReplacesAPartnerOfAnotherSex)
{
    Person partner;
    partner.sex = QStringLiteral("boy");
    partner.name = QStringLiteral("Ben");
    Store &store = startWithHuman();
    PartnerPicker picker(store);
    EXPECT_EQ(lit(picker), QStringLiteral("A man")); // the opposite of her own

    // The partner arrives after the picker was built, so the click has to work with the store's
    // present state. Ben is a boy, and choosing non-binary puts another person in his place.
    PetWrites::editHuman(store, [&partner](HumanState &h) { h.partner = partner; });
    chip(picker, QStringLiteral("Non-binary"))->click();
    EXPECT_EQ(store.settings().pet.human->partner->sex, QStringLiteral("nb"));
    EXPECT_EQ(lit(picker), QStringLiteral("Non-binary"));
}

TEST_F(PartnerPickerTest, BabyNameKeepsTwentyCharactersAndMarksEvenWithoutAHuman)
{
    Store &store = startWithHuman();
    BabyNameField field(store);
    EXPECT_EQ(field.edit()->text(), QStringLiteral("Ada"));
    // With the old name selected, typing replaces Ada instead of adding to it.
    field.edit()->selectAll();
    QTest::keyClicks(field.edit(), QString(25, QLatin1Char('b')));
    EXPECT_EQ(store.settings().pet.human->me.name, QString(20, QLatin1Char('b')));
    EXPECT_EQ(field.edit()->text(), QString(20, QLatin1Char('b')));

    // Each hand with its skin tone is one visible character but four QChars. The limit counts
    // visible characters: 22 hands are cut to 20, which is 80 QChars, and no hand loses its tone.
    QString toned;
    for (int i = 0; i < 22; ++i)
        toned += QString::fromUtf8("\U0001F44B\U0001F3FD");
    BabyNameField::write(store, toned);
    EXPECT_EQ(graphemes(store.settings().pet.human->me.name).size(), 20);
    BabyNameField::write(store, QString());
    EXPECT_EQ(store.settings().pet.human->me.name, QString());

    Settings without = store.settings();
    without.pet.human.reset();
    store.setSettings(without);
    // After this save, writing a name without a human must leave the pet as it is and still mark
    // the store as changed.
    store.flush();
    BabyNameField::write(store, QStringLiteral("Cleo"));
    EXPECT_EQ(store.settings().pet, without.pet);
    EXPECT_TRUE(store.isDirty());
}

TEST_F(PartnerPickerTest, SheetOfAMeetingNamesTheChosenPartnerAtOnce)
{
    Person partner;
    partner.sex = QStringLiteral("boy");
    partner.name = QStringLiteral("Ben");
    Store &store = startWithHuman(partner);
    Celebration meeting;
    meeting.kind = QStringLiteral("human");
    meeting.stage = 5;
    // A meeting builds its title from the store, so this text must not appear; the baby's sheet
    // below does show its stored title.
    meeting.title = QStringLiteral("stored title");
    CelebrationSheet sheet(meeting, &store);
    sheet.resize(480, 600);
    sheet.show();
    settle();
    auto *title = sheet.findChild<WrappedText *>(QStringLiteral("celebrationTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), QStringLiteral("Ada met someone special: Ben!"));
    PartnerPicker *picker = sheet.findChild<PartnerPicker *>();
    ASSERT_TRUE(picker && picker->isVisibleTo(&sheet));
    chip(*picker, QStringLiteral("A woman"))->click();
    settle();
    const QString newPartner = store.settings().pet.human->partner->name;
    // The name is read from the store because the new partner's name is not known beforehand.
    EXPECT_EQ(title->text(), QStringLiteral("Ada met someone special: ") + newPartner + QStringLiteral("!"));
    EXPECT_EQ(sheet.findChild<BabyNameField *>(), nullptr);

    // Only the meeting at stage 5 offers the choice of partner; the next stage has no picker.
    Celebration later = meeting;
    later.stage = 6;
    CelebrationSheet married(later, &store);
    EXPECT_FALSE(married.findChild<PartnerPicker *>());

    Celebration baby;
    baby.kind = QStringLiteral("baby");
    baby.title = QStringLiteral("A baby!");
    CelebrationSheet born(baby, &store);
    EXPECT_TRUE(born.findChild<BabyNameField *>());
    EXPECT_EQ(born.findChild<WrappedText *>(QStringLiteral("celebrationTitle"))->text(), QStringLiteral("A baby!"));
}

} // namespace
} // namespace ink::test
