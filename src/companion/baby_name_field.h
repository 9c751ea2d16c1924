#pragma once

#include <QWidget>

class QLineEdit;

namespace ink {

class Store;

// The name of the newborn, who is the human companion's person once the baby
// arrives: every keystroke stores up to 20 characters of it.
class BabyNameField : public QWidget
{
    Q_OBJECT
public:
    explicit BabyNameField(Store &store, QWidget *parent = nullptr);

    QLineEdit *edit() const { return edit_; }
    void refresh();
    static void write(Store &store, const QString &typed);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Store &store_;
    QLineEdit *edit_;
};

} // namespace ink
