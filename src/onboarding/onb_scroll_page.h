#pragma once

#include <QWidget>

class QScrollArea;

namespace ink {

// What the first run's scrolling pages share: a see-through scroll area whose
// column is held at least a share of the visible height (so that a short
// column can sit in its middle), and new colours whenever the brand over the
// page changes or the page moves under another parent.
class OnbScrollPage : public QWidget
{
    Q_OBJECT
public:
    QScrollArea *scrollArea() const { return scroll_; }

protected:
    explicit OnbScrollPage(QWidget *parent);

    // A frameless scroll area without background, child of `parent`, showing
    // `column`; `held`, `column` or a widget inside it, is kept at least
    // `share` of the visible height.
    QScrollArea *makeScrollArea(QWidget *column, QWidget *held, qreal share, QWidget *parent);
    // Sets the page's own colours from the brand over it.
    virtual void recolour() {}

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QScrollArea *scroll_ = nullptr;
    QWidget *held_ = nullptr;
    qreal share_ = 1;
};

} // namespace ink
