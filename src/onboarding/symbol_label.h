#pragma once

#include <QColor>
#include <QWidget>

namespace ink {

// A system symbol at a font size, in a colour the page sets, centred in a
// frame of a fixed width.
class SymbolLabel : public QWidget
{
public:
    SymbolLabel(const QString &symbol, qreal fontSize, int frameWidth, QWidget *parent);
    void set(const QString &symbol, const QColor &color);
    QString symbol() const { return symbol_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString symbol_;
    qreal side_;
    QColor color_;
};

} // namespace ink
