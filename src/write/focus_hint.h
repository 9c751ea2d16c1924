#pragma once

#include <QWidget>

namespace ink {

// "Focus mode · press Esc to return" on a capsule at the foot of the page;
// it never takes a click and is hidden while focus mode is idle.
class FocusHint : public QWidget
{
    Q_OBJECT
public:
    explicit FocusHint(QWidget *parent = nullptr);

    QString text() const;
    QSize sizeHint() const override;

    static constexpr int bottomGap = 14;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ink
