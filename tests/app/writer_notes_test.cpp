// What the writer must see stays on screen, and the window a sheet leaves has
// the keyboard back, in the real window (RealWindow): the binary itself in an
// X server of its own with no window manager, keys and clicks through the
// server, the screen read back, the library and Backups read as saved.

#include "model/library.h"
#include "store/library_encoder.h"
#include "store/store.h"
#include "support/one_novel.h"
#include "support/real_window.h"
#include "support/real_window_test.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace ink;
using ink::test::RealWindow;
using ink::test::RealWindowTest;

namespace {

// One novel of one short scene, open on the writing page.
Library harbour()
{
    return ink::test::oneNovel({ink::test::draftedScene(QStringLiteral("Harbour"), QStringLiteral("The fog came in."))},
                               QStringLiteral("write"));
}

QByteArray wholeLibrary()
{
    return LibraryEncoder::full(harbour());
}

bool dark(QRgb pixel)
{
    return qGray(pixel) < 100;
}

// The toast at the bottom centre of the window (its first size, 1200x800, at
// the screen's corner): ink-filled rows far wider than any line of text.
std::optional<QRect> toastOn(const QImage &screen)
{
    constexpr int widestText = 300;
    QRect box;
    for (int y = 500; y < 800 && y < screen.height(); ++y) {
        int run = 0;
        int longest = 0;
        int longestEnd = 0;
        for (int x = 0; x < 1200 && x < screen.width(); ++x) {
            run = dark(screen.pixel(x, y)) ? run + 1 : 0;
            if (run > longest) {
                longest = run;
                longestEnd = x;
            }
        }
        if (longest >= widestText)
            box |= QRect(longestEnd - longest + 1, y, longest, 1);
    }
    return box.height() >= 20 ? std::optional<QRect>(box) : std::nullopt;
}

// The toast's buttons, left to right: in `toast`, which is filled with ink
// and lettered in the paper's colour, the stretches of paper far wider than
// a letter's strokes.
QList<QPoint> buttonsIn(const QImage &screen, const QRect &toast)
{
    constexpr int corner = 10;
    constexpr int widerThanALetter = 30;
    const auto wideStretches = [&](int y) {
        QList<std::pair<int, int>> stretches;
        int start = -1;
        for (int x = toast.left() + corner; x <= toast.right() - corner + 1; ++x) {
            const bool light = x <= toast.right() - corner && qGray(screen.pixel(x, y)) > 200;
            if (light && start < 0)
                start = x;
            if (!light && start >= 0) {
                if (x - start >= widerThanALetter)
                    stretches.append({start, x - 1});
                start = -1;
            }
        }
        return stretches;
    };
    int top = -1;
    int bottom = -1;
    for (int y = toast.top(); y <= toast.bottom(); ++y) {
        if (wideStretches(y).isEmpty())
            continue;
        if (top < 0)
            top = y;
        bottom = y;
    }
    QList<QPoint> buttons;
    if (top < 0)
        return buttons;
    for (const auto &[from, to] : wideStretches(top + 2))
        buttons << QPoint((from + to) / 2, (top + bottom) / 2);
    return buttons;
}

struct UnreadableFile {
    const char *name;
    QByteArray bytes;
    const char *keptAs; // the label of the copy in Backups
    int novels;         // in the library started in its place
};

class AnUnreadableLibrary : public RealWindowTest<testing::TestWithParam<UnreadableFile>>
{
};

// A library.json the start cannot read is kept in Backups and a library
// started in its place; the note that says so names the copy and stays on
// screen, long past a toast's time, until the writer closes it. Its other
// button asks the file manager to show the copy. The note was gone after two
// seconds: the writer might never know why their novel was not there.
TEST_P(AnUnreadableLibrary, IsToldUntilTheWriterClosesTheNote)
{
    const UnreadableFile &file = GetParam();
    // The desktop's opener, standing in for the file manager, notes what it
    // was asked to open.
    QTemporaryDir opener;
    const QString asked = opener.filePath(QStringLiteral("asked"));
    QFile script(opener.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(asked).toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("PATH", QFile::encodeName(opener.path()) + ':' + path);
    qunsetenv("DBUS_SESSION_BUS_ADDRESS"); // no file manager service: the opener is asked
    RealWindow window(file.bytes);
    const bool started = window.start();
    qputenv("PATH", path);
    if (!bus.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    ASSERT_TRUE(started) << qPrintable(window.error());

    RealWindow::pause(Store::toastMs + 1000);
    ASSERT_TRUE(window.restsWithin(30'000)) << "the window rests";
    const QImage later = window.screen();
    ASSERT_FALSE(later.isNull()) << qPrintable(window.error());
    const std::optional<QRect> note = toastOn(later);
    ASSERT_TRUE(note) << "the note is still on screen after a toast's time";
    const QList<QPoint> buttons = buttonsIn(later, *note);
    ASSERT_EQ(buttons.size(), 2) << "Show in File Manager, Close";

    const QStringList kept = QDir(window.libraryDir() + QStringLiteral("/Backups"))
                                 .entryList({QStringLiteral("library%1*").arg(QString::fromLatin1(file.keptAs))});
    ASSERT_EQ(kept.size(), 1);
    QFile copy(window.libraryDir() + QStringLiteral("/Backups/") + kept.first());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), file.bytes) << "the file as it was";

    window.click(buttons.first());
    ASSERT_TRUE(window.restsWithin(30'000));
    QFile opened(asked);
    EXPECT_TRUE(opened.open(QIODevice::ReadOnly) && QString::fromUtf8(opened.readAll()).contains(QStringLiteral("/Backups")))
        << "the file manager is asked to show the copy's folder";
    EXPECT_TRUE(toastOn(window.screen())) << "the note stays as the file is shown";

    window.click(buttons.last());
    ASSERT_TRUE(window.restsWithin(30'000));
    EXPECT_FALSE(toastOn(window.screen())) << "closed, the note goes";

    const std::optional<Library> saved = window.quit();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->projects.size(), file.novels);
}

QByteArray withNul(QByteArray bytes)
{
    return bytes.insert(bytes.size() / 2, '\0');
}

QByteArray projectsTwice(QByteArray bytes)
{
    return bytes.insert(bytes.lastIndexOf('}'), ",\"projects\":[]");
}

INSTANTIATE_TEST_SUITE_P(
    WriterNotes, AnUnreadableLibrary,
    testing::Values(UnreadableFile{"not_json", "Chapter one. The fog came in over the harbour.", "-unreadable-", 1},
                    UnreadableFile{"cut_short", wholeLibrary().left(wholeLibrary().size() / 2), "-unreadable-", 1},
                    UnreadableFile{"nul_byte", withNul(wholeLibrary()), "-unreadable-", 1},
                    UnreadableFile{"projects_twice", projectsTwice(wholeLibrary()), "-repeated-keys-", 0}),
    [](const testing::TestParamInfo<UnreadableFile> &info) { return std::string(info.param.name); });

class KeysAfterASheet : public RealWindowTest<testing::Test>
{
};

// With no window manager to hand the keyboard back, the window a sheet
// leaves takes it itself: after Settings closes with Escape, Ctrl+1 and
// Ctrl+2 go to their pages. They did nothing until a click in the window,
// while letters still reached the text.
TEST_F(KeysAfterASheet, PageKeysGoToTheirPagesAfterSettingsCloses)
{
    RealWindow window(harbour());
    ASSERT_TRUE(window.start()) << qPrintable(window.error());
    ASSERT_TRUE(window.restsWithin(30'000));
    for (const char *digit : {"1", "2"}) {
        window.key(QStringLiteral("ctrl+comma"));
        ASSERT_TRUE(window.restsWithin(30'000)) << "Settings opens";
        window.key(QStringLiteral("Escape"));
        ASSERT_TRUE(window.restsWithin(30'000)) << "Settings closes";
        window.key(QStringLiteral("ctrl+") + QString::fromLatin1(digit));
        ASSERT_TRUE(window.restsWithin(30'000));
    }

    const std::optional<Library> saved = window.quit();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->settings.ui.view, QStringLiteral("plan")) << "Ctrl+1 went to the desk, Ctrl+2 to the plan";
}

} // namespace
