/*
 * Builds the styled widgets, from buttons and pills to fields, pages and avatars, and checks them
 * by their pixels, sizes and text. The look comes from one shared ThemeContext: use() sets it
 * before the widgets are made, and the fixture puts the light theme back after a test so that the
 * next one doesn't inherit it. Colours are compared with a tolerance, since edges and letters
 * blend. The field tests bind a local string and look at both the editor and the string.
 */
#include <QCoreApplication>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "model/text_helpers.h"
#include "theme/avatar.h"
#include "theme/color_from_hex.h"
#include "theme/eyebrow.h"
#include "theme/font_family.h"
#include "theme/image_data.h"
#include "theme/kr_button_style.h"
#include "theme/kr_field.h"
#include "theme/page.h"
#include "theme/panel_background.h"
#include "theme/pill.h"
#include "theme/view_header.h"
#include "theme/wrapped_text.h"
#include "view_test_support.h"

using namespace ink;
using namespace ink::test;

namespace {

// Keeps the shared theme from leaking between tests. A test may call use() as often as it likes,
// also in a loop over looks, because the reset comes once at its end.
class StyledViews : public ::testing::Test
{
protected:
    void TearDown() override { ThemeContext::shared().setTheme(Theme::light()); }

    static void use(const char *look) { ThemeContext::shared().setTheme(Theme::resolve(QString::fromLatin1(look), false)); }
};

// A fixed-size block standing in for a panel's content.
QWidget *block(QSize size, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setFixedSize(size);
    return widget;
}

} // namespace

TEST_F(StyledViews, ButtonsTakeTheirLabelSizePaddingAndColours)
{
    for (const auto &look : {"light", "dark", "rainbow", "neon"}) {
        SCOPED_TRACE(look);
        use(look);
        const Theme &theme = ThemeContext::current();
        // The stage is the parent of the buttons and the row, so this one pointer frees them all
        // at the end of a look.
        std::unique_ptr<QWidget> stage(backdrop());
        auto *row = new QHBoxLayout(stage.get());
        StyledButton *primary = KRButtonStyle::make(QStringLiteral("Keep writing"), true, false, stage.get());
        StyledButton *secondary = KRButtonStyle::make(QStringLiteral("Plan"), false, false, stage.get());
        StyledButton *small = KRButtonStyle::make(QStringLiteral("New spark"), false, true, stage.get());
        row->addWidget(primary);
        row->addWidget(secondary);
        row->addWidget(small);
        // Also activates the row layout, so the buttons have their real sizes without the stage
        // being shown.
        stage->adjustSize();

        for (StyledButton *button : {primary, secondary}) {
            const QSizeF label = button->labelSize();
            // 24 and 14 are the padding of both sides together: 12 left and right, 7 above and
            // below. The search for the label further down starts at the same 12 and 7.
            EXPECT_EQ(button->size(), QSize(int(label.width()) + 24, int(label.height()) + 14));
        }
        EXPECT_EQ(small->size(), QSize(int(small->labelSize().width()) + 18, int(small->labelSize().height()) + 8));
        // QFontInfo tells the size of the font really in use, in whole pixels.
        EXPECT_EQ(QFontInfo(small->font()).pixelSize(), 13); // 12.5 points
        EXPECT_EQ(QFontInfo(primary->font()).pixelSize(), 14);

        const QImage p = primary->grab().toImage();
        const QColor white(Qt::white);
        // The rainbow and neon themes put white letters on their gradient; the others use the
        // theme's accentInk.
        const QColor primaryText = (theme.id == u"rainbow" || theme.id == u"neon") ? white : theme.accentInk;
        // Taken a little inside the edge and halfway down, away from the rounded corners. The
        // gradient has already moved on a little there, hence the wide tolerance of 30.
        EXPECT_TRUE(near(pixel(p, {2, p.height() / 2}), theme.grad.first(), 30));
        EXPECT_TRUE(near(pixel(p, {p.width() - 3, p.height() / 2}), theme.grad.last(), 30));
        bool textSeen = false;
        // Letters are blended at their edges and their place depends on the font, so no fixed
        // pixel will do. The search covers the area inside the padding and stops at the first
        // pixel close to the full text colour.
        for (int x = 12; x < p.width() - 12 && !textSeen; ++x)
            for (int y = 7; y < p.height() - 7 && !textSeen; ++y)
                textSeen = near(pixel(p, {x, y}), primaryText, 10);
        EXPECT_TRUE(textSeen);

        const QImage s = secondary->grab().toImage();
        EXPECT_TRUE(near(pixel(s, {s.width() / 2, 2}), theme.paper));
        // Row 0 is the outline and row 2 the fill inside it. The outline gets a wider tolerance
        // because it may be blended with its surroundings.
        EXPECT_TRUE(near(pixel(s, {s.width() / 2, 0}), theme.line, 40));
    }
}

TEST_F(StyledViews, RainbowPrimaryButtonRunsThroughTheEightStops)
{
    use("rainbow");
    std::unique_ptr<StyledButton> button(KRButtonStyle::make(QStringLiteral("Create my novel"), true, false));
    // A fixed size, so that x = 200 is the middle of the gradient whatever the label's width would
    // have asked for.
    button->resize(400, 34);
    const QImage image = button->grab().toImage();
    // Halfway along lies the fourth-to-fifth stop region: green to blue.
    EXPECT_TRUE(near(pixel(image, {2, 17}), colorFromHex(QStringLiteral("#ff4d6d")), 16));
    // Row 4 lies above the label, so no letter can colour this pixel.
    const QColor middle = pixel(image, {200, 4});
    EXPECT_GT(middle.green(), middle.red());
}

TEST_F(StyledViews, PillDrawsItsColourOnAFaintWash)
{
    for (const auto &c : bothLooks) {
        SCOPED_TRACE(c.name);
        use(c.look);
        const Theme &theme = ThemeContext::current();
        std::unique_ptr<QWidget> stage(backdrop());
        auto *pill = new Pill(QStringLiteral("drafted"), theme.statusColor(QStringLiteral("drafted")), stage.get());
        stage->resize(pill->sizeHint() + QSize(0, 0));
        // The stage has no layout, so the pill has to take its own size before it is measured.
        pill->adjustSize();
        const QFontMetricsF metrics(pill->font());
        // From the left: 8 of padding, a dot 6 wide, a gap of 5, the text and 8 of padding. The
        // dot covers 8 to 14, so the pixel at 11 below is its middle.
        EXPECT_EQ(pill->width(), int(std::ceil(8 + 6 + 5 + metrics.horizontalAdvance(QStringLiteral("drafted")) + 8)));
        EXPECT_EQ(pill->height(), int(std::ceil(metrics.height() + 6)));
        const QImage image = stage->grab().toImage();
        EXPECT_TRUE(near(pixel(image, {11, pill->height() / 2}), theme.warn, 10)); // the dot
        QColor wash = theme.bg;
        const qreal a = 0.13;
        // The expected wash is the status colour at 13% over the ground. A channel of 1.0 in the
        // ground and 0.5 in the colour gives 0.87 + 0.065 = 0.935.
        wash = QColor::fromRgbF(theme.bg.redF() * (1 - a) + theme.warn.redF() * a,
                                theme.bg.greenF() * (1 - a) + theme.warn.greenF() * a,
                                theme.bg.blueF() * (1 - a) + theme.warn.blueF() * a);
        // Three pixels from the right end lies in the padding behind the text, where nothing but
        // the wash is drawn.
        EXPECT_TRUE(near(pixel(image, {pill->width() - 3, pill->height() / 2}), wash, 4));
    }
}

TEST_F(StyledViews, EyebrowIsInCapitals)
{
    Eyebrow eyebrow(QStringLiteral("Scene card"));
    EXPECT_EQ(eyebrow.text(), QStringLiteral("SCENE CARD"));
    Eyebrow accented(QStringLiteral("straße"));
    // Capitals follow the Unicode rules, so ß turns into SS and the text grows from six letters to
    // seven. Code that keeps positions in the original text can't use them in this one.
    EXPECT_EQ(accented.text(), QStringLiteral("STRASSE"));
}

TEST_F(StyledViews, PanelHugsItsContentAndCastsAStrongerShadowWhenDark)
{
    // Filled in the order of bothLooks. The comparison at the end reads entry 0 as the light look
    // and entry 1 as the dark one, so that order matters.
    int shade[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        use(bothLooks[i].look);
        const Theme &theme = ThemeContext::current();
        std::unique_ptr<QWidget> stage(backdrop());
        stage->resize(200, 160);
        auto *panel = new PanelBackground(14, 0, stage.get());
        panel->setContent(block({120, 80}, panel));
        panel->adjustSize();
        panel->move(40, 30);
        EXPECT_EQ(panel->size(), QSize(120, 80)); // padding 0: the outline lies on the content
        const QImage image = stage->grab().toImage();
        EXPECT_TRUE(near(pixel(image, {100, 70}), theme.paper));
        EXPECT_TRUE(near(pixel(image, {100, 30}), theme.line, 30));
        // The panel covers rows 30 to 109, so row 113 is just below it, on ground that the shadow
        // darkens.
        const QColor below = pixel(image, {100, 30 + 80 + 3});
        shade[i] = theme.bg.lightness() - below.lightness();
        EXPECT_GT(shade[i], 0);

        PanelBackground padded(14, 16);
        padded.setContent(block({120, 80}, &padded));
        padded.adjustSize();
        // The padding counts on both sides: 120 + 2 * 16 = 152 and 80 + 2 * 16 = 112.
        EXPECT_EQ(padded.size(), QSize(152, 112));
    }
    // 0.25 against 0.06 of black: the dark shadow takes more than four times as much light away.
    const Theme &light = Theme::light();
    const Theme &dark = Theme::darkBase();
    // The loss is divided by the lightness of the ground, because a dark ground has less light to
    // lose. A quarter of 40 is 10 steps, while 0.06 of 240 is about 14, though the first shadow is
    // the stronger one.
    const qreal lightShare = qreal(shade[0]) / light.bg.lightness();
    const qreal darkShare = qreal(shade[1]) / dark.bg.lightness();
    // 0.25 / 0.06 is a little over 4. Asking for 3 leaves room for lightness being a whole number,
    // which is coarse on a dark ground.
    EXPECT_GT(darkShare, 3 * lightShare);
}

TEST_F(StyledViews, HeaderCutsItsTitleAfterTwoLines)
{
    const QString words = QStringLiteral("The long and winding title of a novel that needs many lines to be read whole");
    ViewHeader shortHeader(std::nullopt, QStringLiteral("Desk"), std::nullopt);
    ViewHeader longHeader(QStringLiteral("Your novel"), words + words, QStringLiteral("Subtitle"));
    shortHeader.resize(420, shortHeader.heightForWidth(420));
    const auto titles = longHeader.findChildren<WrappedText *>();
    // The eyebrow isn't a WrappedText, so the title and the subtitle are what is found, in that
    // order. This has to be an ASSERT, since the lines below index the list.
    ASSERT_EQ(titles.size(), 2);
    const qreal line = QFontMetricsF(titles[0]->font()).lineSpacing();
    // The doubled text needs more than two lines at this width, yet the height stops at two,
    // rounded up to a whole pixel.
    EXPECT_EQ(titles[0]->heightForWidth(420), int(std::ceil(2 * line)));
    EXPECT_EQ(titles[0]->font().family(), QStringLiteral("Special Elite"));
    EXPECT_EQ(titles[0]->font().pixelSize(), 34);
    // font() tells which family was asked for, QFontInfo which one was found. Both must agree, or
    // a substitute font is being drawn.
    EXPECT_EQ(QFontInfo(titles[0]->font()).family(), QStringLiteral("Special Elite"));
    // The subtitle has no line limit.
    const int oneLine = titles[1]->heightForWidth(200);
    titles[1]->setText(words + words + words);
    EXPECT_GT(titles[1]->heightForWidth(200), 3 * QFontMetricsF(titles[1]->font()).lineSpacing());
    // A height asked before is measured again once the text or the type changes.
    titles[1]->setText(QStringLiteral("Subtitle"));
    // The long text was measured at this same width in between, so a height kept by width alone
    // would give the wrong answer here.
    EXPECT_EQ(titles[1]->heightForWidth(200), oneLine);
    QFont larger = titles[1]->font();
    larger.setPixelSize(40);
    titles[1]->setFont(larger);
    EXPECT_GT(titles[1]->heightForWidth(200), oneLine);
}

TEST_F(StyledViews, WrappedTextMeasuresAgainWhenItsTextOrFontChanges)
{
    const QString words = QStringLiteral("the quiet harbour lamp remembered nothing of winter ");
    WrappedText text(words, systemFont(13), &Theme::ink);
    const int oneLine = text.heightForWidth(2000);
    const int wrapped = text.heightForWidth(120);
    EXPECT_GT(wrapped, oneLine);
    // Goes back to the first width after asking for another, so a height kept for 120 must not be
    // handed out for 2000.
    EXPECT_EQ(text.heightForWidth(2000), oneLine);
    text.setText(words.repeated(3));
    EXPECT_GT(text.heightForWidth(120), wrapped);
    // Measured after the text was replaced, so that the next comparison shows the effect of the
    // font alone.
    const int small = text.heightForWidth(120);
    text.setFont(systemFont(26));
    EXPECT_GT(text.heightForWidth(120), small);
}

// The hint and the lines drawn are kept between asks: each follows the text
// and the font it was last given, at the width it is drawn at.
TEST_F(StyledViews, WrappedTextHintsAndDrawsWhatItWasLastGiven)
{
    WrappedText text(QStringLiteral("lamp"), systemFont(13), &Theme::ink);
    // The size stays the same throughout. Pictures of different sizes would count as unequal
    // whatever was drawn on them.
    text.resize(400, 60);
    const int lampWidth = text.sizeHint().width();
    const QImage lamp = text.grab().toImage();
    // A second grab with nothing changed must repeat the first to the pixel.
    EXPECT_EQ(text.grab().toImage(), lamp);
    text.setText(QStringLiteral("the quiet harbour lamp"));
    const QImage harbour = text.grab().toImage();
    EXPECT_NE(harbour, lamp);
    const int harbourWidth = text.sizeHint().width();
    EXPECT_GT(harbourWidth, lampWidth);
    text.setFont(systemFont(26));
    EXPECT_NE(text.grab().toImage(), harbour);
    EXPECT_GT(text.sizeHint().width(), harbourWidth);
    text.setText(QStringLiteral("lamp"));
    // Text and font are both back where they began, with no ask in between, so the picture and the
    // hint must be the first ones again.
    text.setFont(systemFont(13));
    EXPECT_EQ(text.grab().toImage(), lamp);
    EXPECT_EQ(text.sizeHint().width(), lampWidth);
}

TEST_F(StyledViews, PageCentresANarrowColumnAndFillsAWideOne)
{
    for (int maxWidth : {400, 2000}) {
        Page page(maxWidth);
        auto *content = new QWidget;
        content->setMinimumHeight(50);
        page.addWidget(content);
        page.resize(800, 600);
        page.show();
        // Lets pending layout work finish, so that the geometry read next is the settled one.
        QCoreApplication::processEvents();
        const QRect placed(content->mapTo(page.widget(), QPoint(0, 0)), content->size());
        if (maxWidth == 400) {
            EXPECT_EQ(placed.width(), 400);
            // The narrow column is centred in the viewport: at a viewport width of 800, x is (800
            // - 400) / 2 = 200.
            EXPECT_EQ(placed.x(), (page.viewport()->width() - 400) / 2);
        } else {
            // The wide column is held back by the margins, 28 on each side: a viewport of 800
            // leaves 744.
            EXPECT_EQ(placed.width(), page.viewport()->width() - 56);
            EXPECT_EQ(placed.x(), 28);
        }
        EXPECT_EQ(placed.y(), 32);
    }
}

TEST_F(StyledViews, FieldWritesThroughItsBindingAndGrowsFromTwoToTwelveLines)
{
    QString value = QStringLiteral("first");
    // The binding reads and writes value itself, so the string must outlive the field.
    KRField single(QStringLiteral("Title"), ScrBinding<QString>::of(value), false, systemFont(14));
    auto *line = qobject_cast<QLineEdit *>(single.editor());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text(), QStringLiteral("first"));
    // setText() sends textChanged but not textEdited, so the write to the binding can't depend on
    // real typing.
    line->setText(QStringLiteral("second"));
    EXPECT_EQ(value, QStringLiteral("second"));
    value = QStringLiteral("from elsewhere");
    // Assigning to a plain QString sends no signal, so the field has to be told to read its
    // binding again.
    single.refresh();
    EXPECT_EQ(single.text(), QStringLiteral("from elsewhere"));

    QString notes;
    KRField multi(QStringLiteral("Notes"), ScrBinding<QString>::of(notes), true, systemFont(14));
    multi.resize(300, 100);
    auto *edit = qobject_cast<QPlainTextEdit *>(multi.editor());
    ASSERT_TRUE(edit);
    const qreal line14 = QFontMetricsF(edit->font()).lineSpacing();
    const int empty = edit->height();
    // An empty field still gets the height of two lines. The 3 pixels allow for rounding.
    EXPECT_NEAR(empty, 2 * line14, 3);
    edit->setPlainText(QStringLiteral("1\n2\n3\n4\n5"));
    EXPECT_NEAR(edit->height(), 5 * line14, 3);
    edit->setPlainText(QStringLiteral("x\n").repeated(30));
    // Thirty lines of text, but the height stops at twelve. The limit is on the height alone: the
    // binding still receives the whole text.
    EXPECT_NEAR(edit->height(), 12 * line14, 3);
    EXPECT_EQ(notes, QStringLiteral("x\n").repeated(30));
    EXPECT_EQ(multi.sizeHint().height(), edit->height() + 16);

    // One paragraph without a line break, so any growth from here on comes from wrapping and not
    // from counting newlines.
    edit->setPlainText(QStringLiteral("word ").repeated(40));
    // A hidden widget keeps its resize events back until it shows, so the field is shown before
    // its width changes.
    multi.show();
    multi.resize(600, 100);
    QCoreApplication::processEvents();
    const int wide = edit->height();
    multi.resize(200, 100);
    QCoreApplication::processEvents();
    EXPECT_GT(edit->height(), wide) << "a narrower field wraps into more lines and grows with them";
}

TEST_F(StyledViews, OneLineFieldShowsTheStartOfALongText)
{
    const QString start = QStringLiteral("Archivist");
    QString value = start + QStringLiteral(" at the Skerry Point lighthouse, keeper of the tide tables");
    QWidget form;
    auto *column = new QVBoxLayout(&form);
    auto *field = new KRField(QStringLiteral("Role"), ScrBinding<QString>::of(value), false, systemFont(14));
    column->addWidget(field);
    form.resize(200, 60);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto *line = qobject_cast<QLineEdit *>(field->editor());
    ASSERT_TRUE(line);
    // Serves as a distance from the left edge. The second text starts with other words, but its
    // caret must lie within the same distance.
    const int startWidth = line->fontMetrics().horizontalAdvance(start);
    const auto showsStart = [&] {
        // The caret at 0 keeps the text scrolled to its first letter.
        const QRect caret = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // Both halves are needed: the position tells where the caret is in the text, the rectangle
        // where it is drawn in the field.
        return line->cursorPosition() == 0 && caret.center().x() < startWidth;
    };
    EXPECT_TRUE(showsStart()) << "when the field is made";
    value = QStringLiteral("Lighthouse keeper's daughter, who reads the weather better than the almanac");
    field->refresh();
    EXPECT_EQ(line->text(), value);
    EXPECT_TRUE(showsStart()) << "when the text changes elsewhere";
    saveScreenshot(&form, QStringLiteral("kr_field_long_text"));
}

TEST_F(StyledViews, TabLeavesAMultiLineFieldWithoutTypingIntoIt)
{
    QString notes = QStringLiteral("kept");
    QWidget form;
    auto *column = new QVBoxLayout(&form);
    auto *multi = new KRField(QStringLiteral("Notes"), ScrBinding<QString>::of(notes), true, systemFont(14));
    auto *after = new QLineEdit;
    column->addWidget(multi);
    column->addWidget(after);
    form.show();
    // Keyboard focus goes to widgets of the active window, so without this and the wait below the
    // hasFocus() checks could fail for an unrelated reason.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    multi->editor()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(multi->editor(), Qt::Key_Tab);
    // A tab typed into the editor would have been written through the binding and would show here.
    EXPECT_EQ(notes, QStringLiteral("kept"));
    EXPECT_TRUE(after->hasFocus()) << "the keyboard is not trapped in the field";
    // The way back has to work too: Shift+Tab from the line edit returns to the multi-line editor.
    QTest::keyClick(after, Qt::Key_Backtab);
    EXPECT_TRUE(multi->editor()->hasFocus());
}

TEST_F(StyledViews, AvatarShowsThePhotoOrTheInitialsOnTheirColour)
{
    StoryCharacter mara;
    mara.id = QStringLiteral("abc1234defgh");
    mara.name = QStringLiteral("mara quill");
    Avatar initialsOnly(mara, 60);
    EXPECT_EQ(initialsOnly.size(), QSize(60, 60));
    EXPECT_FALSE(initialsOnly.showsPhoto());
    // 0.36 * 60 = 21.6, which rounds to 22.
    EXPECT_EQ(QFontInfo(initialsOnly.font()).pixelSize(), 22); // 0.36 of 60
    // The hue comes from the id and the name joined together, with fixed saturation and value, so
    // a character keeps its colour for as long as both stay the same. fromHsvF takes a hue from 0
    // to 1, hence the division by 360.
    const QColor expected = QColor::fromHsvF(float(hueOf(mara.id + mara.name) / 360.0), 0.551f, 0.635f);
    EXPECT_EQ(Avatar::colorFor(mara), expected);
    QImage image = initialsOnly.grab().toImage();
    // Near the top of the circle, above the initials, so the plain colour is seen.
    EXPECT_TRUE(near(pixel(image, {30, 6}), expected, 2));
    EXPECT_FALSE(near(pixel(image, {1, 1}), expected, 10)); // outside the circle

    // The colour follows the id as well as the name.
    StoryCharacter twin = mara;
    twin.id = QStringLiteral("zzz9999yyyyy");
    EXPECT_NE(Avatar::colorFor(twin), Avatar::colorFor(mara));

    // A photo that is not a readable data URL falls back to the initials.
    mara.photo = QStringLiteral("data:image/jpeg;base64,not-an-image");
    EXPECT_FALSE(Avatar(mara, 40).showsPhoto());

    // A wide photo fills the circle, cropped at its sides.
    QImage photo(120, 60, QImage::Format_RGB32);
    photo.fill(QColor(0, 90, 200));
    QImage half = photo.copy(0, 0, 30, 60);
    half.fill(QColor(250, 200, 0)); // a yellow strip at the far left that the crop removes
    {
        // The braces end the painter before the photo is encoded.
        QPainter painter(&photo);
        painter.drawImage(0, 0, half);
    }
    mara.photo = QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpegData(photo, 0.9)->toBase64());
    Avatar withPhoto(mara, 60);
    EXPECT_TRUE(withPhoto.showsPhoto());
    image = withPhoto.grab().toImage();
    // JPEG changes colours slightly, hence the tolerance of 12.
    EXPECT_TRUE(near(pixel(image, {30, 30}), QColor(0, 90, 200), 12));
    EXPECT_TRUE(near(pixel(image, {3, 30}), QColor(0, 90, 200), 12));

    // A camera's photo is decoded only as large as the circle it fills.
    QImage large(3000, 2000, QImage::Format_RGB32);
    large.fill(QColor(0, 90, 200));
    mara.photo = QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpegData(large, 0.9)->toBase64());
    Avatar fromCamera(mara, 40);
    const qreal ratio = fromCamera.devicePixelRatioF();
    // The shorter side has to fill the circle in device pixels, and 3000 x 2000 keeps its shape of
    // 3 to 2. At a ratio of 1 that is 60 x 40, at a ratio of 2 it is 120 x 80.
    EXPECT_EQ(fromCamera.photoSize().height(), int(std::ceil(40 * ratio)));
    EXPECT_EQ(fromCamera.photoSize().width(), int(std::ceil(40 * ratio)) * 3 / 2);
    image = fromCamera.grab().toImage();
    EXPECT_TRUE(near(pixel(image, {20, 20}), QColor(0, 90, 200), 12));
}

// Puts the styled widgets together on one stage and saves a picture for each look, for a person to
// compare. It has no expectations of its own, so it fails only if something breaks on the way.
TEST_F(StyledViews, Gallery)
{
    for (const auto &c : bothLooks) {
        use(c.look);
        const Theme &theme = ThemeContext::current();
        std::unique_ptr<QWidget> stage(backdrop());
        auto *grid = new QVBoxLayout(stage.get());
        grid->setContentsMargins(24, 24, 24, 24);
        grid->setSpacing(18);

        auto *trailing = KRButtonStyle::make(QStringLiteral("New character"), true, false);
        trailing->setSymbol(QStringLiteral("plus"));
        grid->addWidget(new ViewHeader(QStringLiteral("Characters"), QStringLiteral("The cast"),
                                       QStringLiteral("Everyone who walks through your story."), trailing));

        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        buttons->addWidget(KRButtonStyle::make(QStringLiteral("Keep writing"), true, false));
        auto *plan = KRButtonStyle::make(QStringLiteral("Plan"), false, false);
        plan->setSymbol(QStringLiteral("square.grid.3x2"));
        buttons->addWidget(plan);
        buttons->addWidget(KRButtonStyle::make(QStringLiteral("Copy"), false, true));
        buttons->addStretch();
        grid->addLayout(buttons);

        auto *pills = new QHBoxLayout;
        for (const char *status : {"idea", "outlined", "drafted", "revised", "final"})
            pills->addWidget(new Pill(QString::fromLatin1(status), theme.statusColor(QString::fromLatin1(status))));
        pills->addStretch();
        for (const char *name : {"Mara Quill", "Tobias", "Ines de la Vega"}) {
            StoryCharacter person;
            // The id is the name in small letters without spaces, such as inesdelavega. Being
            // fixed, it gives the avatar the same colour in every run, which keeps the pictures
            // comparable.
            person.id = QString::fromLatin1(name).toLower().remove(u' ');
            person.name = QString::fromLatin1(name);
            pills->addWidget(new Avatar(person, 36));
        }
        grid->addLayout(pills);

        auto *panel = new PanelBackground(14, 16);
        QBoxLayout *column = panel->column(10);
        column->addWidget(new Eyebrow(QStringLiteral("Ask the coach")));
        // Static, so the strings outlive the fields bound to them and serve both looks.
        static QString title = QStringLiteral("Chapter one");
        static QString notes;
        column->addWidget(new KRField(QStringLiteral("Title"), ScrBinding<QString>::of(title), false, systemFont(14)));
        column->addWidget(new KRField(QStringLiteral("Notes"), ScrBinding<QString>::of(notes), true, systemFont(14)));
        grid->addWidget(panel);

        // The width is fixed and the height follows from the content at the size the layout asks
        // for.
        stage->resize(560, stage->sizeHint().height());
        stage->show();
        QCoreApplication::processEvents();
        saveScreenshot(stage.get(), QStringLiteral("styled_views_") + QString::fromLatin1(c.name));
    }
}
