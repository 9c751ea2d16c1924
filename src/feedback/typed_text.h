#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "model/settings.h"

class QTextLayout;

namespace ink {

// A text that types itself out like a typewriter: one character at a time with
// an uneven rhythm, a red block caret after the last one, and, when asked, the
// key sound of the writer's machine for each. It takes the size of the whole
// text from the start, so nothing around it moves. With reduced motion the text
// shows whole at once, silently.
class TypedText : public QWidget
{
    Q_OBJECT
public:
    TypedText(const QString &text, const QFont &font, const QColor &color, double speed, double delay, bool clack,
              std::optional<Settings> settings, QWidget *parent = nullptr);

    // Called once the whole text shows.
    void setOnDone(std::function<void()> onDone) { onDone_ = std::move(onDone); }
    // Called with each character as it appears.
    void setOnChar(std::function<void(const QString &)> onChar) { onChar_ = std::move(onChar); }

    QString text() const { return text_; }
    // A new text clears the line and types it from the start.
    void setText(const QString &text);
    // Recolours the text where it stands, the typing going on.
    void setColor(const QColor &color);

    int shown() const { return shown_; }
    int characterCount() const { return int(characters_.size()); }

    // Lets another clock pace the typing (a page's timed sequence): `wait`
    // runs its step the given milliseconds later. Without it the text keeps
    // its own timer.
    using Wait = std::function<void(int ms, std::function<void()> step)>;
    void setPacing(Wait wait) { pacing_ = std::move(wait); }
    // Types from the start, on screen or not (for a text another view draws);
    // `stop` ends the typing where it is, without announcing it done.
    void play();
    void stop();

    // Lets long text wrap at word boundaries to the widget's width.
    void setWrapping(bool wrap);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return wrap_; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void step();
    void waitThen(int ms);
    void strike(const QString &character) const;
    // Lays `text` out in lines of `width` (unbounded without wrapping); returns its height.
    qreal layOut(QTextLayout &layout, qreal width) const;

    QString text_;
    QStringList characters_;
    QColor color_;
    double speed_;
    double delay_;
    bool clack_;
    bool wrap_ = false;
    std::optional<Settings> settings_;
    std::function<void()> onDone_;
    std::function<void(const QString &)> onChar_;
    int shown_ = 0;
    bool running_ = false;
    QTimer timer_;
    Wait pacing_;
    // Counts the runs, so that a paced step of a stopped run does nothing.
    int run_ = 0;
};

} // namespace ink
