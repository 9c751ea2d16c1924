#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace ink {

// One titled section of the settings: a small upper-case heading under a
// hairline, then the section's content.
class ScrSettingsSection : public QWidget
{
    Q_OBJECT
public:
    explicit ScrSettingsSection(const QString &title, QWidget *parent = nullptr);

    void addWidget(QWidget *widget);
    QVBoxLayout *contentLayout() const { return column_; }
    QLabel *heading() const { return heading_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *heading_;
    QVBoxLayout *column_;
};

} // namespace ink
