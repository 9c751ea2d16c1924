#pragma once

#include <QAbstractButton>
#include <QWidget>

#include "app/app_icon_choice.h"

namespace ink {

// One choice of the app icon picker: its preview, framed by a ring in the
// accent while chosen, over its title and a subtitle 112 wide.
class AppIconTile : public QAbstractButton
{
    Q_OBJECT
public:
    explicit AppIconTile(AppIconChoice choice, QWidget *parent = nullptr);

    AppIconChoice choice() const { return choice_; }
    void setSelected(bool selected);
    bool isSelected() const { return isChecked(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override;

private:
    QRectF previewRect() const;
    int subtitleHeight() const;

    AppIconChoice choice_;
};

// The "App icon" row of the Look settings: the three choices side by side and
// a note on where the choice shows.
class AppIconPicker : public QWidget
{
    Q_OBJECT
public:
    explicit AppIconPicker(QWidget *parent = nullptr);

    QList<AppIconTile *> tiles() const { return tiles_; }

private:
    void follow();

    QList<AppIconTile *> tiles_;
};

} // namespace ink
