#pragma once

#include <optional>

#include "onboarding/onb_scroll_page.h"

class QBoxLayout;

namespace ink {

class StyledButton;
class WrappedText;

// A row that holds `widget` in its middle, as wide as its maximum width allows.
QBoxLayout *centredRow(QWidget *widget);

// The frame of a questionnaire page: an optional kicker, the title and an
// optional subtitle over the page's content, in a column that scrolls when it
// is taller than the page, and under it a footer that stays in place. A short
// page sits centred a little above the middle. It draws no background: the
// flow's stage shows through.
class OnbScaffold : public OnbScrollPage
{
    Q_OBJECT
public:
    OnbScaffold(const std::optional<QString> &kicker, const QString &title, const std::optional<QString> &subtitle,
                int maxWidth, QWidget *parent = nullptr);
    // The same scrolling column and fixed footer for a page with a header of
    // its own: no width limit, the given spacing and padding.
    OnbScaffold(int spacing, const QMargins &padding, QWidget *parent = nullptr);

    // The page's body, under the header.
    QBoxLayout *content() const { return content_; }
    // The fixed area under the scrolling column, as a rule the page's button.
    QBoxLayout *footer() const { return footer_; }
    // The page's call to action in the footer, in red, pressed by Return too.
    StyledButton *addAction(const QString &text);
    WrappedText *title() const { return title_; }

private:
    // The scroll area, the band and the footer; the column that content() fills.
    QWidget *build(int maxWidth, int spacing, const QMargins &padding);
    void recolour() override;

    QWidget *band_;
    QBoxLayout *content_;
    QBoxLayout *footer_;
    WrappedText *title_ = nullptr;
    WrappedText *subtitle_ = nullptr;
};

} // namespace ink
