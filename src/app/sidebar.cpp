/*
 * Builds the navigation column once and afterwards only updates it from a SidebarState. The
 * constructor makes the brand header, a scrolling list with a row for each registered page, and
 * the footer; setState then decides which rows show, which one is marked and what counts they
 * carry. Clicks travel the other way: rows and footer only emit signals, so the mark moves when
 * the owner hands in a state with the new page, not on the click itself.
 */
#include "app/sidebar.h"

#include <QAbstractButton>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "app/page_registry.h"
#include "app/sidebar_footer.h"
#include "platform/symbol_icon.h"
#include "theme/brand.h"
#include "theme/eyebrow.h"
#include "theme/scr_paint.h"
#include "theme/wrapped_text.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

// An empty family keeps the application's default font. The size is in pixels, as are the fixed
// row heights the text is drawn into.
QFont pixelFont(const QString &family, int px, QFont::Weight weight = QFont::Normal)
{
    QFont font = family.isEmpty() ? QFont() : QFont(family);
    font.setPixelSize(px);
    font.setWeight(weight);
    return font;
}

// Spreads the stops evenly from the left edge to the right: three colours sit at 0, 0.5 and 1. A
// single colour goes to 0, since the even spacing would divide by zero.
QLinearGradient gradAcross(const QRectF &rect, const QList<QColor> &stops)
{
    QLinearGradient gradient(rect.topLeft(), rect.topRight());
    for (int i = 0; i < stops.size(); ++i)
        gradient.setColorAt(stops.size() == 1 ? 0 : qreal(i) / (stops.size() - 1), stops[i]);
    return gradient;
}

} // namespace

// One page row: icon, title and an optional count, marked when its page is shown.
class NavRow : public QAbstractButton
{
public:
    NavRow(const PageEntry &page, QWidget *parent)
        : QAbstractButton(parent), page_(page)
    {
        // The object name carries the page's raw value, so each row can be found by its page.
        setObjectName(QStringLiteral("navRow_") + page.raw);
        setAccessibleName(page.title);
        setFixedHeight(36);
        // Tab reaches the rows; a click does not take the focus from the page.
        setFocusPolicy(Qt::TabFocus);
        // Equals the corner radius of the mark painted in paintEvent, so that a focus ring can
        // follow the same shape.
        setProperty("focusRingRadius", 10);
    }

    const QString &raw() const { return page_.raw; }

    // Takes the count and the mark together, and repaints only when one of them differs; setState
    // calls this for each row at every change it lets through.
    void setCount(std::optional<QString> count, bool marked)
    {
        if (count == count_ && marked == marked_)
            return;
        count_ = std::move(count);
        marked_ = marked;
        update();
    }

    QSize sizeHint() const override { return {200, 36}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Theme &t = ThemeContext::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // These two themes mark the row with their gradient and white text; the others use the ink
        // colour with text in the panel colour. An unmarked row has no fill and muted text.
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
        // Of the fixed 36 pixels, 8 above and below leave a 20 pixel square for the icon. The
        // title starts 30 pixels in, which puts a gap of 10 after the icon.
        const QRectF inner = QRectF(rect()).adjusted(10, 8, -10, -8);
        SymbolIcon::paint(p, QRectF(inner.left(), inner.top(), 20, inner.height()), page_.icon, color);
        p.setPen(color);
        p.setFont(pixelFont(QString(), 14, QFont::Medium));
        p.drawText(inner.adjusted(30, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, page_.title);
        if (count_) {
            // The count is a paler shade of the row's own text colour, so it stays readable on the
            // mark as well as on the bare panel.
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
    bool marked_ = false;
};

namespace {

// The logo and the product name; does nothing when clicked.
class BrandHeader : public QWidget
{
public:
    // The logo's 26 pixels plus 14 of empty room before the rows.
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
        // Covers all but the outer 2.5 pixels of the gradient disc, which leaves a ring around the
        // initial.
        p.drawEllipse(logo.adjusted(2.5, 2.5, -2.5, -2.5));
        p.setPen(t.ink);
        p.setFont(pixelFont(QStringLiteral("Special Elite"), 15));
        p.drawText(logo, Qt::AlignCenter, Brand::initial());
        p.setFont(pixelFont(QStringLiteral("Special Elite"), 22));
        // The logo ends at x 36, so the name starts at 46 and its area stops 10 pixels before the
        // right edge.
        p.drawText(QRectF(logo.right() + 10, 0, width() - logo.right() - 20, 26), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Inkvale"));
    }
};

} // namespace

// The order in which the parts are made matters: setState at the end writes to the novel's head,
// the rows and the footer without checking for null.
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
    scroll->setFocusPolicy(Qt::NoFocus); // the rows take the focus, not the list
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *list = new QWidget(scroll);
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    scroll->setWidget(list);
    list->setAutoFillBackground(false); // after setWidget, which turns it on
    column->addWidget(scroll, 1);

    // Every row exists from the start, in reading order, so that Tab walks them
    // in order and a row keeps the focus while the library changes.
    const QList<PageEntry> &pages = PageRegistry::pages();
    for (const PageEntry &page : pages) {
        // The novel's head goes right above the "desk" row. It is made nowhere else, so the
        // registry must hold a page with that raw value.
        if (page.raw == QLatin1String("desk"))
            rows->addWidget(novelHead(list));
        auto *row = new NavRow(page, list);
        // The raw value is copied into the handler, which runs long after the loop's reference has
        // gone.
        connect(row, &QAbstractButton::clicked, this, [this, raw = page.raw] { emit pageClicked(raw); });
        rows->addWidget(row);
        rows_.append(row);
    }
    // Takes up the spare height below the rows, so they stay together at the top when the novel's
    // pages are hidden.
    rows->addStretch(1);

    footer_ = new SidebarFooter(this);
    column->addWidget(footer_);
    connect(footer_, &SidebarFooter::companionClicked, this, &Sidebar::companionClicked);
    connect(footer_, &SidebarFooter::settingsClicked, this, &Sidebar::settingsClicked);
    ScrPaint::followTheme(this);
    // Passes state_ to itself, so the comparison in setState would find nothing new; applied_ is
    // still false and lets this first call through.
    setState(state_);
}

// The eyebrow "Current novel" over the novel's title, cut after two lines.
QWidget *Sidebar::novelHead(QWidget *parent)
{
    novelHead_ = new QWidget(parent);
    auto *column = new QVBoxLayout(novelHead_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *eyebrow = new Eyebrow(tr("Current novel"), novelHead_);
    eyebrow->setContentsMargins(10, 18, 10, 0);
    column->addWidget(eyebrow);
    novelTitle_ = new WrappedText(QString(), pixelFont(QStringLiteral("Courier Prime"), 15, QFont::Bold), &Theme::ink,
                                  2, novelHead_);
    novelTitle_->setObjectName(QStringLiteral("novelTitle"));
    // A layout of its own gives the title the same 10 pixel inset as the eyebrow and the contents
    // of the rows.
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(10, 0, 10, 6);
    titleRow->addWidget(novelTitle_);
    column->addLayout(titleRow);
    return novelHead_;
}

// Brings every part in line with the state, or returns at once if that state is already on screen.
// The call to exchange must stay on the left of the test, so that applied_ is set even by the
// first call.
void Sidebar::setState(const SidebarState &state)
{
    // Most keys change none of the figures shown here.
    if (std::exchange(applied_, true) && state == state_)
        return;
    state_ = state;
    footer_->setState(state);
    const bool novel = state_.novelTitle.has_value();
    novelHead_->setVisible(novel);
    novelTitle_->setText(state_.novelTitle.value_or(QString()));
    // Counts are looked up by raw page value; a page without an entry here, such as "desk", shows
    // no figure. Three unlocked rewards read "3/19".
    const QHash<QString, QString> counts = {
        {QStringLiteral("library"), QString::number(state_.novels)},
        {QStringLiteral("rewards"), QString::number(state_.unlocked) + QStringLiteral("/19")},
        {QStringLiteral("plan"), QString::number(state_.scenes)},
        {QStringLiteral("ideas"), QString::number(state_.ideas)},
        {QStringLiteral("chars"), QString::number(state_.characters)}};
    for (NavRow *row : std::as_const(rows_)) {
        const auto count = counts.constFind(row->raw());
        row->setCount(count == counts.constEnd() ? std::nullopt : std::optional<QString>(*count),
                      row->raw() == state_.currentPage);
        // Without a current novel only these two rows stay; the others are hidden rather than
        // removed, and keep their place in the list.
        const bool always = row->raw() == QLatin1String("library") || row->raw() == QLatin1String("rewards");
        row->setVisible(always || novel);
    }
}

void Sidebar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), ThemeContext::current().panel);
}

} // namespace ink
