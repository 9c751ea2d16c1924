#pragma once

#include <QFont>
#include <QVariantAnimation>
#include <QWidget>

namespace ink {

// A word label that rises and fades away: it comes on 20 points above its
// place, fully there, and over 1.2 s eases out to 90 points above, gone. It
// then stays invisible until its owner removes it. It is drawn in the brand's
// accent.
class FloatUp : public QWidget
{
    Q_OBJECT
public:
    static constexpr int riseMs = 1200;
    static constexpr qreal startLift = 20;
    static constexpr qreal endLift = 90;

    FloatUp(const QString &text, const QFont &font, qreal scale, QWidget *parent);

    QString text() const { return text_; }
    // 0 while it stands at its start, 1 once it has risen and faded.
    qreal up() const { return up_; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString text_;
    QFont font_;
    qreal scale_;
    qreal up_ = 0;
    QVariantAnimation rise_;
};

} // namespace ink
