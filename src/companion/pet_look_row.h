#pragma once

#include <QList>
#include <QWidget>

class QLabel;

namespace ink {

class PetFlowLayout;

// One labelled row of a look editor: a short caption in a fixed column at the
// left and the row's chips or dots flowing over as many lines as they need.
class PetLookRow : public QWidget
{
    Q_OBJECT
public:
    PetLookRow(const QString &label, const QList<QWidget *> &items, QWidget *parent = nullptr);

    QLabel *caption() const { return caption_; }
    QWidget *items() const { return items_; }

protected:
    bool event(QEvent *event) override;

private:
    void restyle();

    QLabel *caption_;
    QWidget *items_;
};

} // namespace ink
