#pragma once

#include <QWidget>

namespace ink {

class KRMachine;
class MachineDrawing;
class SequenceRunner;
class Store;
class TypedText;
struct TourDemoContext;

// The tour's first miniature: a chapter's opening typed onto paper over the
// machine the writer picked, each key going down as its character lands, with
// the key sounds and the closing bell of the library's own settings (silent
// while its sound is off). It types once each time it comes on screen; under
// reduced motion the text shows whole and the bell rings at once.
class TypewriterDemo : public QWidget
{
    Q_OBJECT
public:
    static const QString &text();
    static constexpr qreal naturalWidth = 640;
    static constexpr qreal baseScale = 0.84;
    static constexpr int typingDelayMs = 500;

    TypewriterDemo(const TourDemoContext &context, QWidget *parent = nullptr);

    // How much the paper and machine are drawn at: less in an area narrower
    // than the machine, never more for a taller one.
    qreal drawnScale() const;
    // Presses the key of a typed character for a moment; none for a line break.
    void press(const QString &character);

    KRMachine *machine() const { return machine_; }
    MachineDrawing *drawing() const { return drawing_; }
    TypedText *typed() const { return typed_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void ringBell();

    Store &store_;
    KRMachine *machine_;
    SequenceRunner *runner_;
    // The paper over the machine at full size, never shown itself: drawn
    // scaled into this view.
    QWidget *stage_;
    TypedText *typed_;
    MachineDrawing *drawing_;
};

} // namespace ink
