/*
 * Builds a dialog of fixed width from a column of message, detail and optional field, with the
 * buttons in the sheet's footer. Content is added after construction and before the alert is
 * shown, because showing it is the moment when the height is measured and the focus given. A
 * pressed button records itself in clicked_ and accepts the dialog, so exec() returns and the
 * caller reads clickedButton() for the answer.
 */
#include "theme/scr_alert.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/kr_field.h"
#include "theme/scr_sheet.h"
#include "theme/scr_themed.h"
#include "theme/wrapped_text.h"

namespace ink {

ScrAlert::ScrAlert(const QString &title, const QString &message, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("scrAlert"));
    setWindowTitle(title);
    auto *body = new QWidget;
    rows_ = new QVBoxLayout(body);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(8);
    auto *text = new WrappedText(message, systemFont(14), &Theme::ink, 0, body);
    text->setObjectName(QStringLiteral("alertMessage"));
    text->setVisible(!message.isEmpty());
    rows_->addWidget(text);
    detail_ = new WrappedText(QString(), systemFont(13), &Theme::muted, 0, body);
    detail_->setObjectName(QStringLiteral("alertDetail"));
    detail_->hide();
    rows_->addWidget(detail_);

    sheet_ = new ScrSheet(title, body, this);
    sheet_->titleLabel()->setFont(fontFamily(QStringLiteral("Special Elite"), 20, false, false));
    // The alert is as tall as what it says: nothing to scroll.
    sheet_->scrollArea()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sheet_);
    ScrThemed::apply(this, QApplication::font().family());
}

void ScrAlert::setDetail(const QString &detail)
{
    detail_->setText(detail);
    detail_->setVisible(!detail.isEmpty());
}

KRField *ScrAlert::addField(const QString &placeholder, ScrBinding<QString> text)
{
    field_ = new KRField(placeholder, std::move(text), false, systemFont(14));
    field_->setObjectName(QStringLiteral("alertField"));
    rows_->addWidget(field_);
    return field_;
}

QAbstractButton *ScrAlert::addButton(const QString &text, bool primary)
{
    StyledButton *button = KRButtonStyle::make(text, primary, false);
    sheet_->addFooterWidget(button);
    if (primary) {
        button->setDefault(true);
        default_ = button;
    }
    // The button is recorded before accept(), so code that reacts to the closing already finds the
    // answer. Secondary buttons accept too, so the dialog's result code does not tell which one
    // was pressed.
    connect(button, &QAbstractButton::clicked, this, [this, button] {
        clicked_ = button;
        accept();
    });
    return button;
}

// Stacking comes first because it can change the footer's height, which is added to the body's
// height at the alert's width. A body of 120 and a footer of 52 give a fixed size of 440 by 172.
void ScrAlert::fitHeight()
{
    // Choices too long to share the row go one under another, each in full.
    if (!sheet_->footerFitsInRow(alertWidth))
        sheet_->stackFooter();
    QWidget *document = sheet_->scrollArea()->widget();
    const int height = document->layout()->totalHeightForWidth(alertWidth) + sheet_->footer()->sizeHint().height();
    setFixedSize(alertWidth, height);
}

void ScrAlert::showEvent(QShowEvent *event)
{
    // Measured at each showing, so the detail, field and buttons added since construction are
    // counted.
    fitHeight();
    QDialog::showEvent(event);
    if (field_) {
        // The Tab reason makes this count as keyboard focus, as if the user had tabbed here.
        field_->editor()->setFocus(Qt::TabFocusReason);
        if (auto *line = qobject_cast<QLineEdit *>(field_->editor()))
            line->selectAll();
    } else if (default_) {
        default_->setFocus(Qt::TabFocusReason);
    }
}

void ScrAlert::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    scrReturnKeyboard(this);
}

void ScrAlert::inform(QWidget *parent, const QString &title, const QString &message)
{
    ScrAlert alert(title, message, parent);
    alert.addButton(tr("OK"), true);
    alert.exec();
}

} // namespace ink
