#pragma once

#include <QColor>
#include <QGradientStops>
#include <QWidget>

namespace ink {

// A miniature typewriter body in one of the machine finishes.
class PrizeMachineSwatch : public QWidget
{
    Q_OBJECT
public:
    struct Finish {
        QGradientStops body;
        bool diagonal = false; // the rainbow runs corner to corner, the others top to bottom
        QColor keys;
        QColor rims;
    };
    // The finish of an id, compared exactly; an unknown id is the factory finish.
    static Finish colors(const QString &id);
    static void draw(QPainter &painter, const QString &id, const QRectF &box);

    explicit PrizeMachineSwatch(const QString &id, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString id_;
};

} // namespace ink
