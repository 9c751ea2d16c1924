#include "publish/image_pick_button.h"

#include "theme/kr_button_style.h"

#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QStringList>

namespace ink {

ImagePickButton::ImagePickButton(const QString &text, bool small, OnPick onPick, QWidget *parent)
    : StyledButton(text, std::make_shared<KRButtonStyle>(false, small), parent), onPick_(std::move(onPick))
{
    setSymbol(QStringLiteral("photo"));
    connect(this, &QPushButton::clicked, this, &ImagePickButton::choose);
}

bool ImagePickButton::pickFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    onPick_(bytes);
    return true;
}

void ImagePickButton::choose()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    const QString path = QFileDialog::getOpenFileName(window(), text(), QString(),
                                                      QStringLiteral("Images (%1)").arg(patterns.join(u' ')));
    if (!path.isEmpty())
        pickFile(path);
}

} // namespace ink
