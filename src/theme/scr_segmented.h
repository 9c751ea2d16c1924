#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

#include "theme/scr_binding.h"

namespace ink {

// A compact row of segments choosing one text value. Each segment is as wide
// as its label plus padding; the chosen one is drawn inverted. A value none
// of the options has selects nothing and is left alone. A click on the chosen
// segment writes its value again; a disabled segment is faded and takes none.
class ScrSegmented : public QWidget
{
    Q_OBJECT
public:
    struct Option
    {
        QString value;
        QString label;
        bool enabled = true;
        QString help; // the tooltip; the label when empty

        bool operator==(const Option &) const = default;
    };

    ScrSegmented(QList<Option> options, ScrBinding<QString> selection, QWidget *parent = nullptr);

    bool isSelected(int index) const;
    void setOptions(QList<Option> options);
    const QList<Option> &options() const { return options_; }
    QList<QRect> segmentRects() const;
    QList<QRect> dividerRects() const;
    // Redraws after the bound value changed elsewhere.
    void refresh() { update(); }
    // Space above and below each label; 5 unless set.
    void setVerticalPadding(int padding);
    // The tooltip of the segment at a point; empty between segments.
    QString helpAt(const QPoint &pos) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    int segmentAt(const QPoint &pos) const;
    void pick(int index);

    QList<Option> options_;
    ScrBinding<QString> selection_;
    int pressed_ = -1;
    int padY_ = 5;
};

} // namespace ink
