#pragma once

#include <QWidget>

namespace ink {

// A stage or title label: outlined in the accent once reached (`on`), filled
// with it for the current one (`strong`), dashed and muted before.
class PetEvoChip : public QWidget
{
    Q_OBJECT
public:
    PetEvoChip(const QString &text, bool on, bool strong, QWidget *parent = nullptr);

    QString text() const { return text_; }
    bool isOn() const { return on_; }
    bool isStrong() const { return strong_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;

    QString text_;
    bool on_;
    bool strong_;
};

} // namespace ink
