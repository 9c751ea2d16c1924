#pragma once

#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

namespace ink {

// The one-line message at the bottom centre of the window, on more lines
// when it is wider than the window. It takes no input and leaves by itself
// 2.6 s after it was shown; a new message replaces it.
// It slides up from the bottom edge while it fades in, and back down as it
// goes, unless the desktop asks for reduced motion.
class ToastView : public QWidget
{
    Q_OBJECT
public:
    explicit ToastView(QWidget *parent);

    void say(const QString &text);
    QString text() const { return text_; }
    static constexpr int showMs = 2600;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    // Runs the entrance (towards 1) or the exit (towards 0).
    void slide(qreal to);
    // Once it has gone out, it lets go of its text.
    void settle();

    QString text_;
    QTimer timer_;
    QVariantAnimation motion_;
    qreal shown_ = 0; // 0 below the edge and clear, 1 in place
};

} // namespace ink
