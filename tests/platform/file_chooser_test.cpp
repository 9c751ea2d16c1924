#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "planning/portrait_view.h"
#include "platform/user_folders.h"
#include "publish/compile_dialogs.h"
#include "store/store_fixture.h"
#include "sync/sync_panel_services.h"
#include "theme/styled_button.h"

namespace ink::test {
namespace {

// Runs `answer` on the modal chooser once it shows, while `open` waits for it.
template <typename Open>
auto answering(const std::function<void(QFileDialog &)> &answer, Open open)
{
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            poll.stop();
            answer(*dialog);
        }
    });
    poll.start();
    return open();
}

// A library in a temporary folder, with a home of its own.
class FileChooserTest : public StoreTest
{
};

// Every chooser of the program starts in Documents at first, then wherever
// the writer last chose something, whichever chooser it was; never in the
// folder the program happened to start from.
TEST_F(FileChooserTest, ChoosersStartInDocumentsThenWhereTheWriterLastChose)
{
    Store &store = startOnSample();
    const QString documents = UserFolders::documents();
    const QString photos = m_home.filePath(QStringLiteral("home/Pictures"));
    const QString drafts = m_home.filePath(QStringLiteral("home/Drafts"));
    for (const QString &folder : {documents, photos, drafts})
        ASSERT_TRUE(QDir().mkpath(folder));
    const QString photo = photos + QStringLiteral("/mara.png");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(photo));
    ASSERT_NE(QDir::currentPath(), documents);

    // The portrait's "Add photo": a chooser of its own, not modal.
    StoryCharacter mara;
    mara.id = QStringLiteral("c1");
    mara.name = QStringLiteral("Mara");
    PortraitView portrait(store, mara);
    portrait.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&portrait));
    QTest::mouseClick(portrait.photoButton(), Qt::LeftButton);
    ASSERT_NE(portrait.fileDialog(), nullptr);
    EXPECT_EQ(portrait.fileDialog()->directory().absolutePath(), documents);
    portrait.fileDialog()->selectFile(photo);
    static_cast<QDialog *>(portrait.fileDialog())->accept(); // as its Open button does

    // The export's "Restore" chooser starts where the photo was found.
    const std::shared_ptr<CompileDialogs> dialogs = CompileDialogs::standard();
    QString startedIn;
    const auto cancel = [&](QFileDialog &dialog) {
        startedIn = dialog.directory().absolutePath();
        dialog.reject();
    };
    EXPECT_FALSE(answering(cancel, [&] { return dialogs->openFile(nullptr, QStringLiteral("JSON (*.json)")); }));
    EXPECT_EQ(startedIn, photos);

    // A folder chosen for the library is where the next chooser starts.
    const SyncPanelServices desktop = SyncPanelServices::desktop();
    const std::optional<QString> folder = answering(
        [&](QFileDialog &dialog) {
            startedIn = dialog.directory().absolutePath();
            dialog.setDirectory(drafts); // a folder chooser takes the folder it shows
            static_cast<QDialog &>(dialog).accept();
        },
        [&] { return desktop.chooseFolder(nullptr); });
    EXPECT_EQ(startedIn, photos);
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, drafts);
    answering(cancel, [&] { return dialogs->saveFile(nullptr, QStringLiteral("Draft"), QStringLiteral("pdf"),
                                                     QStringLiteral("PDF (*.pdf)")); });
    EXPECT_EQ(startedIn, drafts);
    answering(cancel, [&] { return desktop.chooseJSONFile(nullptr); });
    EXPECT_EQ(startedIn, drafts);
}

} // namespace
} // namespace ink::test
