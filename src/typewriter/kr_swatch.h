#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <optional>

namespace ink {

// One tile of the prize grid: the preview, the title and a status line. An
// item still to be won is faded under a lock, names the achievement that wins
// it and takes no click.
class KRSwatch : public QAbstractButton
{
    Q_OBJECT
public:
    KRSwatch(bool on, bool owned, const QString &title, const std::optional<QString> &lock, const QPixmap &preview,
             QWidget *parent = nullptr);

    static constexpr int columnWidth = 96;
    static constexpr int padding = 6;

    bool isOn() const { return on_; }
    bool isOwned() const { return owned_; }
    // "In use", a blank line, or "Locked · " and the achievement.
    QString status() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool on_;
    bool owned_;
    QString title_;
    std::optional<QString> lock_;
    QPixmap preview_;
};

} // namespace ink
