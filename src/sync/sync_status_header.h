#pragma once

#include <QWidget>

class QLabel;

namespace ink {

class SyncLogo;

// The top of a sync panel: the badge of where the library lives, a bold
// title and one or two lines under it (the folder, or the place).
class SyncStatusHeader : public QWidget
{
    Q_OBJECT
public:
    explicit SyncStatusHeader(QWidget *parent = nullptr);

    void setStatus(const QString &logoId, const QString &title, const QString &line);

    SyncLogo *logo() const { return logo_; }
    QLabel *title() const { return title_; }
    QLabel *line() const { return line_; }

private:
    SyncLogo *logo_;
    QLabel *title_;
    QLabel *line_;
};

} // namespace ink
