/*
 * Tests how a project becomes a file name, a block of bytes and a file on disk. Small builders
 * make pictures and one awkward novel, and the in-memory tests compare what Exporter returns with
 * the writers' own output or with fixed values. The last test goes further: it writes two novels
 * in five formats to a folder, then hands the files to external programs, skipping those that are
 * not installed. The first test replaces the clock, which is shared by the process, and puts it
 * back before it ends.
 */
#include "model/day_key.h"
#include "model/library.h"
#include "platform/clock.h"
#include "publish/compile_rtf.h"
#include "publish/compile_text.h"
#include "publish/export_document.h"
#include "publish/exporter.h"
#include "publish_fixture.h"
#include "stored_zip_reader.h"
#include "theme/bundled_fonts.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace ink;
using namespace ink::test;

namespace {

// Encodes the picture through an in-memory buffer, so no file is needed, and gives it the data URL
// form that a project's cover field holds.
QString pngDataUrl(QColor colour, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + QString::fromLatin1(bytes.toBase64());
}

// Gives an empty string when the archive cannot be read or has no package document, so a caller's
// search for text in it fails as an ordinary expectation.
QString opfOf(const QByteArray &epub)
{
    for (const auto &f : readStoredZip(epub))
        if (f.name == "OEBPS/content.opf")
            return QString::fromUtf8(f.data);
    return {};
}

// A novel that tries every corner of the writers.
Project adversarial()
{
    // The title mixes tags, both kinds of quotes, an ampersand and a vertical tab, a character
    // that XML 1.0 does not allow even when escaped. The author's name runs right to left.
    Project p = novel(QString("<b>\"Fog\" & 'Rain'</b>") + QChar(0x0B),
                      QString::fromUtf8("נעמה בת־שבע"), {});
    p.logline = "A <tale> of & weather";
    p.genre = "Mystery";
    p.cover = pngDataUrl(QColor(30, 60, 90), {40, 60});
    p.uuid = "0e9c5d8e-1111-4222-8333-444455556666";
    // One chapter stands before the first part, and a later part and chapter have no title. The
    // braces and backslash in the first part's title are control characters in RTF, and the emoji
    // takes two UTF-16 units. The formatted scene covers headings, inline styles, both kinds of
    // list, a quotation, a rule and two alignments.
    p.chapters = {
        chapter("Prologue", {plainScene("Before the parts begin.")}),
        partDivider("The {Crossing} \\ & <more>"),
        chapter(QString::fromUtf8("Rain é 😀"),
                {htmlScene("<h2>A heading</h2><p> <b>bold</b> and <i>it</i> <u>under</u> <s>gone</s></p>"
                           "<ul><li>one * star</li><li>two _under_</li></ul><ol><li>first</li><li>second</li></ol>"
                           "<blockquote><p>A quote &amp; more</p></blockquote><hr>"
                           "<p style=\"text-align:center\">centred</p><p style=\"text-align:justify\">"
                           "justified text that goes on for a while so that it wraps over more than one line "
                           "of the manuscript page, as long paragraphs do.</p>"),
                 plainScene(QString("After the break.\nLine with a control ") + QChar(0x01) + " char.")}),
        partDivider(""),
        chapter("", {plainScene("Last words.")}),
    };
    // In Markdown this separator is itself the syntax for a horizontal rule.
    p.compile.sep = "* * *";
    return p;
}

bool hasTool(const QString &name)
{
    // The search goes through the directories in PATH and gives an empty string when nothing
    // matches.
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// Runs a program to its end, for at most two minutes, and returns what it printed.
QString run(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    // Error output is merged in, so that the failure messages of the tests can show a tool's
    // complaints.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(120000);
    // A crashed program has no meaningful exit code; -1 makes a comparison with 0 fail.
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAll());
}

// The bundled fonts are registered once, before the first test of this suite, because the novels
// are laid out as PDF pages.
class ExportFiles : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { BundledFonts::registerAll(); }
};

} // namespace

TEST(Exporter, FileNames)
{
    // Noon local time on a fixed day, from which the backup name below takes its date.
    Clock::setForTesting([] { return QDateTime(QDate(2025, 3, 9), QTime(12, 0)).toMSecsSinceEpoch(); });
    Project notes = novel("Notes & Ideas", "", {});
    // The space, ampersand and space between the words become a single hyphen.
    EXPECT_EQ(Exporter::filename(ExportKind::md, notes), "Notes-Ideas.md");
    // An empty title and a missing project both fall back to the same word.
    EXPECT_EQ(Exporter::filename(ExportKind::pdf, novel("", "", {})), "manuscript.pdf");
    EXPECT_EQ(Exporter::filename(ExportKind::txt, std::nullopt), "manuscript.txt");
    EXPECT_EQ(Exporter::filename(ExportKind::cover, novel("The Long Way Home", "", {})),
              "The-Long-Way-Home-cover.jpg");
    // The backup name carries the date and leaves out the project's title.
    EXPECT_EQ(Exporter::filename(ExportKind::backup, notes), "inkvale-backup-2025-03-09.json");
    // The setter is static, so a fixed time left in place would reach tests that run later in this
    // process.
    Clock::setForTesting({});
}

TEST(Exporter, DispatchesToTheWriters)
{
    const Project p = novel("Rain", "A", {chapter("Storm", {plainScene("It rained.")})});
    // Plain text and Markdown come from one compile function, told apart by its flag.
    EXPECT_EQ(Exporter::data(ExportKind::txt, p), Compile::toText(p, false).toUtf8());
    EXPECT_EQ(Exporter::data(ExportKind::md, p), Compile::toText(p, true).toUtf8());
    EXPECT_EQ(Exporter::data(ExportKind::rtf, p), Compile::toRTF(p).toUtf8());
    EXPECT_TRUE(Exporter::data(ExportKind::pdf, p).startsWith("%PDF-"));
    // A backup is made from the library, not from the project: without one the result is empty,
    // and with one it is a JSON object.
    EXPECT_TRUE(Exporter::data(ExportKind::backup, p).isEmpty());
    Library library;
    library.projects = {p};
    EXPECT_TRUE(Exporter::data(ExportKind::backup, p, &library).startsWith("{"));
}

TEST(Exporter, BookIdentifiers)
{
    Project p = novel("T", "", {});
    // Without a stored identifier, each call makes a fresh one.
    const QString a = Exporter::bookIdentifier(p);
    EXPECT_NE(a, Exporter::bookIdentifier(p)); // nothing is stored between exports
    EXPECT_FALSE(p.uuid);
    p.uuid = "0e9c5d8e-1111-4222-8333-444455556666";
    EXPECT_EQ(Exporter::bookIdentifier(p), *p.uuid);
    EXPECT_TRUE(opfOf(Exporter::data(ExportKind::epub, p)).contains("urn:uuid:" + *p.uuid));
    // An empty string, a malformed one, upper-case digits and a piece of markup are each replaced
    // by a new identifier. Its 36 characters are 32 hex digits and 4 hyphens.
    for (const QString bad : {"", "not-a-uuid", "0E9C5D8E-1111-4222-8333-444455556666", "\"><x"}) {
        p.uuid = bad;
        const QString id = Exporter::bookIdentifier(p);
        EXPECT_NE(id, bad);
        EXPECT_EQ(id.size(), 36);
    }
}

TEST(Exporter, CoverFollowsTheMode)
{
    const QString picture = pngDataUrl(Qt::red, {30, 50});
    // The expected size shows which source was used: 30 by 50 is the uploaded picture, 1600 by
    // 2400 the drawn design. An upload that is not a complete data URL falls back to the design;
    // mid(5) cuts off exactly the characters "data:".
    const struct
    {
        const char *name;
        std::optional<QString> cover;
        std::optional<QString> mode;
        QSize size;
    } cases[] = {
        {"uploaded picture", picture, std::nullopt, {30, 50}},
        {"explicit upload", picture, QString("upload"), {30, 50}},
        {"design wins over a picture", picture, QString("design"), {1600, 2400}},
        {"no picture, no mode", std::nullopt, std::nullopt, {1600, 2400}},
        {"no data: prefix", picture.mid(5), QString("upload"), {1600, 2400}},
        {"no comma", QString("data:image/png;base64"), QString("upload"), {1600, 2400}},
    };
    for (const auto &c : cases) {
        Project p = novel("Cover", "Me", {});
        p.cover = c.cover;
        p.coverMode = c.mode;
        // Reading the bytes strictly as JPEG also checks that the PNG upload was converted. Bytes
        // that cannot be decoded give an image of size 0 by 0, which matches no row.
        const QImage image = QImage::fromData(Exporter::data(ExportKind::cover, p), "JPEG");
        EXPECT_EQ(image.size(), c.size) << c.name;
    }
}

TEST(Exporter, DocumentWritesExactlyItsBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.bin");
    // Split, or the hex escape would take the "b" of "binary" with it.
    const QByteArray bytes("\0\x01" "binary\xff", 9);
    ASSERT_TRUE(ExportDocument{bytes}.write(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The nine bytes start with a zero and end with 0xFF, so a write that stopped at a terminator
    // or converted text would show here.
    EXPECT_EQ(file.readAll(), bytes);
    QString error;
    // The folder does not exist and is not created; the write returns false and fills in the
    // message.
    EXPECT_FALSE(ExportDocument{bytes}.write(dir.filePath("missing/out.bin"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// Writes every format of a hostile novel and of an empty one into exports/,
// and asks the standard tools that are installed to read them back.
TEST_F(ExportFiles, AdversarialAndEmptyNovelsAreReadableEverywhere)
{
    // The macro has to be a string literal, since it is joined to the suffix at compile time.
    // Unlike a temporary directory, this folder keeps its files after the run.
    const QString folder = QStringLiteral(INKVALE_SCREENSHOT_DIR "/../exports");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QDir exports(folder);
    const struct
    {
        QString name;
        Project project;
    } novels[] = {{"adversarial", adversarial()}, {"empty", novel("", "", {})}};
    const std::pair<ExportKind, QString> kinds[] = {{ExportKind::pdf, "pdf"}, {ExportKind::epub, "epub"},
                                                    {ExportKind::rtf, "rtf"}, {ExportKind::md, "md"},
                                                    {ExportKind::txt, "txt"}};
    for (const auto &n : novels) {
        for (const auto &[kind, ext] : kinds) {
            const QByteArray bytes = Exporter::data(kind, n.project);
            // Failures here end the test, because the tools below need the files.
            ASSERT_FALSE(bytes.isEmpty()) << ext.toStdString();
            ASSERT_TRUE(ExportDocument{bytes}.write(exports.filePath(n.name + "." + ext)));
        }
        const QString base = exports.filePath(n.name);
        int code = 0;
        if (hasTool("qpdf")) {
            // qpdf also ends with a nonzero code when it has only warnings.
            const QString out = run("qpdf", {"--check", base + ".pdf"}, &code);
            EXPECT_EQ(code, 0) << out.toStdString();
        }
        if (hasTool("pdfinfo")) {
            const QString info = run("pdfinfo", {base + ".pdf"});
            // The name is escaped so that it is matched literally. For the empty novel the pattern
            // asks for the label, spaces and the end of the line.
            EXPECT_TRUE(info.contains(QRegularExpression("Author: +" + QRegularExpression::escape(n.project.author) + "\n")))
                << info.toStdString();
            EXPECT_TRUE(info.contains(QRegularExpression("Pages: +\\d+"))) << info.toStdString();
        }
        if (hasTool("pdftotext")) {
            const QString text = run("pdftotext", {base + ".pdf", "-"});
            // These words belong to the title page: the rounded word count and the line naming the
            // author.
            EXPECT_TRUE(text.contains("about ")) << text.toStdString();
            EXPECT_TRUE(text.contains("by ")) << text.toStdString();
        }
        if (hasTool("pandoc")) {
            run("pandoc", {"-f", "markdown", "-t", "plain", base + ".md"}, &code);
            EXPECT_EQ(code, 0);
            run("pandoc", {"-f", "rtf", "-t", "plain", base + ".rtf"}, &code);
            EXPECT_EQ(code, 0);
        }
        const QString epubcheck = "/usr/share/java/epubcheck.jar";
        // The checker is a Java archive, so both the file and a Java runtime have to be there.
        if (QFile::exists(epubcheck) && hasTool("java")) {
            const QString out = run("java", {"-jar", epubcheck, base + ".epub"}, &code);
            EXPECT_EQ(code, 0) << out.toStdString();
            // Warnings alone can leave the exit code at 0, so the message is checked as well.
            EXPECT_TRUE(out.contains("No errors or warnings detected")) << out.toStdString();
        }
    }
    if (hasTool("soffice")) {
        // A word processor opens the RTFs (one start for both): as text, the words come back.
        QTemporaryDir office;
        int code = 0;
        // The profile lives in the temporary directory, which keeps this run apart from the user's
        // settings and from an office program already open.
        const QString out =
            run("soffice",
                {"-env:UserInstallation=" + QUrl::fromLocalFile(office.filePath("profile")).toString(), "--headless",
                 "--norestore", "--convert-to", "txt:Text", "--outdir", office.path(),
                 exports.filePath("adversarial.rtf"), exports.filePath("empty.rtf")},
                &code);
        EXPECT_EQ(code, 0) << out.toStdString();
        // The output folder is new, so the file can only come from this conversion.
        EXPECT_TRUE(QFile::exists(office.filePath("empty.txt"))) << out.toStdString();
        QFile text(office.filePath("adversarial.txt"));
        ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << out.toStdString();
        const QString read = QString::fromUtf8(text.readAll());
        // This is the novel's last paragraph, so finding it shows that reading did not stop early.
        EXPECT_TRUE(read.contains("Last words.")) << read.toStdString();
        // Headings are set in capitals, which the text keeps.
        EXPECT_TRUE(read.contains(QString::fromUtf8("Rain é 😀"), Qt::CaseInsensitive)) << read.toStdString();
    }
}
