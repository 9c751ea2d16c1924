#pragma once

#include <QAbstractButton>

#include "theme/theme.h"

namespace ink {

// The tile of one look in the look chooser: a small preview of the look (its
// swatch, its accent as a dot, its paper as a strip) over its name, framed in
// the look in use and outlined in the accent while it is the chosen one. The
// keyboard's focus is a dashed line in the ink inside the tile, so that it is
// never taken for a second chosen look.
class ScrLookTile : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ScrLookTile(ThemeLook look, QWidget *parent = nullptr);

    void setOn(bool on);
    bool isOn() const { return isChecked(); }
    const ThemeLook &look() const { return look_; }
    // "Match my system" for the system look, else the look's label.
    QString name() const;
    QRect previewRect() const;
    // Whether the tile marks that the keyboard brought the focus to it.
    bool showsKeyboardFocus() const { return hasFocus() && keyboardFocus_; }
    // Where that mark runs.
    QRectF focusMarkRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The font the name is drawn in.
    QFont shownNameFont() const;
    void paintSwatch(QPainter &p, const QRectF &preview) const;

    ThemeLook look_;
    bool keyboardFocus_ = false;
};

} // namespace ink
