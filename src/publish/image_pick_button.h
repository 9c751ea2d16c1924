#pragma once

#include "theme/styled_button.h"

#include <QByteArray>
#include <functional>

namespace ink {

// A button that lets the writer pick one image file and hands its bytes on.
// A cancelled dialog or a file that cannot be read does nothing.
class ImagePickButton : public StyledButton
{
    Q_OBJECT
public:
    using OnPick = std::function<void(const QByteArray &)>;
    ImagePickButton(const QString &text, bool small, OnPick onPick, QWidget *parent = nullptr);

    // Reads the file and hands its bytes on; false when it cannot be read.
    bool pickFile(const QString &path);

private:
    void choose();

    OnPick onPick_;
};

} // namespace ink
