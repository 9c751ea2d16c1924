#pragma once

#include <QColor>
#include <QWidget>

namespace ink {

// A small sheet of one of the papers with a typed specimen on it.
class PrizePaperSwatch : public QWidget
{
    Q_OBJECT
public:
    static constexpr QSize sheet{52, 66};

    // What the sheet's surface is made of.
    struct Fill {
        QColor base;
        bool spots = false; // the parchment's two soft spots
        bool grid = false;  // the graph paper's lines
    };
    // The surface of an id, compared exactly; an unknown id is bond white.
    static Fill fill(const QString &id);
    // The sheet with its shadow, its top-left corner at `at`.
    static void draw(QPainter &painter, const QString &id, const QPointF &at);

    explicit PrizePaperSwatch(const QString &id, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString id_;
};

} // namespace ink
