#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>

#include "theme/scr_binding.h"

class QVBoxLayout;

namespace ink {

class KRField;
class ScrSheet;
class WrappedText;

// A message or a question in the current look: a small sheet with its title,
// the message, an optional detail in the muted ink, a field where the
// question asks for a text, and its buttons at the right end of the footer.
// Escape or the window manager's close answers with no button.
class ScrAlert : public QDialog
{
    Q_OBJECT
public:
    ScrAlert(const QString &title, const QString &message, QWidget *parent = nullptr);

    void setDetail(const QString &detail);
    // A one-line field under the message. It has the focus, its text
    // selected, when the alert opens; Return in it presses the primary button.
    KRField *addField(const QString &placeholder, ScrBinding<QString> text);
    // A button that closes the alert. The primary one is the default: Return
    // presses it and it has the focus when the alert opens.
    QAbstractButton *addButton(const QString &text, bool primary);
    // The button that closed the alert; null when it was closed otherwise.
    QAbstractButton *clickedButton() const { return clicked_; }

    // Shows `message` with an OK button, modal, and returns once it is closed.
    static void inform(QWidget *parent, const QString &title, const QString &message);

    static constexpr int alertWidth = 440;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void fitHeight();

    ScrSheet *sheet_;
    QVBoxLayout *rows_;
    WrappedText *detail_;
    KRField *field_ = nullptr;
    QPointer<QAbstractButton> default_;
    QPointer<QAbstractButton> clicked_;
};

} // namespace ink
