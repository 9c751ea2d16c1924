#pragma once

#include <QAbstractButton>
#include <QTimer>

#include "theme/armed_latch.h"

namespace ink {

// A small icon button for a command that destroys something: the first click
// arms it and the icon gives way to a short question ("Delete?"); a second
// click within 3 s of the latest arming runs the command. Left alone, it
// disarms itself. A mouse double-click counts as one click, so a single
// accidental double-click never confirms.
class ScrArmedIcon : public QAbstractButton
{
    Q_OBJECT
public:
    ScrArmedIcon(const QString &icon, const QString &help, const QString &armedLabel,
                 QWidget *parent = nullptr);

    bool isArmed() const { return latch_.isArmed(); }
    QString armedLabel() const { return armedLabel_; }
    void setArmedLabel(const QString &label);
    // Shows the state again, as the hold timer does when it runs out.
    void refresh();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The second click: run the command.
    void confirmed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void press();
    QFont labelFont() const;

    QString icon_;
    QString help_;
    QString armedLabel_;
    ArmedLatch latch_;
    QTimer holdTimer_;
    bool shownArmed_ = false;
};

} // namespace ink
