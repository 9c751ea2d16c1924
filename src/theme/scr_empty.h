#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace ink {

// What a list or board shows while it has nothing: its content centred in
// muted colours inside a dashed rounded frame as wide as the space offered.
// The screen's own background shows through.
class ScrEmpty : public QWidget
{
    Q_OBJECT
public:
    explicit ScrEmpty(QWidget *parent = nullptr);

    // Adds a widget, centred; it keeps any colour of its own.
    void addWidget(QWidget *widget);
    // Adds a line of text, wrapped and centred line by line.
    QLabel *addText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *column_;
};

} // namespace ink
