#pragma once

#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

class QAbstractButton;

namespace ink {

// The one-line message at the bottom centre of the window, on more lines
// when it is wider than the window. A message said leaves by itself 2.6 s
// after it was shown and takes no input; a new message replaces it. One the
// writer must see stays until they close it, with a button that shows the
// file it names in the file manager where it names one.
// It slides up from the bottom edge while it fades in, and back down as it
// goes, unless the desktop asks for reduced motion.
class ToastView : public QWidget
{
    Q_OBJECT
public:
    explicit ToastView(QWidget *parent);

    void say(const QString &text);
    void sayUntilClosed(const QString &text, bool namesFile);
    // The message goes now.
    void clear();
    QString text() const { return text_; }
    static constexpr int showMs = 2600;
    static constexpr int motionMs = 300;

signals:
    void closeClicked();
    void showFileClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enter(const QString &text, bool stays, bool namesFile);
    void place();
    // The text's room, at the top of the message.
    QRect textRect() const;
    // Runs the entrance (towards 1) or the exit (towards 0).
    void slide(qreal to);
    // Once it has gone out, it lets go of its text.
    void settle();

    QString text_;
    QTimer timer_;
    QVariantAnimation motion_;
    qreal shown_ = 0; // 0 below the edge and clear, 1 in place
    QWidget *buttons_;
    QAbstractButton *showFile_;
};

} // namespace ink
