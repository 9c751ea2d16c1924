#include "theme/page.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "theme/pictured_scroll_bar_style.h"

namespace ink {

namespace {

constexpr int sidePadding = 28;
constexpr int topPadding = 32;
constexpr int bottomPadding = 64;

// Holds the column at most `maxWidth` wide and centred, as tall as its content.
class PageBody : public QWidget
{
public:
    PageBody(qreal maxWidth, QWidget *parent)
        : QWidget(parent)
        , maxWidth_(maxWidth)
        , column_(new QWidget(this))
    {
        auto *layout = new QVBoxLayout(column_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(26);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    QVBoxLayout *column() const { return static_cast<QVBoxLayout *>(column_->layout()); }

    int columnWidth(int width) const
    {
        return std::max(0, int(std::min<qreal>(maxWidth_, width - 2 * sidePadding)));
    }

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override
    {
        const int w = columnWidth(width);
        const int content = column_->hasHeightForWidth() ? column_->heightForWidth(w) : column_->sizeHint().height();
        return topPadding + content + bottomPadding;
    }

    QSize sizeHint() const override
    {
        const int width = int(std::min<qreal>(maxWidth_, column_->sizeHint().width())) + 2 * sidePadding;
        return {width, heightForWidth(width)};
    }

    QSize minimumSizeHint() const override { return {2 * sidePadding, topPadding + bottomPadding}; }

protected:
    void resizeEvent(QResizeEvent *) override { placeColumn(); }

    // The column has no layout of ours around it: when what it holds asks for
    // another height (it grew, or a shorter list in a tall window), the column
    // is placed again, or it would keep the height of its last resize and cut
    // its end or spread the spare height between its rows.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            placeColumn();
            updateGeometry();
        }
        return QWidget::event(event);
    }

private:
    void placeColumn()
    {
        const int w = columnWidth(width());
        // Exactly as tall as the column needs at this width: a layout
        // aligned in a taller box would measure its wrapped texts at their
        // one-line width instead.
        const int content = column_->hasHeightForWidth() ? column_->heightForWidth(w) : column_->sizeHint().height();
        column_->setGeometry((width() - w) / 2, topPadding, w, content);
        // The scroll area measures the height before its scroll bar takes
        // room, and before the content changes; it measures again.
        if (height() != heightForWidth(width()))
            if (QWidget *area = parentWidget() ? parentWidget()->parentWidget() : nullptr)
                QCoreApplication::postEvent(area, new QEvent(QEvent::LayoutRequest));
    }

    qreal maxWidth_;
    QWidget *column_;
};

} // namespace

Page::Page(qreal maxWidth, QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Tab goes to the page's controls, and the page scrolls to show them.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PicturedScrollBarStyle::install(verticalScrollBar());
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    auto *body = new PageBody(maxWidth, this);
    setWidget(body);
    body->setAutoFillBackground(false); // after setWidget, which turns it on
}

QVBoxLayout *Page::column() const
{
    return static_cast<PageBody *>(widget())->column();
}

void Page::addWidget(QWidget *widget, Qt::Alignment alignment)
{
    column()->addWidget(widget, 0, alignment);
}

} // namespace ink
