#pragma once

#include <QWidget>
#include <functional>

namespace ink {

class Store;
class StyledButton;

// The end of the binder: a rule, the three buttons that add a scene, a
// chapter or a part, and the hint on how the binder is used.
class BinderFooter : public QWidget
{
    Q_OBJECT
public:
    // `onPick` runs after each button's operation, when given.
    BinderFooter(Store &store, std::function<void()> onPick, QWidget *parent = nullptr);

    StyledButton *sceneButton() const { return scene_; }
    StyledButton *chapterButton() const { return chapter_; }
    StyledButton *partButton() const { return part_; }

    static const QString hint;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StyledButton *scene_;
    StyledButton *chapter_;
    StyledButton *part_;
};

} // namespace ink
