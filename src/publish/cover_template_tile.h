#pragma once

#include <QAbstractButton>
#include <QImage>
#include <functional>

namespace ink {

// One template of the style grid: its thumbnail in a 2:3 box, outlined in the
// accent when it is the design's template, and its name under it.
class CoverTemplateTile : public QAbstractButton
{
    Q_OBJECT
public:
    CoverTemplateTile(const QString &name, std::function<QImage()> thumbnail, std::function<bool()> isSelected,
                      QWidget *parent = nullptr);
    bool isSelected() const { return isSelected_(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF thumbnailRect() const;

    std::function<QImage()> thumbnail_;
    std::function<bool()> isSelected_;
};

} // namespace ink
