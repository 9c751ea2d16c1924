#pragma once

#include <QAbstractButton>

class QHBoxLayout;

namespace ink {

class SoftShadow;
class SpringValue;

// A full-width card that stands for one choice of a list: the page puts its
// face (icon, texts, check) into `row` and decides on a click whether the card
// is selected; the card never changes that itself. Selected cards take a red
// tint and a 2-pixel red border.
class ChoiceCard : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ChoiceCard(bool selected, QWidget *parent = nullptr);

    QHBoxLayout *row() const { return row_; }
    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected);

    QColor fillColor() const;
    QColor borderColor() const;
    qreal borderWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override {}
    bool event(QEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    void updateShadow();

    QHBoxLayout *row_;
    SoftShadow *shadow_;
    qreal progress_;
    SpringValue *selection_;
};

} // namespace ink
