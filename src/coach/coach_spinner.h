#pragma once

#include <QTimer>
#include <QWidget>

namespace ink {

// A small turning arc that says work is under way; it turns only while shown.
class CoachSpinner : public QWidget
{
    Q_OBJECT
public:
    explicit CoachSpinner(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer timer_;
    int angle_ = 0;
};

} // namespace ink
