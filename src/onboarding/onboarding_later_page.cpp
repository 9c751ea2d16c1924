/*
 * Builds a plain page from an OnbScaffold, with a title, a column at most 640 wide and a Continue
 * button in the footer that calls `next`, but no kicker, subtitle or content.
 */
#include "onboarding/onboarding_later_page.h"

#include <QShortcut>
#include <QVBoxLayout>

#include "onboarding/onb_scaffold.h"
#include "theme/brand.h"
#include "theme/brand_cta_style.h"

namespace ink {

OnboardingLaterPage::OnboardingLaterPage(const QString &title, std::function<void()> next, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("laterPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new OnbScaffold(std::nullopt, title, std::nullopt, 640, this);
    outer->addWidget(frame);
    connect(frame->addAction(tr("Continue")), &StyledButton::clicked, this, std::move(next));
}

} // namespace ink
