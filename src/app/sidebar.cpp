#include "app/sidebar.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/page_registry.h"
#include "app/sidebar_footer.h"
#include "platform/symbol_icon.h"
#include "theme/eyebrow.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

QFont pixelFont(const QString &family, int px, QFont::Weight weight = QFont::Normal)
{
    QFont font = family.isEmpty() ? QFont() : QFont(family);
    font.setPixelSize(px);
    font.setWeight(weight);
    return font;
}

QLinearGradient gradAcross(const QRectF &rect, const QList<QColor> &stops)
{
    QLinearGradient gradient(rect.topLeft(), rect.topRight());
    for (int i = 0; i < stops.size(); ++i)
        gradient.setColorAt(stops.size() == 1 ? 0 : qreal(i) / (stops.size() - 1), stops[i]);
    return gradient;
}

// One page row: icon, title and an optional count, marked when its page is shown.
class NavRow : public QAbstractButton
{
public:
    NavRow(const PageEntry &page, std::optional<QString> count, bool marked, QWidget *parent)
        : QAbstractButton(parent), page_(page), count_(std::move(count)), marked_(marked)
    {
        setObjectName(QStringLiteral("navRow_") + page.raw);
        setAccessibleName(page.title);
        setFixedHeight(36);
        setFocusPolicy(Qt::NoFocus);
    }

    QSize sizeHint() const override { return {200, 36}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Theme &t = ThemeContext::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool bright = t.id == QLatin1String("rainbow") || t.id == QLatin1String("neon");
        QColor color = t.muted;
        if (marked_) {
            p.setPen(Qt::NoPen);
            if (bright)
                p.setBrush(gradAcross(rect(), t.grad));
            else
                p.setBrush(t.ink);
            p.drawRoundedRect(QRectF(rect()), 10, 10);
            color = bright ? QColor(Qt::white) : t.panel;
        }
        const QRectF inner = QRectF(rect()).adjusted(10, 8, -10, -8);
        SymbolIcon::paint(p, QRectF(inner.left(), inner.top(), 20, inner.height()), page_.icon, color);
        p.setPen(color);
        p.setFont(pixelFont(QString(), 14, QFont::Medium));
        p.drawText(inner.adjusted(30, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, page_.title);
        if (count_) {
            QColor faint = color;
            faint.setAlphaF(0.55f);
            p.setPen(faint);
            p.setFont(pixelFont(QString(), 11));
            p.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, *count_);
        }
    }

private:
    PageEntry page_;
    std::optional<QString> count_;
    bool marked_;
};

// The logo and the product name; does nothing when clicked.
class BrandHeader : public QWidget
{
public:
    explicit BrandHeader(QWidget *parent) : QWidget(parent) { setFixedHeight(26 + 14); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Theme &t = ThemeContext::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF logo(10, 0, 26, 26);
        p.setPen(Qt::NoPen);
        p.setBrush(gradAcross(logo, t.grad));
        p.drawEllipse(logo);
        p.setBrush(t.paper);
        p.drawEllipse(logo.adjusted(2.5, 2.5, -2.5, -2.5));
        p.setPen(t.ink);
        p.setFont(pixelFont(QStringLiteral("Special Elite"), 15));
        p.drawText(logo, Qt::AlignCenter, QStringLiteral("I"));
        p.setFont(pixelFont(QStringLiteral("Special Elite"), 22));
        p.drawText(QRectF(logo.right() + 10, 0, width() - logo.right() - 20, 26), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Inkvale"));
    }
};

} // namespace

Sidebar::Sidebar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sidebar"));
    setMinimumWidth(220);
    setMaximumWidth(280);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 12, 8, 12);
    column->setSpacing(2);
    column->addWidget(new BrandHeader(this));

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *list = new QWidget(scroll);
    rows_ = new QVBoxLayout(list);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(2);
    scroll->setWidget(list);
    list->setAutoFillBackground(false); // after setWidget, which turns it on
    column->addWidget(scroll, 1);

    footer_ = new SidebarFooter(this);
    column->addWidget(footer_);
    connect(footer_, &SidebarFooter::companionClicked, this, &Sidebar::companionClicked);
    connect(footer_, &SidebarFooter::settingsClicked, this, &Sidebar::settingsClicked);
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, [this] { rebuildRows(); });
    rebuildRows();
}

void Sidebar::setState(const SidebarState &state)
{
    state_ = state;
    footer_->setState(state);
    rebuildRows();
}

void Sidebar::rebuildRows()
{
    while (QLayoutItem *item = rows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget *list = rows_->parentWidget();
    const auto addRow = [&](const PageEntry &page, std::optional<QString> count) {
        auto *row = new NavRow(page, std::move(count), page.raw == state_.currentPage, list);
        connect(row, &QAbstractButton::clicked, this, [this, raw = page.raw] { emit pageClicked(raw); });
        rows_->addWidget(row);
    };
    const QList<PageEntry> &pages = PageRegistry::pages();
    addRow(pages[0], QString::number(state_.novels));
    addRow(pages[1], QString::number(state_.unlocked) + QStringLiteral("/19"));
    if (state_.novelTitle) {
        auto *eyebrow = new Eyebrow(tr("Current novel"), list);
        eyebrow->setContentsMargins(10, 18, 10, 0);
        rows_->addWidget(eyebrow);
        auto *title = new QLabel(*state_.novelTitle, list);
        title->setObjectName(QStringLiteral("novelTitle"));
        title->setTextFormat(Qt::PlainText);
        title->setWordWrap(true);
        title->setFont(pixelFont(QStringLiteral("Courier Prime"), 15, QFont::Bold));
        title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2);
        title->setContentsMargins(10, 0, 10, 6);
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, ThemeContext::current().ink);
        title->setPalette(palette);
        rows_->addWidget(title);
        const QHash<QString, int> counts = {{QStringLiteral("plan"), state_.scenes},
                                            {QStringLiteral("ideas"), state_.ideas},
                                            {QStringLiteral("chars"), state_.characters}};
        for (qsizetype i = 2; i < pages.size(); ++i) {
            const auto count = counts.constFind(pages[i].raw);
            addRow(pages[i], count == counts.constEnd() ? std::nullopt
                                                         : std::optional<QString>(QString::number(*count)));
        }
    }
    rows_->addStretch(1);
}

void Sidebar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), ThemeContext::current().panel);
}

} // namespace ink
