#pragma once

#include "theme/styled_button.h"

#include <QByteArray>
#include <functional>
#include <memory>

namespace ink {

class CompileDialogs;

// A button that opens a file dialog for one picture and hands the chosen
// file's bytes to its owner. A cancelled dialog gives no call; a file that
// cannot be read (no regular file, larger than RegularFile::pictureLimit)
// is refused with the reason; whether the bytes are a readable picture is
// the owner's concern.
class ImagePickButton : public StyledButton
{
    Q_OBJECT
public:
    using OnPick = std::function<void(const QByteArray &)>;

    ImagePickButton(const QString &text, std::shared_ptr<const ButtonStyle> style, OnPick onPick,
                    std::shared_ptr<CompileDialogs> dialogs, QWidget *parent = nullptr);

    // "Images (*.bmp *.gif *.jpeg …)": every type QImageReader reads.
    static QString imageFilter();

    // Opens the dialog, as a click does.
    void pick();

signals:
    // A toast's words on why the chosen file was not read.
    void refused(const QString &why);

private:
    OnPick onPick_;
    std::shared_ptr<CompileDialogs> dialogs_;
};

} // namespace ink
