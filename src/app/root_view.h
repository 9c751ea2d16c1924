#pragma once

#include <QPointer>
#include <QStackedLayout>
#include <QWidget>

namespace ink {

// The window's content: one view at a time (the onboarding or the main
// window). A switch can cross-fade: the old view's picture fades out over the
// new one.
class RootView : public QWidget
{
    Q_OBJECT
public:
    explicit RootView(QWidget *parent = nullptr);

    QWidget *current() const { return stack_->currentWidget(); }
    // Shows `view`, adding it first when it is new. The previous view stays
    // with its owner; a fade of 0 ms switches at once.
    void show(QWidget *view, int fadeMs);
    // The fade while it runs.
    QWidget *fade() const { return fade_; }

    static constexpr int enterFadeMs = 450;

private:
    QStackedLayout *stack_;
    QPointer<QWidget> fade_;
};

} // namespace ink
