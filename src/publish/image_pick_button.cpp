#include "publish/image_pick_button.h"

#include "publish/compile_dialogs.h"

#include <QFile>
#include <QImageReader>

namespace ink {

ImagePickButton::ImagePickButton(const QString &text, std::shared_ptr<const ButtonStyle> style, OnPick onPick,
                                 std::shared_ptr<CompileDialogs> dialogs, QWidget *parent)
    : StyledButton(text, std::move(style), parent)
    , onPick_(std::move(onPick))
    , dialogs_(std::move(dialogs))
{
    connect(this, &QPushButton::clicked, this, &ImagePickButton::pick);
}

QString ImagePickButton::imageFilter()
{
    QStringList patterns;
    for (const QByteArray &suffix : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(suffix));
    return QStringLiteral("Images (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

void ImagePickButton::pick()
{
    const std::optional<QString> path = dialogs_->openFile(this, imageFilter());
    if (!path)
        return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return;
    onPick_(bytes);
}

} // namespace ink
