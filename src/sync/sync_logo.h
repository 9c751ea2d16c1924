#pragma once

#include <QBrush>
#include <QWidget>

class QPainter;

namespace ink {

// The square badge of a cloud provider ("google", "dropbox", "icloud",
// "onedrive"); any other id, "local" among them, draws the grey house.
// Always 28 by 28, whatever the text around it.
class SyncLogo : public QWidget
{
    Q_OBJECT
public:
    static constexpr int side = 28;

    explicit SyncLogo(const QString &id, QWidget *parent = nullptr);

    QString id() const { return id_; }
    void setId(const QString &id);
    // Dims the whole badge (a provider that is not set up).
    void setOpacity(qreal opacity);
    qreal opacity() const { return opacity_; }

    // The badge's fill over `rect`: a gradient for Google Drive, else one colour.
    static QBrush fill(const QString &id, const QRectF &rect);
    static QString symbol(const QString &id);
    // The badge drawn into a square whose top left corner is `at`.
    static void paint(QPainter &painter, const QPointF &at, const QString &id, qreal opacity = 1);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString id_;
    qreal opacity_ = 1;
};

} // namespace ink
