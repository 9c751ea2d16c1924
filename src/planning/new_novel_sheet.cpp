/*
 * Asks for a title, an author and a template, and creates the novel. The fields are bound to
 * title_ and author_, and a click on a row sets template_, so create() just reads the three
 * members, hands them to ShelfActions and closes. Both buttons end in finish(), which accepts or
 * rejects the dialog around the sheet.
 */
#include "planning/new_novel_sheet.h"

#include <QDialog>
#include <QFontMetricsF>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "model/examples.h"
#include "planning/shelf_actions.h"
#include "platform/symbol_icon.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/kr_field.h"
#include "theme/scr_field.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

// Gives for example "1 chapter · 3 scenes"; the s is left out for exactly 1.
QString outlineSummary(const Examples::Template &t)
{
    const auto count = [](qsizetype n, const char *word) {
        return fmt(n) + QLatin1Char(' ') + QLatin1String(word) + (n == 1 ? "" : "s");
    };
    return count(t.chapters.size(), "chapter") + QStringLiteral(" · ") + count(t.sceneCount(), "scene");
}

// One template to choose: a radio mark, the name and the outline's size, on
// a rounded card that the whole of which takes the click.
class TemplateRow : public QAbstractButton
{
public:
    TemplateRow(const Examples::Template &t, QWidget *parent)
        : QAbstractButton(parent), name_(t.name), summary_(outlineSummary(t))
    {
        // templateRow() finds the row by this name, so the prefix must be the same in both places.
        setObjectName(QStringLiteral("templateRow-") + t.id);
        setCheckable(true);
        // Exclusive among the checkable buttons with the same parent, so the rows must share one;
        // the sheet's constructor gives them `templates`.
        setAutoExclusive(true);
        setAccessibleName(name_);
        setCursor(Qt::PointingHandCursor);
        setProperty("focusRingRadius", 10);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The colours are read while painting, so a new theme needs just a repaint.
        connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, qOverload<>(&QWidget::update));
    }

    QSize sizeHint() const override
    {
        const qreal text = QFontMetricsF(nameFont()).height() + 2 + QFontMetricsF(summaryFont()).height();
        // The 18 is the 9 above and below in paintEvent, and the 2 is its gap between the texts:
        // heights of 17 and 15 give 34 + 18 = 52.
        return {300, int(std::ceil(text)) + 18};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Theme &t = ThemeContext::current();
        const bool on = isChecked();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        ScrPaint::roundedBox(p, QRectF(rect()), 10, on ? t.accentSoft : t.paper, on ? t.accent : t.line,
                             on ? 1.5 : 1);
        const QRectF inner = QRectF(rect()).adjusted(12, 9, -12, -9);
        const qreal mark = SymbolIcon::sideForFontSize(16);
        SymbolIcon::paint(p, QRectF(inner.left(), inner.center().y() - mark / 2, mark, mark),
                          on ? QStringLiteral("largecircle.fill.circle") : QStringLiteral("circle"),
                          on ? t.accent : t.muted);
        const qreal x = inner.left() + mark + 12;
        const QFontMetricsF nameMetrics(nameFont());
        const QFontMetricsF summaryMetrics(summaryFont());
        const qreal block = nameMetrics.height() + 2 + summaryMetrics.height();
        const qreal top = inner.center().y() - block / 2;
        p.setFont(nameFont());
        p.setPen(t.ink);
        p.drawText(QRectF(x, top, inner.right() - x, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, name_);
        p.setFont(summaryFont());
        p.setPen(t.muted);
        p.drawText(QRectF(x, top + nameMetrics.height() + 2, inner.right() - x, summaryMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, summary_);
    }

private:
    static QFont nameFont() { return systemFont(14, QFont::DemiBold); }
    static QFont summaryFont() { return systemFont(12); }

    QString name_;
    QString summary_;
};

} // namespace

NewNovelSheet::NewNovelSheet(Store &store, QWidget *parent)
    : ScrSheet(QStringLiteral("Start a new novel"), nullptr, parent), store_(store),
      author_(store.settings().lastAuthor.value_or(QString()))
{
    setObjectName(QStringLiteral("newNovelSheet"));
    // The body needs the sheet's own state, so it goes in under the title
    // once the sheet exists.
    auto *body = new QWidget;
    // Index 1 is the place after the title. The cast relies on the scrolled widget having a
    // QVBoxLayout.
    static_cast<QVBoxLayout *>(scrollArea()->widget()->layout())->insertWidget(1, body);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    titleField_ = new KRField(QStringLiteral("Untitled Novel"), ScrBinding<QString>::of(title_), false, systemFont(14));
    column->addWidget(new ScrField(QStringLiteral("Working title"), titleField_));
    authorField_ = new KRField(QStringLiteral("Your name"), ScrBinding<QString>::of(author_), false, systemFont(14));
    column->addWidget(new ScrField(QStringLiteral("Author / pen name"), authorField_));

    auto *templates = new QWidget;
    auto *rows = new QVBoxLayout(templates);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    for (const Examples::Template &t : Examples::templates()) {
        auto *row = new TemplateRow(t, templates);
        // The id is copied, as `t` lasts for one pass of the loop.
        connect(row, &QAbstractButton::clicked, this, [this, id = t.id] { chooseTemplate(id); });
        rows->addWidget(row);
        rows_.append(row);
    }
    column->addWidget(new ScrField(QStringLiteral("Start from"), templates));
    // Marks the starting choice. It has to come after the rows are in the sheet, since
    // templateRow() searches the sheet's descendants.
    chooseTemplate(template_);

    cancel_ = KRButtonStyle::make(QStringLiteral("Cancel"), false, false);
    // Keeps Cancel from becoming the default button when it has the focus, so that Return goes on
    // meaning create.
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, [this] { finish(false); });
    addFooterWidget(cancel_);
    create_ = KRButtonStyle::make(QStringLiteral("Create novel"), true, false);
    create_->setSymbol(QStringLiteral("plus"));
    create_->setDefault(true);
    connect(create_, &QPushButton::clicked, this, &NewNovelSheet::create);
    addFooterWidget(create_);
    scrSheetFrame(this, sheetWidth);
}

QAbstractButton *NewNovelSheet::templateRow(const QString &id) const
{
    return findChild<QAbstractButton *>(QStringLiteral("templateRow-") + id);
}

void NewNovelSheet::chooseTemplate(const QString &id)
{
    // The choice is stored even when no row matches. Checking a row unchecks the others and
    // doesn't emit clicked(), so this isn't called again.
    template_ = id;
    if (QAbstractButton *row = templateRow(id))
        row->setChecked(true);
}

void NewNovelSheet::showEvent(QShowEvent *event)
{
    ScrSheet::showEvent(event);
    // Done on showing, not in the constructor, so the writer can type a title at once.
    titleField_->editor()->setFocus(Qt::OtherFocusReason);
}

void NewNovelSheet::create()
{
    // Creates first, then closes: ending the dialog may lead to the sheet's deletion, and its
    // members are read here.
    ShelfActions::create(store_, title_, template_, author_);
    finish(true);
}

void NewNovelSheet::finish(bool created)
{
    // A sheet that isn't inside a QDialog stays as it is.
    if (auto *dialog = qobject_cast<QDialog *>(window()))
        created ? dialog->accept() : dialog->reject();
}

} // namespace ink
