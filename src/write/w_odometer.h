#pragma once

#include <QList>
#include <QWidget>

#include "write/w_kept_picture.h"

namespace ink {

class SpringValue;

// A word count as rolling digit wheels on a dark plate: one wheel per digit
// and a dimmed comma between groups of three. Wheels are kept by their place
// in the text, so a new value rolls each wheel whose digit changed and leaves
// the others standing; a place that turns from digit to comma or back is
// replaced without a roll. Drawn at a scale of its ideal size.
class WOdometer : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal wheelWidth = 20.4;
    static constexpr qreal rowHeight = 33;
    static constexpr qreal commaWidth = 9;

    explicit WOdometer(QWidget *parent = nullptr);

    // "0," and three digits below 1,000; the grouped number above 999.
    static QString text(qint64 value);
    // The plate's size at scale 1 for a text.
    static QSizeF idealSize(const QString &text);

    qint64 value() const { return value_; }
    void setValue(qint64 value);
    void setScale(qreal scale);

    // The places of the text: a wheel's digit, or -1 for a comma.
    QList<int> digits() const;
    bool isRolling(int place) const;
    // How far a wheel has turned, in digits from 0.
    double turnOf(int place) const;

    QSize sizeHint() const override;
    void paintAt(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Place {
        int digit = -1; // -1: the comma
        SpringValue *turn = nullptr;
        int shownOff = 0; // pixels from the digit, as last drawn
    };
    // How far a wheel stands from its digit, in whole pixels of the screen:
    // it is drawn from there, so a frame that moves it by less than a pixel
    // draws nothing, and a wheel at rest stands exactly at its digit.
    qreal pixelsPerDigit() const;
    int pixelsOff(const Place &place) const;
    double shownTurn(const Place &place) const;
    void paintWheel(QPainter &painter, const QRectF &window, double turn) const;
    // Where each place shows on the plate at scale 1: a wheel's window, or the
    // comma's cell.
    QList<QRectF> cells() const;
    // The pixels a turning wheel changes: that of `place`, or of the wheel
    // whose cell is `cell`.
    QRect wheelArea(int place) const;
    QRect areaOf(const QRectF &cell) const;

    qint64 value_ = 0;
    qreal scale_ = 1;
    QList<Place> places_;
    WKeptPicture picture_;
};

} // namespace ink
