#pragma once

#include <QWidget>
#include <functional>

#include "theme/brand.h"

namespace ink {

// A chat bubble of the tour's coach demo: its one content widget padded 12
// points on every side over a rounded rectangle whose colour follows the brand.
class ChatBubble : public QWidget
{
    Q_OBJECT
public:
    static constexpr int padding = 12;
    static constexpr qreal radius = 14;

    ChatBubble(QWidget *content, std::function<QColor(Brand)> fill, QWidget *parent = nullptr);

    QWidget *content() const { return content_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *content_;
    std::function<QColor(Brand)> fill_;
};

} // namespace ink
