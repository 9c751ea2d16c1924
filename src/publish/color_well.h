#pragma once

#include "theme/scr_binding.h"

#include <QAbstractButton>
#include <QColor>
#include <QColorDialog>
#include <QPointer>


class QLabel;

namespace ink {

// The stored text of a picked colour: "#" and six lower-case hexadecimal
// digits of its sRGB components, opacity left out.
QString hexString(const QColor &color);

// A colour swatch bound to a colour text, with an optional label after it.
// Clicked, it opens the colour chooser without opacity, and every colour the
// chooser reports is written back at once.
class ColorWell : public QWidget
{
    Q_OBJECT
public:
    ColorWell(const std::optional<QString> &label, ScrBinding<QString> color, QWidget *parent = nullptr);
    QAbstractButton *swatch() const { return swatch_; }
    QColorDialog *chooser() const { return chooser_; }
    void refresh();

private:
    void openChooser();
    void applyTheme();

    ScrBinding<QString> color_;
    QAbstractButton *swatch_;
    QLabel *label_ = nullptr;
    QPointer<QColorDialog> chooser_;
};

} // namespace ink
