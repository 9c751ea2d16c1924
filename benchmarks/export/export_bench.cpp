// Our writers on a 200,000-word novel of 500 scenes against the standard
// converters making the same kind of file: the EPUB against pandoc reading our
// Markdown, the PDF against LibreOffice reading our plain text. `make bench`
// installs both; where one is missing its line says so.

#include "publish/compile_text.h"
#include "publish/epub.h"
#include "publish/manuscript_pdf.h"
#include "support/long_novel.h"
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

void report(const char *line, const char *goal, double ours, const std::optional<double> &theirs)
{
    if (!theirs)
        std::printf("%s: the converter is not installed or failed (ours took %.0f ms)\n", line, ours);
    else
        std::printf("%s (goal <= %s) %.3f\n", line, goal, ours / *theirs);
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
    const double epubMs = wallMs([&] { epub = Epub::build(novel, id, QDateTime::currentDateTime()); });
    const QString markdown = dir.filePath(QStringLiteral("novel.md"));
    write(markdown, Compile::toText(novel, true).toUtf8());
    const QString pandocOut = dir.filePath(QStringLiteral("pandoc.epub"));
    report("EPUB / pandoc", "0.1", epubMs,
           peerMs(QStringLiteral("pandoc"), {QStringLiteral("-f"), QStringLiteral("markdown"), QStringLiteral("-o"),
                                             pandocOut, markdown},
                  pandocOut));

    QByteArray pdf;
    const double pdfMs = wallMs([&] { pdf = ManuscriptPDF::build(novel); });
    const QString text = dir.filePath(QStringLiteral("novel.txt"));
    write(text, Compile::toText(novel, false).toUtf8());
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()
                               ? QStringLiteral("libreoffice")
                               : QStringLiteral("soffice");
    report("PDF / LibreOffice", "0.5", pdfMs,
           peerMs(office,
                  {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://") + dir.filePath("office"),
                   QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), dir.path(), text},
                  dir.filePath(QStringLiteral("novel.pdf"))));
    return epub.isEmpty() || pdf.isEmpty() ? 1 : 0;
}
