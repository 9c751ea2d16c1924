#pragma once

#include <QWidget>

class QLabel;

namespace ink {

// The reminder at the end of the settings: the few shortcuts worth knowing,
// as one line of fixed text in a rounded paper box.
class ShortcutsBox : public QWidget
{
    Q_OBJECT
public:
    explicit ShortcutsBox(QWidget *parent = nullptr);

    static QString line();
    QLabel *lineLabel() const { return line_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *heading_;
    QLabel *line_;
};

} // namespace ink
