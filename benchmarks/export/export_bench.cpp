// Our writers on a 200,000-word novel of 500 scenes against the standard
// converters making the same kind of file: the EPUB against pandoc reading our
// Markdown, the PDF against LibreOffice reading our plain text. `make bench`
// installs both; where one is missing its line says so. Each pair is timed
// in a few paired rounds.

#include "publish/compile_text.h"
#include "publish/epub.h"
#include "publish/manuscript_pdf.h"
#include "support/long_novel.h"
#include "support/paired_rounds.h"
#include "theme/bundled_fonts.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>
#include <functional>

using namespace ink;

namespace {

double wallMs(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// The converter's wall time, or nothing when it is not installed or failed.
std::optional<double> peerMs(const QString &program, const QStringList &arguments, const QString &output)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return std::nullopt;
    QFile::remove(output);
    QProcess process;
    const double ms = wallMs([&] {
        process.start(program, arguments);
        process.waitForFinished(600'000);
    });
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !QFile::exists(output))
        return std::nullopt;
    return ms;
}

// Ours against the converter in a few paired rounds; where the converter is
// missing or fails, its line says so.
void report(const char *line, const char *goal, const std::function<void()> &ours,
            const std::function<std::optional<double>()> &theirs)
{
    bool failed = false;
    const bench::Paired paired = bench::inPairedRounds([&] { return wallMs(ours); },
                                                       [&] {
                                                           const std::optional<double> ms = theirs();
                                                           failed |= !ms;
                                                           return ms.value_or(1);
                                                       },
                                                       3);
    if (failed)
        std::printf("%s: the converter is not installed or failed (ours took %.0f ms)\n", line, paired.first);
    else
        std::printf("%s (goal <= %s) %.3f\n", line, goal, paired.ratio);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BundledFonts::registerAll();
    const Project novel = bench::longNovel();
    QTemporaryDir dir;

    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QByteArray epub;
    const QString markdown = dir.filePath(QStringLiteral("novel.md"));
    write(markdown, Compile::toText(novel, true).toUtf8());
    const QString pandocOut = dir.filePath(QStringLiteral("pandoc.epub"));
    report("EPUB / pandoc", "0.1", [&] { epub = Epub::build(novel, id, QDateTime::currentDateTime()); }, [&] {
        return peerMs(QStringLiteral("pandoc"),
                      {QStringLiteral("-f"), QStringLiteral("markdown"), QStringLiteral("-o"), pandocOut, markdown},
                      pandocOut);
    });

    QByteArray pdf;
    const QString text = dir.filePath(QStringLiteral("novel.txt"));
    write(text, Compile::toText(novel, false).toUtf8());
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()
                               ? QStringLiteral("libreoffice")
                               : QStringLiteral("soffice");
    report("PDF / LibreOffice", "0.5", [&] { pdf = ManuscriptPDF::build(novel); }, [&] {
        return peerMs(office,
                      {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://") + dir.filePath("office"),
                       QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), dir.path(), text},
                      dir.filePath(QStringLiteral("novel.pdf")));
    });
    return epub.isEmpty() || pdf.isEmpty() ? 1 : 0;
}
