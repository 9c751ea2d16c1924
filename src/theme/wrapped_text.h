#pragma once

#include <QWidget>

#include "theme/heights_by_width.h"
#include "theme/themed_color.h"

namespace ink {

// Plain text that wraps at word boundaries to the width it is given, optionally
// cut after `maxLines` lines with an ellipsis. It never reads its text as markup.
class WrappedText : public QWidget
{
    Q_OBJECT
public:
    WrappedText(const QString &text, const QFont &font, ThemedColor color, int maxLines = 0,
                QWidget *parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString &text);
    void setColor(ThemedColor color);
    // Each line centred in the width instead of starting at the left.
    void setCentered(bool centered);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Line
    {
        QString text;
        qreal y;
    };
    QList<Line> lines(qreal width, qreal *height) const;

    QString text_;
    ThemedColor color_;
    int maxLines_;
    bool centered_ = false;
    mutable HeightsByWidth heights_;
};

} // namespace ink
