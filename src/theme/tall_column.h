#pragma once

#include <QHash>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QRect>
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
// A page of thousands of scenes is a column of thousands of widgets, and a
// key changes the height of one: the column keeps each widget's height at
// its width and asks again only the widgets that may have changed, then
// moves only the widgets below them. It learns of a change at once where it
// can (a widget resized from outside, shown or hidden, a column among its
// widgets that changed inside), so that its height is right as soon as it is
// asked; a widget that asks for another height tells it only through a
// layout request, in the next turn, and then every widget that is not a
// column is asked again. A column among the widgets of a column tells it of
// its own changes; the outermost tells its parent (a scroll area) through a
// layout request. Placing waits for the next turn.
class TallColumn : public QWidget
{
    Q_OBJECT
public:
    explicit TallColumn(QWidget *parent = nullptr);

    void setMargins(const QMargins &margins);
    QMargins margins() const { return margins_; }
    // The widgets, top to bottom, made children of the column and shown with it.
    void setWidgets(const QList<QWidget *> &widgets);
    QList<QWidget *> widgets() const;
    // `to` takes the place of `from`, shown; `from` is hidden and stays the caller's.
    void replaceWidget(QWidget *from, QWidget *to);
    // Places the widgets now rather than in the next turn, and the widgets
    // of the columns among them that changed.
    void settle();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Entry
    {
        QPointer<QWidget> widget;
        int height = 0;  // asked at the measured width; 0 while hidden
        bool stale = true;
        int top = 0;     // where the column last put it
        QRect placed;
    };

    int innerWidth(int width) const;
    // The widths and heights asked afresh of every widget, for a width the
    // kept heights are not for.
    int heightOfAll(int inner) const;
    // Asks again the heights of the widgets that may have changed, at the
    // column's own width.
    void measure() const;
    void place();
    // The widget at `index` (every widget, for -1) may ask for another
    // height, and be placed again.
    void markStale(qsizetype index);
    // Told up: the column queues its placing and tells whoever places it.
    void changed();
    void stale(qsizetype index);
    void widgetChanged(QWidget *widget);
    void queuePlace();

    QMargins margins_;
    mutable QList<Entry> entries_;
    QHash<const QObject *, qsizetype> index_;
    // The kept heights: measured at `measuredInner_`, those of `staleIndices_`
    // (every one, where `allStale_`) to be asked again.
    mutable int measuredInner_ = -1;
    mutable int total_ = 0;
    mutable bool allStale_ = true;
    mutable QList<qsizetype> staleIndices_;
    // The first and last widgets whose place or height may have changed
    // since they were placed.
    qsizetype firstUnplaced_ = 0;
    qsizetype lastUnplaced_ = -1;
    bool placeQueued_ = false;
    // Columns among the widgets with changes of their own to place.
    QList<QPointer<TallColumn>> unsettled_;
};

} // namespace ink
