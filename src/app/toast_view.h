#pragma once

#include <QTimer>
#include <QWidget>

namespace ink {

// The one-line message at the bottom centre of the window. It takes no input
// and leaves by itself 2.6 s after it was shown; a new message replaces it.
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

    QString text_;
    QTimer timer_;
};

} // namespace ink
