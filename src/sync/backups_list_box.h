#pragma once

#include <QWidget>

namespace ink {

// The rounded paper box the backups are listed in, a hairline between rows.
class BackupsListBox : public QWidget
{
    Q_OBJECT
public:
    explicit BackupsListBox(QWidget *parent = nullptr);
    void addRow(QWidget *row);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ink
