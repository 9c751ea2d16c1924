/*
 * Shows a bound colour text as a round swatch and edits it through a colour dialog. The text in
 * the binding is the one stored state: the swatch reads it at each paint, and the dialog writes it
 * back at each pick and then asks for a repaint.
 */
#include "publish/color_well.h"

#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "theme/theme_context.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <cmath>

namespace ink {

namespace {

// The round swatch of the well, ringed in the look's line colour.
class Swatch : public QAbstractButton
{
public:
    // Takes a function rather than a colour, so a repaint is enough to show a new value.
    Swatch(std::function<QColor()> color, QWidget *parent) : QAbstractButton(parent), color_(std::move(color))
    {
        setFixedSize(28, 28);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Theme &t = ThemeContext::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Insetting by 2 leaves a circle 24 across and keeps the wider focus outline from being
        // clipped at the widget's edge.
        const QRectF ring = QRectF(rect()).adjusted(2, 2, -2, -2);
        p.setPen(QPen(hasFocus() ? t.accent : t.line, hasFocus() ? 2 : 1));
        p.setBrush(color_());
        p.drawEllipse(ring);
    }

private:
    std::function<QColor()> color_;
};

// Maps a component to 0 to 255, clamping both ends: 0.5 is 127.5 and rounds to 128, and a negative
// component gives 0.
int byteOf(float component)
{
    if (component >= 1)
        return 255;
    return int(std::lround(std::max(0.0, double(component)) * 255));
}

} // namespace

QString hexString(const QColor &color)
{
    // An invalid colour is written as black, "#000000"; colours held in another model such as HSV
    // are converted to RGB first.
    const QColor rgb = color.isValid() ? color.toRgb() : QColor(Qt::black);
    return QString::asprintf("#%02x%02x%02x", byteOf(rgb.redF()), byteOf(rgb.greenF()), byteOf(rgb.blueF()));
}

ColorWell::ColorWell(const std::optional<QString> &label, ScrBinding<QString> color, QWidget *parent)
    : QWidget(parent), color_(std::move(color))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    swatch_ = new Swatch([this] { return colorFromHex(color_.get()); }, this);
    swatch_->setAccessibleName(label.value_or(QStringLiteral("Color")));
    row->addWidget(swatch_);
    if (label) {
        label_ = new QLabel(*label, this);
        // Plain text keeps a label containing "<" from being read as markup.
        label_->setTextFormat(Qt::PlainText);
        label_->setFont(systemFont(13));
        row->addWidget(label_);
    }
    connect(swatch_, &QAbstractButton::clicked, this, &ColorWell::openChooser);
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, &ColorWell::applyTheme);
    applyTheme();
}

void ColorWell::refresh()
{
    // Nothing here listens to the binding, so a change made elsewhere needs this call to be shown.
    swatch_->update();
}

void ColorWell::openChooser()
{
    // The dialog deletes itself on closing, which nulls the QPointer, so the next click builds a
    // new one. A dialog still open is reused and raised.
    if (!chooser_) {
        chooser_ = new QColorDialog(this);
        chooser_->setAttribute(Qt::WA_DeleteOnClose);
        chooser_->setOption(QColorDialog::ShowAlphaChannel, false);
        // Without buttons there is no cancelling: picks are written as they happen, and closing
        // keeps the last one.
        chooser_->setOption(QColorDialog::NoButtons, true);
        chooser_->setOption(QColorDialog::DontUseNativeDialog, true);
        chooser_->setWindowTitle(swatch_->accessibleName());
        connect(chooser_, &QColorDialog::currentColorChanged, this, [this](const QColor &picked) {
            color_.set(hexString(picked));
            swatch_->update();
        });
    }
    {
        // Without the blocker, loading the stored colour would count as a pick and rewrite the
        // text although the user chose nothing.
        const QSignalBlocker blocker(chooser_);
        chooser_->setCurrentColor(colorFromHex(color_.get()));
    }
    chooser_->show();
    chooser_->raise();
}

void ColorWell::applyTheme()
{
    if (label_) {
        QPalette palette = label_->palette();
        palette.setColor(QPalette::WindowText, ThemeContext::current().muted);
        label_->setPalette(palette);
    }
    swatch_->update();
}

} // namespace ink
