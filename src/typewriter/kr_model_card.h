#pragma once

#include <QAbstractButton>

class QLabel;

namespace ink {

class Store;

// The chosen typewriter as a card: its picture in the chosen finish, name and
// era, and "Choose…", which opens the model sheet.
class KRModelCard : public QAbstractButton
{
    Q_OBJECT
public:
    explicit KRModelCard(Store &store, QWidget *parent = nullptr);

    void refresh();
    QString modelName() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Store &store_;
    QLabel *picture_;
    QLabel *name_;
    QLabel *era_;
};

} // namespace ink
