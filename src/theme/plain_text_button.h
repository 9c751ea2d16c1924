#pragma once

#include <QAbstractButton>

namespace ink {

// A button that is only its text, in the look's muted colour (a quiet action
// beside a heading or under a picture), with optional padding at the sides.
class PlainTextButton : public QAbstractButton
{
    Q_OBJECT
public:
    PlainTextButton(const QString &text, qreal fontSize, qreal sidePadding = 0, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal sidePadding_;
};

} // namespace ink
