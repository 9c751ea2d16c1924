#pragma once

#include <QPointer>
#include <QWidget>

class QBoxLayout;

namespace ink {

class SoftShadow;

// A panel of a main screen: its content inset by `padding` on every edge, on a
// rounded card of the look's paper with a hairline and a soft drop shadow.
class PanelBackground : public QWidget
{
    Q_OBJECT
public:
    PanelBackground(qreal radius, qreal padding, QWidget *parent = nullptr);

    // The content: one widget, or a column to fill (made on first use).
    void setContent(QWidget *content);
    QBoxLayout *column(int spacing);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateShadow();

    qreal radius_;
    SoftShadow *shadow_;
};

} // namespace ink
