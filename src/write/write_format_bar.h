#pragma once

#include <QFrame>
#include <QPointer>
#include <functional>

#include "theme/scroll_strip.h"

class QAbstractButton;
class QFrame;

namespace ink {

class GlyphButton;
class MenuFaceButton;
struct WFormat;

// The format bar: undo and redo, the paragraph style menu, the character
// toggles, text colour and highlight pickers, lists, indents, alignment, the
// scene break and clear formatting. Every control sends one command to the
// writing controller; the toggles show the format at the active editor's
// caret. It binds no keys: the Format and Edit menus carry the shortcuts.
// A page too narrow for the row scrolls it sideways.
class WriteFormatBar : public ScrollStrip
{
    Q_OBJECT
public:
    explicit WriteFormatBar(QWidget *parent = nullptr);

    static const QList<std::pair<QString, QString>> &styles();
    static const QStringList &colorSwatches();
    static const QStringList &markSwatches();

    // The control with this help text (tooltip).
    QAbstractButton *button(const QString &help) const;
    MenuFaceButton *styleMenu() const { return style_; }
    // The open picker, if any.
    QFrame *colorPicker() const { return colors_; }
    QFrame *markPicker() const { return marks_; }
    bool showColors() const { return colors_ && colors_->isVisible(); }
    bool showMarks() const { return marks_ && marks_->isVisible(); }

    // Reads the format at the caret again.
    void refresh();

private:
    GlyphButton *add(GlyphButton *button, std::function<bool()> on, const WFormat &command);
    void place(QWidget *item);
    void separator();
    void toggleColors();
    void toggleMarks();
    QFrame *picker(QWidget *owner, const QStringList &colors, const std::function<void(const QString &)> &chosen,
                   bool clearControl);
    void closePickers();
    void togglePicker(QPointer<QFrame> &open, QWidget *owner, const QStringList &colors, bool clearControl,
                      const std::function<void(const QString &)> &chosen);

    QList<std::pair<GlyphButton *, std::function<bool()>>> toggles_;
    MenuFaceButton *style_;
    GlyphButton *colorButton_;
    GlyphButton *markButton_;
    QPointer<QFrame> colors_;
    QPointer<QFrame> marks_;
};

} // namespace ink
