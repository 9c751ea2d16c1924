#pragma once

#include <QScrollArea>

class QVBoxLayout;

namespace ink {

// The scrolling frame of a main screen: a column of content, at most `maxWidth`
// wide, centred in the width, over the window's own background.
class Page : public QScrollArea
{
    Q_OBJECT
public:
    explicit Page(qreal maxWidth, QWidget *parent = nullptr);

    // Adds a widget to the column; it fills the column's width unless an
    // alignment holds it at its own width.
    void addWidget(QWidget *widget, Qt::Alignment alignment = {});
    QVBoxLayout *column() const;
};

} // namespace ink
