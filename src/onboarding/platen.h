#pragma once

#include <QWidget>

namespace ink {

// The roller of the welcome page's typewriter under its sheet of paper: a dark
// roller between two knobs, drawn the same on both stages. It takes the width
// it is given and is 30 pixels tall.
class Platen : public QWidget
{
    Q_OBJECT
public:
    explicit Platen(QWidget *parent = nullptr);

    static constexpr int height = 30;
    QSize sizeHint() const override { return {500, height}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ink
