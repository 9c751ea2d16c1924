#pragma once

#include <QAbstractButton>
#include <QTimer>
#include <QVariantAnimation>

#include "theme/armed_latch.h"

namespace ink {

// A button for a command that destroys something: the first press arms it (its
// text turns into a warning and its icon goes), a second press within 3 s runs
// the command. The change of text moves and fades in over 0.15 s. A mouse double-click counts as one press, so a single
// accidental double-click never confirms.
class ScrArmedButton : public QAbstractButton
{
    Q_OBJECT
public:
    ScrArmedButton(const QString &label, const QString &armedLabel, const QString &icon = {},
                   bool small = false, QWidget *parent = nullptr);

    bool isArmed() const { return latch_.isArmed(); }
    // The text shown now.
    QString shownText() const;
    // Shows the state again, as the hold timer does when it runs out.
    void refresh();
    // The warning changes with what the command would destroy.
    void setArmedLabel(const QString &label);

    QSize sizeHint() const override;
    // The size once any change of text has finished moving.
    QSize restingSize() const;

signals:
    // The second press: run the command.
    void confirmed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void press();
    bool showsIcon() const;
    qreal fontSize() const;
    QFont labelFont() const;
    qreal morphProgress() const;

    QString label_;
    QString armedLabel_;
    QString icon_;
    bool small_;
    ArmedLatch latch_;
    QTimer holdTimer_;
    bool shownArmed_ = false;
    QVariantAnimation morph_;
    int fromWidth_ = 0;
    int toWidth_ = 0;
};

} // namespace ink
