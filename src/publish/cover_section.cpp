/*
 * Builds a collapsible panel section whose open state is reached through two functions given by
 * the caller. A click on the header passes the opposite of the current state to setOpen_, then
 * refresh reads the state again and shows or hides the body. The header asks for the same state on
 * each paint to choose its chevron. Code that changes the state by another route must call refresh
 * itself.
 */
#include "publish/cover_section.h"

#include "platform/symbol_icon.h"
#include "theme/font_family.h"
#include "theme/theme_context.h"

#include <QBoxLayout>
#include <QPainter>

namespace ink {

namespace {

class SectionHeader : public QAbstractButton
{
public:
    SectionHeader(const QString &title, std::function<bool()> isOpen, QWidget *parent)
        : QAbstractButton(parent), isOpen_(std::move(isOpen))
    {
        setText(title);
        setAccessibleName(title);
        setFont(systemFont(14, QFont::DemiBold));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {200, fontMetrics().height() + 6}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Theme &t = ThemeContext::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(t.ink);
        p.setFont(font());
        // Keeps the title 6 pixels clear of the chevron, which starts 16 pixels from the right
        // edge.
        const QRect textRect = rect().adjusted(0, 0, -22, 0);
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text());
        SymbolIcon::paint(p, QRectF(width() - 16, (height() - 14) / 2.0, 14, 14),
                          isOpen_() ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"), t.ink);
        if (hasFocus()) {
            p.setPen(QPen(t.accent, 2));
            p.setBrush(Qt::NoBrush);
            // Inset by half the 2 pixel pen, so the focus ring is not cut at the widget's edge.
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
        }
    }

private:
    std::function<bool()> isOpen_;
};

} // namespace

CoverSection::CoverSection(const QString &title, std::function<bool()> isOpen, std::function<void(bool)> setOpen,
                           QWidget *parent)
    : PanelBackground(14, 14, parent), isOpen_(std::move(isOpen)), setOpen_(std::move(setOpen))
{
    QBoxLayout *column = this->column(10);
    // Passes the member, since the parameter isOpen was already moved from in the initialiser
    // list.
    header_ = new SectionHeader(title, isOpen_, this);
    column->addWidget(header_);
    body_ = new QWidget(this);
    bodyColumn_ = new QVBoxLayout(body_);
    bodyColumn_->setContentsMargins(0, 0, 0, 0);
    bodyColumn_->setSpacing(10);
    column->addWidget(body_);
    connect(header_, &QAbstractButton::clicked, this, [this] {
        // Must come before refresh, which relies on isOpen_ giving the new state.
        setOpen_(!isOpen_());
        refresh();
    });
    refresh();
}

void CoverSection::refresh()
{
    body_->setVisible(isOpen_());
    header_->update();
}

} // namespace ink
