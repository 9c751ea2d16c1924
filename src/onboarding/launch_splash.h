#pragma once

#include <QImage>
#include <memory>

#include "theme/brand_stage.h"

namespace ink {

class MireloKey;

// What covers the window while the application opens: the logo key and the
// product's name on the brand stage, dark with a dark look. It is one element
// for assistive technology, "Inkvale is opening", which is why it draws the
// key itself instead of holding it as a child.
class LaunchSplash : public BrandStage
{
    Q_OBJECT
public:
    explicit LaunchSplash(QWidget *parent = nullptr);
    ~LaunchSplash() override;

    static constexpr qreal keySize = 72;
    QColor nameColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The key's own widget, never shown: the splash renders it.
    std::unique_ptr<QWidget> keyHolder_;
    MireloKey *key_;
    QImage glow_;
};

} // namespace ink
