#pragma once

#include <QFileDialog>
#include <QString>

class QWidget;

namespace ink {

// The desktop's file and folder choosers, all alike: each starts in the folder
// the writer last chose something in, from any of them, and before that in
// the Documents folder; none starts in the folder the program was started from.
namespace FileChooser {

// Where the next chooser starts.
QString startFolder();

// A chooser over `parent`'s window, starting in startFolder(), that notes the
// folder of what is chosen in it. The caller shows it and owns it.
QFileDialog *make(QWidget *parent, const QString &caption, QFileDialog::FileMode mode, const QString &filter = {});

// Modal choosers; an empty path when cancelled.
QString openFile(QWidget *parent, const QString &caption, const QString &filter);
// Offers `name` to save as; `suffix` is added to a name typed without one.
QString saveFile(QWidget *parent, const QString &caption, const QString &name, const QString &filter,
                 const QString &suffix = {});
QString folder(QWidget *parent, const QString &caption);

} // namespace FileChooser
} // namespace ink
