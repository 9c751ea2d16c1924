#pragma once

#include <QWidget>
#include <functional>

class QDialog;

namespace ink {

class LibraryChoiceCard;
struct Library;

// Asks which of two libraries to use when the folder the library moved to
// already holds another one. It is 560 wide and closes only through one of
// its two answers: Escape and the window's close do nothing.
class LibraryChoiceSheet : public QWidget
{
    Q_OBJECT
public:
    static constexpr int sheetWidth = 560;
    static constexpr int sheetMinimumHeight = 320;

    // `there` is the library found in the folder, `here` the Store's.
    LibraryChoiceSheet(const Library &there, const QString &name, const Library &here, QWidget *parent = nullptr);

    // Shows the sheet over `over`'s window. `choose` gets the answer once:
    // true uses the library found there. The dialog deletes itself.
    static QDialog *present(QWidget *over, const QString &uiFont, LibraryChoiceSheet *sheet,
                            std::function<void(bool)> choose);

    // "Last changed Dec 12, 2026 at 3:48 PM", or "Last changed unknown" for a
    // library never saved.
    static QString lastChanged(qint64 savedAt);

    LibraryChoiceCard *thereCard() const { return there_; }
    LibraryChoiceCard *hereCard() const { return here_; }

signals:
    void chosen(bool useThere);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LibraryChoiceCard *there_;
    LibraryChoiceCard *here_;
    bool answered_ = false;
};

} // namespace ink
