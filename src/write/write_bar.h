#pragma once

#include <optional>

#include "theme/scroll_strip.h"
#include "write/write_bar_model.h"

class QLabel;

namespace ink {

class GlyphButton;
class MenuFaceButton;
class Store;
class StyledButton;
class WIconButton;
class WSeg;
class WrappedText;

// The top bar of the writing screen: binder toggle, editor or typewriter,
// previous and next around the scope picker, the breadcrumb, the word count,
// the tools of the mode, the sensory, sound and scrolling toggles, the
// inspector toggle and focus mode. It keeps no state: `refresh` sets every
// control from the Store and the writing controller. Below the width its row
// needs, the row scrolls sideways.
class WriteBar : public ScrollStrip
{
    Q_OBJECT
public:
    explicit WriteBar(Store &store, QWidget *parent = nullptr);

    void refresh(const Project &project, const std::optional<WScope> &scope, bool compact, qreal width);
    // After a key, when the settings and the writing controller are as they
    // were: the controls are set again only when what the row shows moved.
    void followTyping(const Project &project, const std::optional<WScope> &scope, bool compact, qreal width);
    const WriteBarModel &model() const { return model_; }

    // The controls, for the screen's tests.
    QWidget *control(const QString &name) const;
    WSeg *modeSwitch() const { return mode_; }
    WSeg *scopeSeg() const { return scopeSeg_; }
    MenuFaceButton *scopeMenu() const { return scopeMenu_; }
    QLabel *countLine() const { return count_; }
    WrappedText *breadcrumb() const { return crumb_; }

    static constexpr int carriageReturnDelayMs = 150;
    static constexpr int caretPlacementDelayMs = 100;

private:
    WIconButton *toggle(const QString &name, const QString &icon, const QString &help, std::function<void()> action);
    GlyphButton *fontButton(const QString &label, qreal size, const QString &help, int step);
    WriteBarModel modelFor(const Project &project, const std::optional<WScope> &scope, bool compact, qreal width) const;
    // Sets the controls to show `model` and the settings.
    void apply(WriteBarModel model, bool compact);

    void toggleSide(bool binder);
    void pickMode(const QString &mode);
    void toggleHands();
    void toggleKeys();
    void stepFontSize(int step);
    void toggleSound();
    void toggleTypewriterScrolling();
    void pickScope(const QString &id);

    Store &store_;
    WriteBarModel model_;
    bool compact_ = false;
    QString shownMode_;

    WIconButton *binder_;
    WSeg *mode_;
    WSeg *scopeSeg_;
    MenuFaceButton *scopeMenu_;
    WrappedText *crumb_;
    QLabel *count_;
    StyledButton *chooser_;
    WIconButton *hands_;
    WIconButton *keys_;
    WIconButton *split_;
    GlyphButton *smaller_;
    GlyphButton *larger_;
    WIconButton *sensory_;
    WIconButton *sound_;
    WIconButton *scrolling_;
    WIconButton *inspector_;
    StyledButton *focus_;
};

} // namespace ink
