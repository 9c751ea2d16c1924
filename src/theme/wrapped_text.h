#pragma once

#include <QWidget>
#include <optional>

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
    struct Laid
    {
        qreal width = 0;
        qreal height = 0;
        QList<Line> lines;
    };
    // The lines at `width`, laid out again only for another width than last
    // time: the paint comes at the width the layout just asked the height of.
    const Laid &laidOut(qreal width) const;
    Laid layOut(qreal width) const;
    void forgetLayout();

    QString text_;
    ThemedColor color_;
    int maxLines_;
    bool centered_ = false;
    mutable HeightsByWidth heights_;
    // The width of the widest paragraph unwrapped, kept with the heights: a
    // layout asks for the hint again at every pass over its widgets.
    mutable std::optional<int> widest_;
    mutable std::optional<Laid> laid_;
};

} // namespace ink
