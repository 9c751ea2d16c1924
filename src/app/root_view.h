#pragma once

#include <QPointer>
#include <QStackedLayout>
#include <QWidget>

namespace ink {

// The window's content: one view at a time (the onboarding or the main
// window). A switch can cross-fade: the old view's picture fades out over the
// new one. A splash may cover it all from the first frame until its owner
// takes it away, and then fades out the same way.
class RootView : public QWidget
{
    Q_OBJECT
public:
    explicit RootView(QWidget *parent = nullptr);

    QWidget *current() const { return stack_->currentWidget(); }
    // Shows `view`, adding it first when it is new. The previous view stays
    // with its owner; a fade of 0 ms switches at once.
    void show(QWidget *view, int fadeMs);
    // Covers the views with `splash` (taking it) until `uncover`.
    void cover(QWidget *splash);
    void uncover();
    QWidget *splash() const { return splash_; }
    // The fade while it runs.
    QWidget *fade() const { return fade_; }

    static constexpr int enterFadeMs = 450;
    static constexpr int splashFadeMs = 300;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Fades a picture of what the window showed out over what it shows now.
    void fadeOut(const QPixmap &picture, int fadeMs);
    // The picture of a widget the window shows as its pixels have it.
    QPixmap shownPicture(QWidget *widget) const;

    QStackedLayout *stack_;
    QPointer<QWidget> splash_;
    QPointer<QWidget> fade_;
};

} // namespace ink
