/*
 * Shows a quote and a writing spark, with buttons to replace either and one that goes to the
 * writing view. The quote position and the current spark are kept by Inspiration, outside the
 * widget, so a panel built later goes on from the same ones. The quote is filled in by the
 * constructor, while the spark waits until the panel is first shown.
 */
#include "planning/desk_inspiration.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <cmath>
#include <QPushButton>
#include <QVBoxLayout>

#include "planning/inspiration.h"
#include "platform/symbol_icon.h"
#include "store/store.h"
#include "theme/eyebrow.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/plain_text_button.h"
#include "theme/scr_paint.h"
#include "theme/styled_button.h"
#include "theme/theme_context.h"
#include "theme/wrapped_text.h"

namespace ink {

namespace {

// The spark's card on the look's soft accent.
class SparkCard : public QWidget
{
public:
    // The label is made by the caller, who goes on setting its text; adding it to the layout makes
    // it a child of the card.
    explicit SparkCard(QLabel *text)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(10);
        auto *stars = new QWidget;
        const int side = int(std::ceil(SymbolIcon::sideForFontSize(15)));
        stars->setFixedSize(side, side);
        // The icon is a plain widget painted from this card's event filter, which spares it a
        // class of its own.
        stars->installEventFilter(this);
        stars_ = stars;
        row->addWidget(stars, 0, Qt::AlignTop);
        row->addWidget(text, 1);
        ScrPaint::followTheme(this);
    }

protected:
    // Qt allows painting on a widget only during that widget's paint event, and the filter runs
    // inside it. Returning true ends the event there, so the icon's own handler does not run.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == stars_ && event->type() == QEvent::Paint) {
            QPainter p(stars_);
            SymbolIcon::paint(p, QRectF(stars_->rect()), QStringLiteral("sparkles"), ThemeContext::current().accent);
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ThemeContext::current().accentSoft);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    QWidget *stars_;
};

} // namespace

DeskInspiration::DeskInspiration(Store &store, QWidget *parent)
    : DeskPanel(20, 14, parent), store_(store), qi_(Inspiration::quoteIndex())
{
    auto *header = new QHBoxLayout;
    header->addWidget(new Eyebrow(QStringLiteral("Inspiration")), 0, Qt::AlignVCenter);
    header->addStretch();
    another_ = new PlainTextButton(QStringLiteral("Another quote"), 12.5);
    connect(another_, &QAbstractButton::clicked, this, &DeskInspiration::nextQuote);
    header->addWidget(another_, 0, Qt::AlignVCenter);
    column()->addLayout(header);

    auto *quote = new QVBoxLayout;
    quote->setSpacing(6);
    quote_ = new WrappedText(QString(), fontFamily(QStringLiteral("Courier Prime"), 17, false, false), &Theme::ink);
    quote->addWidget(quote_);
    author_ = new WrappedText(QString(), systemFont(12.5), &Theme::muted);
    quote->addWidget(author_);
    column()->addLayout(quote);

    sparkText_ = new QLabel;
    // Rich text is needed for the bold word in front, and it is the reason showSpark() escapes the
    // spark.
    sparkText_->setTextFormat(Qt::RichText);
    sparkText_->setWordWrap(true);
    sparkText_->setFont(systemFont(13.5));
    column()->addWidget(new SparkCard(sparkText_));

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    newSpark_ = KRButtonStyle::make(QStringLiteral("New spark"), false, true);
    connect(newSpark_, &QPushButton::clicked, this, &DeskInspiration::newSpark);
    buttons->addWidget(newSpark_);
    write_ = KRButtonStyle::make(QStringLiteral("Write it"), true, true);
    write_->setSymbol(QStringLiteral("pencil.line"));
    connect(write_, &QPushButton::clicked, this, [this] { store_.go(AppView::write); });
    buttons->addWidget(write_);
    buttons->addStretch();
    column()->addLayout(buttons);

    // The quote and author are told which theme colour to use when they are made; this plain label
    // has to be given its colour here.
    ScrPaint::followTheme(this, [this] { ScrPaint::setTextColor(sparkText_, ThemeContext::current().ink); });
    showQuote();
}

QString DeskInspiration::quoteText() const
{
    return quote_->text();
}

QString DeskInspiration::author() const
{
    return author_->text();
}

// The index may be any number, and the double remainder brings it into range even when negative:
// with 10 quotes, 12 gives 2 and -1 gives 9. The list must not be empty, as its size is the
// divisor.
void DeskInspiration::showQuote()
{
    const QList<Inspiration::Quote> &quotes = Inspiration::quotes();
    const Inspiration::Quote &q = quotes[((qi_ % quotes.size()) + quotes.size()) % quotes.size()];
    quote_->setText(QStringLiteral("\u201C") + q.text + QStringLiteral("\u201D"));
    author_->setText(q.author);
}

// The index just keeps growing and is stored unwrapped; showQuote() does the wrapping.
void DeskInspiration::nextQuote()
{
    ++qi_;
    Inspiration::setQuoteIndex(qi_);
    showQuote();
}

// Keeps the spark as plain text and escapes it only for the label, where a "<" or "&" in it would
// otherwise be read as markup. A filled spark_ also tells showEvent() that there is nothing left
// to do.
void DeskInspiration::showSpark(const QString &spark)
{
    spark_ = spark;
    sparkText_->setText(QStringLiteral("<b>Spark</b> · ") + spark.toHtmlEscaped());
}

// Stored as the current spark before it is shown, so that another panel opens with this one
// instead of drawing its own.
void DeskInspiration::newSpark()
{
    const QString spark = Inspiration::spark(store_.currentProject());
    Inspiration::setCurrentSpark(spark);
    showSpark(spark);
}

// Only the first showing chooses a spark: the current one if there is any, else a new one. Hiding
// the panel and showing it again leaves the text as it is.
void DeskInspiration::showEvent(QShowEvent *event)
{
    DeskPanel::showEvent(event);
    if (!spark_.isEmpty())
        return;
    if (Inspiration::currentSpark().isEmpty())
        newSpark();
    else
        showSpark(Inspiration::currentSpark());
}

} // namespace ink
