#pragma once

#include <QWidget>
#include <array>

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
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Line
    {
        QString text;
        qreal y;
    };
    QList<Line> lines(qreal width, qreal *height) const;

    // Heights at the last few widths asked: a page's layout asks the same
    // widths again and again while it settles, and each answer lays the text out.
    struct Measure
    {
        int width = -1;
        int height = 0;
    };
    mutable std::array<Measure, 4> heights_;

    QString text_;
    ThemedColor color_;
    int maxLines_;
    bool centered_ = false;
};

} // namespace ink
