#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "theme/scr_binding.h"

class QMenu;

namespace ink {

// Chooses one value of a short list: a field-like box showing the chosen
// option's label and a chevron; clicked, a menu of every option with a check
// on the chosen one. Unlike a combo box it can show an empty label (a value
// none of the options has) and check several items (options of equal value),
// and choosing the chosen option writes it again.
class ScrPicker : public QAbstractButton
{
    Q_OBJECT
public:
    using Option = std::pair<QVariant, QString>; // value, label

    ScrPicker(QList<Option> options, ScrBinding<QVariant> selection, QWidget *parent = nullptr);

    void setOptions(QList<Option> options);
    const QList<Option> &options() const { return options_; }

    // The first option whose value is the bound value, or -1.
    int chosenIndex() const;
    // The label on the closed box: the chosen option's, else empty.
    QString shownLabel() const;
    // Redraws after the bound value changed elsewhere.
    void refresh();
    // Options whose value this answers true for are listed but cannot be chosen.
    void setLocked(std::function<bool(const QVariant &)> locked) { locked_ = std::move(locked); }
    // The menu sets each option in the font this gives it (a typeface list
    // shows every face in itself); none keeps the menu's font.
    void setOptionFont(std::function<std::optional<QFont>(const QVariant &)> font) { optionFont_ = std::move(font); }
    // Draws the label and chevron in this colour instead of the look's ink.
    void setTint(const std::optional<QColor> &tint);
    std::optional<QColor> tint() const { return tint_; }

    // The menu as it opens now: one item per option, in order.
    std::unique_ptr<QMenu> buildMenu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void openMenu();

    QList<Option> options_;
    ScrBinding<QVariant> selection_;
    std::optional<QColor> tint_;
    std::function<bool(const QVariant &)> locked_;
    std::function<std::optional<QFont>(const QVariant &)> optionFont_;
};

} // namespace ink
