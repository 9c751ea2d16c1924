#include "theme/scr_sheet.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMoveEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/scr_paint.h"
#include "theme/scr_themed.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

// The bar under the scrolling body: panel ground and a hairline on top.
class SheetFooter : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Theme &t = ThemeContext::current();
        QPainter p(this);
        p.fillRect(rect(), t.panel);
        p.fillRect(QRect(0, 0, width(), 1), t.line);
    }
};

// The dialog a sheet is shown in. Once its content is laid out at its width,
// just before it appears, it takes the height that content asks for, within
// the room over the window, and stays centred where it was placed.
//
// It is a dialog of that window, never a window of its own: above it, with
// neither minimise nor maximise button, and moving as the window moves.
class SheetDialog : public QDialog
{
public:
    explicit SheetDialog(QWidget *window)
        : QDialog(window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    {
        if (window)
            window->window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move && parentWidget() && watched == parentWidget()->window()) {
            const auto *moved = static_cast<QMoveEvent *>(event);
            move(pos() + moved->pos() - moved->oldPos());
        }
        return QDialog::eventFilter(watched, event);
    }

    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        const auto *scroll = findChild<ScrSheetScroll *>();
        if (!scroll)
            return;
        // What the body lacks, or has to spare, at the width it was given.
        const int missing = scroll->contentHeight() - scroll->viewport()->height();
        const int most = std::min(maximumHeight(), layout()->maximumSize().height());
        const QPoint centre = geometry().center();
        resize(width(), std::clamp(height() + missing, minimumHeight(), std::max(minimumHeight(), most)));
        move(pos() + centre - geometry().center());
    }

    void hideEvent(QHideEvent *event) override
    {
        QDialog::hideEvent(event);
        scrReturnKeyboard(this);
    }
};

// The application window under `window` and every sheet over it.
const QWidget *outermost(const QWidget *window)
{
    const QWidget *outer = window ? window->window() : nullptr;
    while (outer && outer->parentWidget())
        outer = outer->parentWidget()->window();
    return outer;
}

QSize freeArea(const QWidget *outer)
{
    const QScreen *screen = outer ? outer->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

} // namespace

ScrSheetScroll::ScrSheetScroll(QWidget *content, QWidget *parent)
    : QScrollArea(parent)
{
    setWidget(content);
    content->setAutoFillBackground(false); // after setWidget, which turns it on
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
}

int ScrSheetScroll::contentHeight() const
{
    // Laid out, wrapped text is measured at the width it has.
    const QWidget *content = widget();
    if (isVisible() && content->hasHeightForWidth())
        return content->heightForWidth(viewport()->width());
    return content->sizeHint().height();
}

QSize ScrSheetScroll::sizeHint() const
{
    // QScrollArea asks for no more than 24 lines of its content; a sheet asks
    // for all of it.
    const int frame = 2 * frameWidth();
    int width = widget()->sizeHint().width();
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        width += verticalScrollBar()->sizeHint().width();
    return QSize(width + frame, contentHeight() + frame);
}

ScrSheet::ScrSheet(const QString &title, QWidget *content, QWidget *parent)
    : QWidget(parent),
      title_(new QLabel(title)),
      footer_(new SheetFooter),
      footerRow_(new QHBoxLayout(footer_))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    title_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    title_->setFont(fontFamily(QStringLiteral("Special Elite"), 24, false, false));

    auto *document = new QWidget;
    auto *column = new QVBoxLayout(document);
    column->setContentsMargins(24, 22, 24, 16);
    column->setSpacing(16);
    column->addWidget(title_);
    if (content)
        column->addWidget(content);
    column->addStretch(1);

    scroll_ = new ScrSheetScroll(document);
    scroll_->setFocusPolicy(Qt::NoFocus); // Tab goes to the sheet's controls
    outer->addWidget(scroll_, 1);

    footerRow_->setContentsMargins(24, 14, 24, 14);
    footerRow_->setSpacing(8);
    footerRow_->addStretch(1);
    outer->addWidget(footer_);

    ScrPaint::followTheme(this, [this] {
        const Theme &t = ThemeContext::current();
        ScrPaint::setTextColor(this, t.ink);
        ScrPaint::setTextColor(title_, t.ink);
    });
}

void ScrSheet::addFooterWidget(QWidget *widget)
{
    footerRow_->addWidget(widget);
}

bool ScrSheet::footerFitsInRow(int width) const
{
    const QMargins margins = footerRow_->contentsMargins();
    int needed = margins.left() + margins.right();
    int widgets = 0;
    for (int i = 0; i < footerRow_->count(); ++i) {
        if (const QWidget *widget = footerRow_->itemAt(i)->widget(); widget && !widget->isHidden()) {
            needed += widget->sizeHint().width();
            ++widgets;
        }
    }
    return needed + std::max(widgets - 1, 0) * footerRow_->spacing() <= width;
}

void ScrSheet::stackFooter()
{
    footerRow_->setDirection(QBoxLayout::TopToBottom);
    for (int i = 0; i < footerRow_->count(); ++i) {
        if (QWidget *widget = footerRow_->itemAt(i)->widget()) {
            QSizePolicy policy = widget->sizePolicy();
            policy.setHorizontalPolicy(QSizePolicy::Expanding);
            widget->setSizePolicy(policy);
        }
    }
}

QAbstractButton *ScrSheet::addDoneButton(const QString &title)
{
    StyledButton *done = KRButtonStyle::make(title, true, false);
    done->setObjectName(QStringLiteral("doneButton"));
    done->setDefault(true); // Return
    connect(done, &StyledButton::clicked, this, [this] {
        if (auto *dialog = qobject_cast<QDialog *>(window()))
            dialog->accept();
    });
    addFooterWidget(done);
    return done;
}

void ScrSheet::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), ThemeContext::current().panel);
}

void scrSheetFrame(QWidget *sheet, int width, std::optional<int> minHeight)
{
    sheet->setFixedWidth(width);
    sheet->setMinimumHeight(minHeight.value_or(0));
}

void scrReturnKeyboard(QWidget *sheet)
{
    // A sheet that went while the writer was in another application leaves
    // the keyboard where it is. The window system's word, not the widgets':
    // a window on its way out is no longer their active one. And asked of
    // the window itself: activateWindow() takes a window whose sheet has the
    // keyboard for active already.
    QWidget *under = sheet->parentWidget() ? sheet->parentWidget()->window() : nullptr;
    if (under && under->isVisible() && under->windowHandle() && sheet->windowHandle()
        && QGuiApplication::focusWindow() == sheet->windowHandle())
        under->windowHandle()->requestActivate();
}

QSize scrSheetRoom(const QWidget *window)
{
    const QWidget *outer = outermost(window);
    return outer ? outer->size().boundedTo(freeArea(outer)) : freeArea(outer);
}

QDialog *scrPresentSheet(QWidget *content, QWidget *window, const QString &uiFont)
{
    auto *dialog = new SheetDialog(window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    // A default button made before its dialog is only marked; named again
    // now, the dialog keeps it as the one Return presses wherever the focus
    // has been.
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->isDefault()) {
            button->setDefault(false); // setting the same value again does nothing
            button->setDefault(true);
        }
    }
    ScrThemed::apply(dialog, uiFont);
    // A sheet's own least size gives way to a smaller screen, and the sheet
    // to a smaller window unless that least size needs more; what does not
    // fit scrolls.
    content->setMinimumSize(content->minimumSize().boundedTo(freeArea(outermost(window))));
    const QSize most = scrSheetRoom(window).expandedTo(content->minimumSize());
    dialog->setMaximumSize(most);
    dialog->resize(dialog->sizeHint().boundedTo(most));
    dialog->open();
    return dialog;
}

} // namespace ink
