#pragma once

#include <QList>
#include <QRect>
#include <QWidget>
#include <utility>

#include "theme/scr_binding.h"

namespace ink {

// A compact row of segments choosing one text value. Each segment is as wide
// as its label plus padding; the chosen one is drawn inverted. A value none
// of the options has selects nothing and is left alone.
class ScrSegmented : public QWidget
{
    Q_OBJECT
public:
    using Option = std::pair<QString, QString>; // value, label

    ScrSegmented(QList<Option> options, ScrBinding<QString> selection, QWidget *parent = nullptr);

    bool isSelected(int index) const;
    QList<QRect> segmentRects() const;
    QList<QRect> dividerRects() const;
    // Redraws after the bound value changed elsewhere.
    void refresh() { update(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int segmentAt(const QPoint &pos) const;

    QList<Option> options_;
    ScrBinding<QString> selection_;
    int pressed_ = -1;
};

} // namespace ink
