/*
 * Runs one pick from click to result: the dialog gives a path, the file is read up to a size
 * limit, and either the callback gets the bytes or the refused signal carries the reason.
 */
#include "publish/image_pick_button.h"

#include "platform/regular_file.h"
#include "publish/compile_dialogs.h"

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
    // The list comes from Qt's image plugins at run time; a suffix "png" becomes "*.png".
    for (const QByteArray &suffix : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(suffix));
    return QStringLiteral("Images (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

void ImagePickButton::pick()
{
    const std::optional<QString> path = dialogs_->openFile(this, imageFilter());
    if (!path)
        return;
    const RegularFile::Read read = RegularFile::read(*path, RegularFile::pictureLimit);
    if (!read.bytes) {
        emit refused(QStringLiteral("Couldn't read that image: %1.").arg(read.error));
        return;
    }
    // The callback must be set, since calling an empty std::function throws.
    onPick_(*read.bytes);
}

} // namespace ink
