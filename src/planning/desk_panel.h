#pragma once

#include <QWidget>

class QVBoxLayout;

namespace ink {

// The desk's panel: its content padded on every edge, on a rounded card of the
// look's panel colour with a hairline.
class DeskPanel : public QWidget
{
    Q_OBJECT
public:
    explicit DeskPanel(qreal padding, int spacing, QWidget *parent = nullptr);
    QVBoxLayout *column() const { return column_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *column_;
};

} // namespace ink
