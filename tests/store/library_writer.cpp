// Stands in for another device: rewrites library.json the way a synchronised
// copy of the application would, atomically, with a given save stamp.
// Usage: library_writer <folder> <savedAt> <novel title>
#include <QCoreApplication>
#include <QSaveFile>
#include <QString>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const QString json = QStringLiteral(
        R"({"version":1,"savedAt":%1,"projects":[{"id":"other","title":"%2","chapters":[]}],)"
        R"("settings":{"ui":{"view":"library"}}})").arg(args[2], args[3]);
    QSaveFile file(args[1] + QStringLiteral("/library.json"));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(json.toUtf8());
    return file.commit() ? 0 : 1;
}
