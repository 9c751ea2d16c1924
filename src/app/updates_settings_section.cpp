/*
 * Gives the version texts and the package manager message from build-time constants and one
 * translated string.
 */
#include "app/updates_settings_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/onboarding_preview.h"
#include "app/updater.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/scr_paint.h"
#include "theme/styled_button.h"
#include "theme/theme_context.h"

namespace ink {

// Lays out two rows, the version beside the update message and the replay button below, and ties
// the button to replay(). The labels' colours are set through followTheme() instead of once, so
// that they can follow a change of theme. replay() keeps the presented preview in preview_, which
// the header's accessors read.
UpdatesSettingsSection::UpdatesSettingsSection(Store &store, QWidget *parent)
    : QWidget(parent), store_(store)
{
    setObjectName(QStringLiteral("updatesSection"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // No update feed: rather than a switch and a button that can do nothing,
    // the row says where updates come from.
    auto *versionRow = new QHBoxLayout;
    versionRow->setSpacing(10);
    auto *version = new QLabel(tr("Version %1").arg(Updater::version()));
    version->setObjectName(QStringLiteral("versionLabel"));
    version->setTextFormat(Qt::PlainText);
    version->setFont(systemFont(12.5));
    // Keeps the version level with the first line of the message when that wraps.
    versionRow->addWidget(version, 0, Qt::AlignTop);
    auto *source = new QLabel(Updater::checkMessage());
    source->setObjectName(QStringLiteral("updateSource"));
    source->setTextFormat(Qt::PlainText);
    source->setWordWrap(true);
    source->setFont(systemFont(12.5));
    // The stretch gives the message the width the version leaves, which is the width it wraps in.
    versionRow->addWidget(source, 1);
    column->addLayout(versionRow);

    auto *replayRow = new QHBoxLayout;
    replayRow->setSpacing(8);
    StyledButton *replayButton = KRButtonStyle::make(tr("Replay onboarding"), false, true);
    replayButton->setObjectName(QStringLiteral("replayOnboarding"));
    connect(replayButton, &StyledButton::clicked, this, &UpdatesSettingsSection::replay);
    replayRow->addWidget(replayButton);
    // Takes up the spare width, so the button keeps its own size at the left.
    replayRow->addStretch(1);
    column->addLayout(replayRow);

    ScrPaint::followTheme(this, [version, source] {
        ScrPaint::setTextColor(version, ThemeContext::current().muted);
        ScrPaint::setTextColor(source, ThemeContext::current().muted);
    });
}

void UpdatesSettingsSection::replay()
{
    // A fresh preview each time: it starts on the first page.
    if (!preview_.sheet)
        preview_ = OnboardingPreview::present(this, store_);
}

} // namespace ink
