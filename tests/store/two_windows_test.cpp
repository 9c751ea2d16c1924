#include "store_fixture.h"

#include "store/library_file.h"

#include <QDir>
#include <QProcess>
#include <atomic>
#include <chrono>
#include <future>

namespace ink::test {
namespace {

// A window typing in a process of its own (store_test_typing_window).
struct TypingWindow {
    QString prefix;
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QStringList toasts;
    int typed = 0;

    QString word(int number) const { return QStringLiteral("%1%2").arg(prefix).arg(number, 5, 10, QLatin1Char('0')); }
};

class TwoWindows : public StoreTest
{
protected:
    // What a window in this process says, toast by toast.
    static void listen(Store &store, QStringList &told)
    {
        QObject::connect(&store, &Store::toastChanged, &store, [&store, &told] {
            if (store.toast())
                told << store.toast()->text;
        });
    }

    // The words are in library.json, or in a copy in Backups whose name the
    // writer was told (`told`: what the window and the next start said).
    bool keptWhereTold(const QString &words, const QString &told) const
    {
        if (readFile(QStringLiteral("library.json")).contains(words.toUtf8()))
            return true;
        const QStringList holding = copiesHolding(words);
        return std::any_of(holding.cbegin(), holding.cend(), [&](const QString &name) { return told.contains(name); });
    }

    // The files in Backups that hold the words.
    QStringList copiesHolding(const QString &words) const
    {
        QStringList holding;
        for (const QString &name : backups()) {
            if (readFile("Backups/" + name).contains(words.toUtf8()))
                holding << name;
        }
        return holding;
    }

    static constexpr int typingMs = 10'000;

    static void startTyping(TypingWindow &window)
    {
        window.process->start(QStringLiteral(STORE_TEST_TYPING_WINDOW),
                              {QStringLiteral("s1"), window.prefix, QString::number(typingMs)});
    }

    // Its toasts, and last the number of words it typed.
    static void waitForTheEnd(TypingWindow &window)
    {
        ASSERT_TRUE(window.process->waitForFinished(typingMs + 60'000));
        ASSERT_EQ(window.process->exitCode(), 0) << window.process->readAllStandardError().toStdString();
        QStringList lines = QString::fromUtf8(window.process->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        window.typed = lines.takeLast().toInt();
        window.toasts = lines;
        ASSERT_GT(window.typed, 0);
    }
};

// Two windows on one library folder save at the same moment: the first has
// looked at library.json, found it as it last saw it, and is held up (a busy
// machine) before its save takes the name, as the second's last save lands
// and the second closes. Neither writes over the other's words unseen: each
// window's words are in library.json, or in a copy in Backups that it was
// told of or that the next start names.
TEST_F(TwoWindows, SavesAtTheSameMomentNeitherWriteOverTheOtherUnseen)
{
    Store &first = startOnSample(1000);
    auto second = std::make_unique<Store>();
    QStringList toldFirst;
    QStringList toldSecond;
    listen(first, toldFirst);
    listen(*second, toldSecond);
    first.setScenePlainText(QStringLiteral("s1"), QStringLiteral("the first window's words"), false);
    advance(1000);
    second->setScenePlainText(QStringLiteral("s2"), QStringLiteral("the second window's words"), false);

    // The first save waits after its look until the second landed, or for a
    // while when the second cannot land meanwhile.
    std::atomic_flag held;
    std::promise<void> looked;
    std::promise<void> secondLanded;
    std::shared_future<void> landed = secondLanded.get_future().share();
    LibraryFile::setAboutToRenameForTests([&] {
        if (held.test_and_set())
            return;
        looked.set_value();
        landed.wait_for(std::chrono::milliseconds(1500));
    });
    first.startSave();
    looked.get_future().wait();
    second->flush();
    second->leave();
    second.reset();
    secondLanded.set_value();
    first.flush();
    LibraryFile::setAboutToRenameForTests({});
    first.flush(); // its last look at the file as it closes
    first.leave();
    m_store.reset();
    Store &next = start();
    const QString said = next.toast() ? next.toast()->text : QString();
    m_store.reset();
    for (const auto &[words, told] : {std::pair(QStringLiteral("the first window's words"), toldFirst),
                                      std::pair(QStringLiteral("the second window's words"), toldSecond)}) {
        const QString toldAll = told.join(u'\n') + u'\n' + said;
        EXPECT_TRUE(keptWhereTold(words, toldAll))
            << words.toStdString() << ": in no library.json, and in " << copiesHolding(words).join(u' ').toStdString()
            << " named to no one; told:\n" << toldAll.toStdString();
    }
}

// Two windows on one library folder, each in a run of its own, type in one
// scene at once and close at once. Each saves over the other's library, and
// keeps it in Backups first: every word typed is in library.json, or in a
// copy the window that typed it was told of, or one the next start names.
TEST_F(TwoWindows, EveryWordTypedIsInTheLibraryOrInACopyTheWriterIsToldOf)
{
    writeFile(QStringLiteral("library.json"), sampleJson(1000));
    TypingWindow first{QStringLiteral("first")};
    TypingWindow second{QStringLiteral("second")};
    startTyping(first);
    startTyping(second);
    waitForTheEnd(first);
    waitForTheEnd(second);

    Store &next = start();
    const QString said = next.toast() ? next.toast()->text : QString();
    m_store.reset();
    for (const TypingWindow *window : {&first, &second}) {
        const QString told = window->toasts.join(u'\n') + u'\n' + said;
        QStringList lost;
        for (int number = 1; number <= window->typed; ++number) {
            const QString word = window->word(number);
            if (!keptWhereTold(word, told))
                lost << word + QStringLiteral(" in ") + copiesHolding(word).join(u' ');
        }
        EXPECT_TRUE(lost.isEmpty()) << window->prefix.toStdString() << " typed " << window->typed
                                    << "; in no library.json and in no copy it was told of:\n"
                                    << lost.join(u'\n').toStdString() << "\ntold:\n" << told.toStdString();
    }
}

} // namespace
} // namespace ink::test
