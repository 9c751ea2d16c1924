#pragma once

#include <QAbstractButton>

namespace ink {

// One genre of the genres page: a capsule with the genre's symbol (a check
// while it is on) and its name, red and white while on. Clicking asks the page
// to toggle it; the chip does not change by itself.
class GenreChip : public QAbstractButton
{
    Q_OBJECT
public:
    GenreChip(const QString &name, const QString &symbol, bool on, QWidget *parent = nullptr);

    QString name() const { return text(); }
    bool isOn() const { return isChecked(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override {}

private:
    QString symbol_;
};

} // namespace ink
