#pragma once

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace ink {

// The framed panel that holds a whole look editor: its content stacked on
// paper inside a hairline frame, as wide as it is given.
class PetLookBox : public QWidget
{
    Q_OBJECT
public:
    explicit PetLookBox(const QList<QWidget *> &content = {}, QWidget *parent = nullptr);

    void addWidget(QWidget *widget);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void restyle();

    QVBoxLayout *column_;
};

} // namespace ink
