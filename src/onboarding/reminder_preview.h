#pragma once

#include <QSvgRenderer>
#include <QVariantAnimation>
#include <QWidget>

namespace ink {

// The example of the daily reminder on the reminders page: a small dark screen
// with the chosen time as a large clock, and the notification banner, which
// slides down into place and fades in.
class ReminderPreview : public QWidget
{
    Q_OBJECT
public:
    static constexpr int maxWidth = 440;
    static constexpr int screenHeight = 190;
    static constexpr int bannerDrop = 30;

    explicit ReminderPreview(QWidget *parent = nullptr);

    void setClock(const QString &clock);
    void setBody(const QString &body);
    QString clock() const { return clock_; }
    QString body() const { return body_; }

    // Brings the banner in after half a second, or at once with reduced motion.
    void enter(bool reduceMotion);
    // 0 before the entrance, 1 once the banner sits in place.
    qreal bannerIn() const { return in_; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The banner's rectangle and its body text's rectangle inside it, for a width.
    QRectF bannerRect(qreal width) const;
    QRectF bodyRect(const QRectF &banner) const;
    void refreshAccessibleName();

    QString clock_;
    QString body_;
    qreal in_ = 0;
    QVariantAnimation entrance_;
    QSvgRenderer icon_;
};

} // namespace ink
