#pragma once

#include <QWidget>

class QBoxLayout;

namespace ink {

// Children side by side, top-aligned, when they fit the width at their
// minimum widths; one above the other, each the full width, when they do not.
class ScrFitRow : public QWidget
{
    Q_OBJECT
public:
    ScrFitRow(const QList<QWidget *> &children, int spacing, QWidget *parent = nullptr);

    bool isRow() const;
    // The width the children need side by side.
    int rowWidth() const;

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit(int width);

    QBoxLayout *box_;
    QList<QWidget *> children_;
};

} // namespace ink
