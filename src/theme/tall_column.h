#pragma once

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QWidget>

namespace ink {

// A column of widgets stacked top to bottom, each as tall as it asks to be at
// the column's width less its margins; a widget of a fixed width stands in
// the middle, the others take the whole width. Qt's layouts bound every size
// they reckon to 524,287 pixels, which the text of a long scene passes: a
// scene's block laid out by one was cut there, and the page below the cut
// stayed blank paper whatever the text view drew. The column's own heights
// have no such bound.
//
// A widget whose height changes tells the column (a layout request), which
// places its widgets again in the next turn and tells its own parent: a
// column, or the scroll area it is the content of.
class TallColumn : public QWidget
{
    Q_OBJECT
public:
    explicit TallColumn(QWidget *parent = nullptr);

    void setMargins(const QMargins &margins);
    // The widgets, top to bottom, made children of the column and shown with it.
    void setWidgets(const QList<QWidget *> &widgets);
    QList<QWidget *> widgets() const;
    // `to` takes the place of `from`, which stays the caller's.
    void replaceWidget(QWidget *from, QWidget *to);
    // Places the widgets now rather than in the next turn, and the widgets
    // of the columns among them.
    void settle();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int innerWidth(int width) const;
    void place();

    QMargins margins_;
    QList<QPointer<QWidget>> widgets_;
};

} // namespace ink
