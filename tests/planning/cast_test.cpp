/*
 * Covers the cast of a novel in three parts: the actions that change characters and relations in
 * the store, the portrait photos with the limits on what is decoded, and the geometry of the
 * relationship map. The action tests open the sample novel, act through CastActions and read the
 * project, settings or toast back from the store. The map tests mostly work on plain project
 * values; a drag collects places while it moves and writes to the store only when it ends.
 */
#include <QBuffer>
#include <QImageWriter>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <gtest/gtest.h>

#include "model/library.h"
#include "planning/cast_actions.h"
#include "publish/zip.h"
#include "planning/portrait_photo.h"
#include "planning/relationship_map_model.h"
#include "store/store_fixture.h"
#include "theme/image_data.h"

using namespace ink;
using namespace ink::test;

namespace {

namespace Model = RelationshipMapModel;

class CastTest : public StoreTest
{
protected:
    const Project &project() const { return *m_store->currentProject(); }
    const UIState &ui() const { return m_store->settings().ui; }

    // Adds named characters to the current novel; their ids.
    QStringList addPeople(const QStringList &names)
    {
        QStringList ids;
        for (const QString &name : names) {
            // The result is used unchecked, so a novel must be open: tests call startOnSample()
            // first. The last person added ends up selected.
            const QString id = *CastActions::addCharacter(*m_store);
            CastActions::editCharacter(*m_store, id, [&name](StoryCharacter &c) { c.name = name; });
            ids.append(id);
        }
        return ids;
    }
};

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage solid(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    return image;
}

QSize storedSize(const QString &photo)
{
    const std::optional<QImage> image = imageFromDataURL(photo);
    // An unreadable photo gives an invalid size, so the comparison in the test fails instead of an
    // empty optional being used.
    return image ? image->size() : QSize();
}

void appendChunk(QByteArray &png, const QByteArray &type, const QByteArray &data)
{
    char word[4];
    // A PNG chunk is the length, the type, the data and a checksum. The length counts the data
    // alone, while the checksum covers type and data together; both numbers are big-endian.
    qToBigEndian(quint32(data.size()), word);
    png.append(word, 4);
    const QByteArray body = type + data;
    png.append(body);
    qToBigEndian(quint32(Zip::crc32(body)), word);
    png.append(word, 4);
}

// A PNG that claims a size and holds no pixels.
QByteArray pngHeaderClaiming(quint32 width, quint32 height)
{
    char size[8];
    qToBigEndian(width, size);
    qToBigEndian(height, size + 4);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // The header chunk is complete and carries a right checksum, so its size can be read. The data
    // chunk after it is empty, which lets a test claim a huge picture in a few bytes.
    appendChunk(png, "IHDR", QByteArray(size, 8) + QByteArray("\x08\x02\x00\x00\x00", 5));
    appendChunk(png, "IDAT", QByteArray());
    appendChunk(png, "IEND", QByteArray());
    return png;
}

TEST_F(CastTest, NewCharactersAreProtagonistFirstThenSupportingAndSelected)
{
    startOnSample();
    const QStringList ids = addPeople({"", "", ""});
    ASSERT_EQ(project().characters.size(), 3);
    EXPECT_EQ(project().characters[0].role, "Protagonist");
    EXPECT_EQ(project().characters[1].role, "Supporting");
    EXPECT_EQ(project().characters[2].role, "Supporting");
    EXPECT_EQ(project().characters.last().id, ids.last());
    EXPECT_EQ(ui().cid, ids.last());
    EXPECT_EQ(ui().charTab, "profiles");

    // Empties the cast again: the next person added is the first once more and must get the
    // leading role, although others came before.
    for (const QString &id : ids)
        CastActions::deleteCharacter(*m_store, id);
    addPeople({""});
    EXPECT_EQ(project().characters.first().role, "Protagonist");
}

TEST_F(CastTest, DeleteClearsPointOfViewAndKeepsRelationsAndPlaces)
{
    startOnSample();
    const QStringList ids = addPeople({"Anna", "Ben"});
    // Anna is given the point of view in the first chapter's scenes, a place on the map and a
    // relation, so that her deletion can be checked against each of them.
    m_store->edit([&](Project &p) {
        for (Scene &scene : p.chapters[0].scenes)
            scene.povId = ids[0];
        p.mapPos.insert(ids[0], MapPoint{10, 20});
    });
    CastActions::addRelation(*m_store, ids[0], ids[1], "boss");
    CastActions::deleteCharacter(*m_store, ids[0]);
    ASSERT_EQ(project().characters.size(), 1);
    EXPECT_EQ(project().characters[0].name, "Ben");
    for (const Scene &scene : project().allScenes())
        EXPECT_FALSE(scene.povId);
    EXPECT_EQ(project().relations.size(), 1);
    EXPECT_TRUE(project().mapPos.contains(ids[0]));
    // Adding Ben last selected him, yet deleting Anna leaves nobody selected.
    EXPECT_FALSE(ui().cid);
}

TEST_F(CastTest, SelectionAndTabAreSavedWithoutStampingTheNovel)
{
    startOnSample();
    const QStringList ids = addPeople({"Anna", "Ben"});
    const qint64 stamped = project().updated;
    // Moves the clock on, so that a new stamp would differ from the old one. Without this the
    // comparison below could not fail.
    advance(5000);
    CastActions::select(*m_store, ids[0]);
    CastActions::showTab(*m_store, "map");
    EXPECT_EQ(ui().cid, ids[0]);
    EXPECT_EQ(ui().charTab, "map");
    EXPECT_EQ(project().updated, stamped);
    EXPECT_TRUE(m_store->isDirty());

    // An absent or unknown tab gives the profiles, and the match is by exact case. In the same way
    // an unknown id gives the first character, and only an empty cast gives none.
    EXPECT_EQ(CastActions::tabOf(std::nullopt), "profiles");
    EXPECT_EQ(CastActions::tabOf(QString("Map")), "profiles");
    EXPECT_EQ(CastActions::selected(project(), QString("gone"))->id, ids[0]);
    EXPECT_EQ(CastActions::selected(project(), ids[1])->id, ids[1]);
    EXPECT_FALSE(CastActions::selected(Project(), std::nullopt));
}

TEST_F(CastTest, RelationsAddTakeNotesAndGo)
{
    startOnSample();
    const QStringList ids = addPeople({"Anna", "Ben"});
    CastActions::addRelation(*m_store, ids[0], ids[1], "boss");
    // The same relation a second time is kept as one of its own. Removal goes by id, so its twin
    // must survive.
    CastActions::addRelation(*m_store, ids[0], ids[1], "boss");
    EXPECT_EQ(toast(), "Relationship added");
    ASSERT_EQ(project().relations.size(), 2);
    const QString first = project().relations[0].id;
    CastActions::setRelationNote(*m_store, first, "  since the merger ");
    // The note is stored as typed, with the spaces at both ends.
    EXPECT_EQ(project().relations[0].note, "  since the merger ");
    CastActions::removeRelation(*m_store, first);
    ASSERT_EQ(project().relations.size(), 1);
    EXPECT_EQ(project().relations[0].type, "boss");
}

TEST_F(CastTest, PhotosAreScaledDownToJpegDataURLs)
{
    // The longer side is brought down to 560 and the other follows: 4000 by 3000 becomes 560 by
    // 420. For 3000 by 1 the height would round to 0 and is held at 1. Smaller pictures are not
    // enlarged.
    const struct {
        QSize source;
        const char *format;
        QSize stored;
    } cases[] = {
        {{4000, 3000}, "PNG", {560, 420}},
        {{3000, 1}, "PNG", {560, 1}},
        {{400, 300}, "BMP", {400, 300}},
        {{1, 1}, "PNG", {1, 1}},
        {{3000, 4000}, "JPEG", {420, 560}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source.width());
        const std::optional<QString> photo = PortraitPhoto::fromBytes(encoded(solid(c.source), c.format));
        ASSERT_TRUE(photo);
        EXPECT_TRUE(photo->startsWith("data:image/jpeg;base64,"));
        EXPECT_EQ(storedSize(*photo), c.stored);
    }
}

TEST_F(CastTest, PicturesThatMustNotBeDecodedAreRefused)
{
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"/></svg>)";
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("this is only text, named .jpg"),
        svg,
        pngHeaderClaiming(20000, 20000), // 400 megapixels
    };
    EXPECT_EQ(imageSize(pngHeaderClaiming(20000, 5000)), QSize(20000, 5000)); // the header alone is read
    // The limit is 100 million pixels: 20000 times 5000 just meets it and is allowed, while one
    // more row, 20000 times 5001, is refused.
    EXPECT_FALSE(imageSize(pngHeaderClaiming(20000, 5001)));
    for (const QByteArray &bytes : cases) {
        EXPECT_FALSE(PortraitPhoto::fromBytes(bytes));
        EXPECT_FALSE(decodeImage(bytes));
    }
    // The data URL names its type openly as SVG and is refused just as the bare bytes are.
    EXPECT_FALSE(imageFromDataURL("data:image/svg+xml;base64," + svg.toBase64()));
}

// A progressive JPEG keeps every coefficient in memory while it decodes,
// whatever size it is decoded to: one whose header claims a huge picture
// (a small file of 10000 by 10000 pixels would take 600 MB) is refused
// before any of it is decoded; an ordinary one is decoded at the size kept.
TEST_F(CastTest, ProgressiveJpegsCostWhatTheyShow)
{
    const auto progressive = [](QSize size) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(true);
        writer.setSubType("444");
        EXPECT_TRUE(writer.write(solid(size)));
        return bytes;
    };
    QByteArray bomb = progressive({64, 64});
    // Finds the marker that opens a progressive frame. Two bytes of marker, two of length and one
    // of precision come before the height, hence the offsets 5 and 7. The 64 by 64 picture is
    // real; only the size it claims is changed.
    const qsizetype frame = bomb.indexOf("\xFF\xC2");
    ASSERT_GT(frame, 0);
    qToBigEndian(quint16(10000), bomb.data() + frame + 5); // height
    qToBigEndian(quint16(10000), bomb.data() + frame + 7); // width
    // 10000 by 10000 is exactly 100 million pixels, which the PNG in the test above was allowed,
    // so it is the progressive coding that gets this one refused.
    ASSERT_EQ(imageSize(bomb), std::nullopt);
    EXPECT_FALSE(PortraitPhoto::fromBytes(bomb));
    EXPECT_FALSE(decodeImage(bomb, 560));

    startOnSample();
    addPeople({"Ada"});
    CastActions::setPhoto(*m_store, project().characters[0], bomb);
    EXPECT_EQ(toast(), "Couldn't read that image. Try a different file.");
    EXPECT_FALSE(project().characters[0].photo);

    CastActions::setPhoto(*m_store, project().characters[0], progressive({3000, 2000}));
    ASSERT_TRUE(project().characters[0].photo);
    // 3000 by 2000 brought down to a width of 560 gives a height of 373.3, stored as 373.
    EXPECT_EQ(storedSize(*project().characters[0].photo), QSize(560, 373));
    EXPECT_EQ(decodeImage(progressive({3000, 2000}), 300)->size(), QSize(300, 200));
}

TEST_F(CastTest, SettingAPhotoSaysSoOrReportsAnUnreadablePicture)
{
    startOnSample();
    const QStringList ids = addPeople({""});
    CastActions::setPhoto(*m_store, project().characters[0], encoded(solid({20, 10}), "PNG"));
    EXPECT_EQ(toast(), "Photo added to character");
    ASSERT_TRUE(project().characters[0].photo);
    EXPECT_EQ(storedSize(*project().characters[0].photo), QSize(20, 10));

    // A copy, since the character itself may change. Neither bytes that cannot be read nor no
    // bytes at all may take away the photo already there.
    const QString before = *project().characters[0].photo;
    CastActions::setPhoto(*m_store, project().characters[0], QByteArray("not a picture"));
    EXPECT_EQ(toast(), "Couldn't read that image. Try a different file.");
    CastActions::setPhoto(*m_store, project().characters[0], std::nullopt);
    EXPECT_EQ(project().characters[0].photo, before);
}

TEST_F(CastTest, FileNamesAreJudgedByTheirExtension)
{
    // Only the name is looked at, in either case; the files need not exist.
    EXPECT_TRUE(PortraitPhoto::isImageFileName("/tmp/a.jpg"));
    EXPECT_TRUE(PortraitPhoto::isImageFileName("/tmp/a.PNG"));
    EXPECT_TRUE(PortraitPhoto::isImageFileName("/tmp/a.webp"));
    EXPECT_FALSE(PortraitPhoto::isImageFileName("/tmp/a.pdf"));
    EXPECT_FALSE(PortraitPhoto::isImageFileName("/tmp/a.txt"));
    EXPECT_FALSE(PortraitPhoto::isImageFileName("/tmp/noextension"));
}

TEST_F(CastTest, UnplacedPeopleStandOnTheEllipseAndSavedPlacesWin)
{
    Project p;
    for (int i = 0; i < 4; ++i)
        p.characters.append(StoryCharacter());
    Model::Positions at = Model::positions(p);
    // Four people stand a quarter turn apart, starting at the top and going clockwise, around
    // (500, 320) with radii of 260 across and 210 down: the first is at 320 - 210 = 110, the
    // second at 500 + 260 = 760.
    const QPointF expected[] = {{500, 110}, {760, 320}, {500, 530}, {240, 320}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(at[p.characters[i].id].x(), expected[i].x(), 1e-9);
        EXPECT_NEAR(at[p.characters[i].id].y(), expected[i].y(), 1e-9);
    }
    // A saved place is used as it stands, even outside the area a drag is held to. The places
    // passed as second argument, those of a drag under way, come in the same way before the
    // ellipse.
    p.mapPos.insert(p.characters[1].id, MapPoint{-40, 2000});
    at = Model::positions(p, {{p.characters[2].id, QPointF(1, 2)}});
    EXPECT_EQ(at[p.characters[1].id], QPointF(-40, 2000));
    EXPECT_EQ(at[p.characters[2].id], QPointF(1, 2));
}

TEST_F(CastTest, RelationsOfOnePairBendToAlternateSides)
{
    Project p;
    StoryCharacter a, b;
    a.id = "a";
    b.id = "b";
    p.characters = {a, b};
    p.mapPos.insert("a", MapPoint{100, 300});
    p.mapPos.insert("b", MapPoint{500, 300});
    const auto relation = [](const char *from, const char *to, const char *type) {
        Relation r;
        r.a = from;
        r.b = to;
        r.type = type;
        return r;
    };
    // Three relations join the same two people, one of them in the other direction and one of an
    // unknown type. The fourth leads to someone who is not in the cast and must give no edge.
    p.relations = {relation("a", "b", "parent"), relation("b", "a", "spouse"), relation("a", "b", "nonsense"),
                   relation("a", "gone", "friend")};
    const QList<Model::Edge> edges = Model::edges(p, Model::positions(p));
    ASSERT_EQ(edges.size(), 3);
    // d runs from a to b: (400, 0); the normal is (0, 1).
    EXPECT_EQ(edges[0].control, QPointF(300, 300));
    // This relation runs from b to a, yet its bend is measured from the same normal as the others.
    // With a normal of its own it would turn to the other side and lie on the third edge at 210.
    EXPECT_EQ(edges[1].control, QPointF(300, 390));
    EXPECT_EQ(edges[2].control, QPointF(300, 210));
    EXPECT_EQ(edges[0].labelCenter, QPointF(300, 300));
    // t 0.34 from b's end (b is this relation's a): 0.66²·500 + 2·0.34·0.66·300 + 0.34²·100
    EXPECT_NEAR(edges[1].labelCenter.x(), 0.66 * 0.66 * 500 + 2 * 0.34 * 0.66 * 300 + 0.34 * 0.34 * 100, 1e-9);
    // Here t is 0.66 from a's end, which is the same x as for the second edge: 11.56 + 134.64 +
    // 217.8 = 364. The labels still stay apart, as the two curves bend to opposite sides.
    EXPECT_NEAR(edges[2].labelCenter.x(), 0.34 * 0.34 * 100 + 2 * 0.34 * 0.66 * 300 + 0.66 * 0.66 * 500, 1e-9);

    EXPECT_EQ(edges[0].label, "Parent of");
    ASSERT_TRUE(edges[0].arrowhead);
    EXPECT_EQ(edges[0].arrowhead->at(0), QPointF(450, 300)); // 50 short of b, outside its disc
    EXPECT_EQ(edges[1].label, "Married");
    EXPECT_FALSE(edges[1].arrowhead);
    EXPECT_EQ(edges[2].label, "Connected");
    EXPECT_EQ(edges[2].group, "other");
    // The pill's width goes by the length of its label: "Connected" has 9 letters, so 7.2 times 9
    // plus 16 makes 80.8.
    EXPECT_EQ(edges[2].pillSize, QSizeF(7.2 * 9 + 16, 22));

    EXPECT_EQ(Model::bendOffset(5), 240);
    EXPECT_EQ(Model::bendOffset(7), 315);
    EXPECT_EQ(Model::labelPlace(4), 0.75);
    EXPECT_EQ(Model::labelPlace(9), 0.5);
}

TEST_F(CastTest, AShortPressSelectsWithoutStampingTheNovel)
{
    startOnSample();
    const QStringList ids = addPeople({"Anna", "Ben"});
    CastActions::showTab(*m_store, "map");
    const qint64 stamped = project().updated;
    advance(5000);
    const Model::Positions at = Model::positions(project());
    Model::Drag drag;
    // Pointer positions are in the scaled drawing, so a place on the map is multiplied by the
    // scale of 0.5 that is passed along.
    const QPointF start = at[ids[1]] * 0.5;
    drag.change(ids[1], start, start, 0.5, at);
    // A move of 4 is still a press: ending it selects the person and opens the profiles, and saves
    // no place.
    drag.change(ids[1], start, start + QPointF(4, 0), 0.5, at);
    drag.end(*m_store, project());
    EXPECT_EQ(ui().cid, ids[1]);
    EXPECT_EQ(ui().charTab, "profiles");
    EXPECT_TRUE(project().mapPos.isEmpty());
    EXPECT_EQ(project().updated, stamped);
    // The drag must be back in its starting state, ready for the next press.
    EXPECT_FALSE(drag.grabbed);
    EXPECT_TRUE(drag.live.isEmpty());
}

TEST_F(CastTest, DragsStopAtTheEdgesAndSaveOnlyWhatTheyWorkedOut)
{
    startOnSample();
    const QStringList ids = addPeople({"Anna", "Ben", "Cy"});
    // A copy of what was drawn, since project() refers to the novel in the store and would show
    // later changes.
    const Project drawn = project();
    const Model::Positions at = Model::positions(drawn);

    Model::Drag drag;
    const QPointF start = at[ids[0]];
    drag.change(ids[0], start, start + QPointF(5000, -5000), 1, at);
    EXPECT_TRUE(drag.moved);
    // Anna starts at (500, 110), the top of the ellipse. The pull far to the upper right is
    // stopped at (950, 50) and the opposite one at (50, 590), so places stay within 50 to 950
    // across and 50 to 590 down.
    EXPECT_EQ(drag.live[ids[0]], QPointF(950, 50));
    drag.change(ids[0], start, start + QPointF(-5000, 5000), 1, at);
    EXPECT_EQ(drag.live[ids[0]], QPointF(50, 590));

    // Someone joins the cast while the node is held: the drawing had no
    // place for them, so none is saved.
    const QString late = addPeople({"Late"}).first();
    drag.end(*m_store, drawn);
    // Ending the drag saves the dragged person and also the two who had only a worked-out place.
    // They would otherwise shift on the ellipse once the cast grows.
    EXPECT_EQ(project().mapPos.size(), 3);
    EXPECT_FALSE(project().mapPos.contains(late));
    EXPECT_EQ(project().mapPos[ids[0]], (MapPoint{50, 590}));
    EXPECT_EQ(project().mapPos[ids[1]], (MapPoint{at[ids[1]].x(), at[ids[1]].y()}));

    // A later drag writes the dragged person and whoever has no place yet.
    const Project again = project();
    const Model::Positions now = Model::positions(again);
    // The same drag object is used again. Anna's saved place must not be touched by Ben's move,
    // while the latecomer, now part of the drawing, gets a place saved too.
    drag.change(ids[1], now[ids[1]], now[ids[1]] + QPointF(10, 10), 1, now);
    drag.end(*m_store, again);
    EXPECT_EQ(project().mapPos[ids[0]], (MapPoint{50, 590}));
    EXPECT_EQ(project().mapPos[ids[1]], (MapPoint{now[ids[1]].x() + 10, now[ids[1]].y() + 10}));
    EXPECT_TRUE(project().mapPos.contains(late));
    EXPECT_TRUE(drag.live.isEmpty());
}

} // namespace
