#include "app/updates_settings_section.h"

#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "app/updater.h"
#include "app/window_sheets.h"
#include "onboarding/onboarding_flow.h"
#include "onboarding/onboarding_model.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/scr_paint.h"
#include "theme/styled_button.h"
#include "theme/theme_context.h"

namespace ink {

namespace {
const QSize previewMinimum(980, 720);
const QSize previewIdeal(1100, 800);
} // namespace

UpdatesSettingsSection::UpdatesSettingsSection(Store &store, QWidget *parent)
    : QWidget(parent), store_(store), autoCheck_(new QCheckBox(tr("Check automatically"))),
      check_(KRButtonStyle::make(tr("Check for Updates…"), false, true))
{
    setObjectName(QStringLiteral("updatesSection"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *versionRow = new QHBoxLayout;
    versionRow->setSpacing(10);
    auto *version = new QLabel(tr("Version %1").arg(Updater::version()));
    version->setObjectName(QStringLiteral("versionLabel"));
    version->setTextFormat(Qt::PlainText);
    version->setFont(systemFont(12.5));
    versionRow->addWidget(version);
    autoCheck_->setFont(systemFont(12.5));
    autoCheck_->setChecked(Updater::shared().automaticallyChecks());
    // Only the writer's own clicks write the switch; showing it writes nothing.
    connect(autoCheck_, &QCheckBox::clicked, this, [](bool on) { Updater::shared().setAutomaticallyChecks(on); });
    versionRow->addWidget(autoCheck_);
    check_->setObjectName(QStringLiteral("checkForUpdates"));
    check_->setEnabled(Updater::shared().canCheck());
    if (!check_->isEnabled())
        check_->setToolTip(Updater::checkMessage());
    versionRow->addWidget(check_);
    versionRow->addStretch(1);
    column->addLayout(versionRow);

    auto *replayRow = new QHBoxLayout;
    replayRow->setSpacing(8);
    StyledButton *replayButton = KRButtonStyle::make(tr("Replay onboarding"), false, true);
    replayButton->setObjectName(QStringLiteral("replayOnboarding"));
    connect(replayButton, &StyledButton::clicked, this, &UpdatesSettingsSection::replay);
    replayRow->addWidget(replayButton);
    replayRow->addStretch(1);
    column->addLayout(replayRow);

    ScrPaint::followTheme(this, [version] { ScrPaint::setTextColor(version, ThemeContext::current().muted); });
}

UpdatesSettingsSection::~UpdatesSettingsSection()
{
    // The preview's flow refers to the model: it goes first.
    delete preview_;
}

void UpdatesSettingsSection::replay()
{
    if (preview_)
        return;
    // A fresh preview each time: it starts on the first page, reads no saved
    // answers and saves none.
    model_ = std::make_unique<OnboardingModel>(true, QStringLiteral("new"));
    model_->setClose([this] { endReplay(); });
    connect(model_.get(), &OnboardingModel::doneChanged, this, [this](bool done) {
        if (done)
            endReplay();
    });
    auto *flow = new OnboardingFlow(*model_, store_);
    // At least the preview's minimum, but never more than the screen holds.
    const QScreen *screen = window() ? window()->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() : previewIdeal;
    flow->setMinimumSize(previewMinimum.boundedTo(room));
    preview_ = WindowSheets::present(this, flow, store_.settings().uiFont);
    preview_->resize(previewIdeal.boundedTo(room).expandedTo(flow->minimumSize()));
}

void UpdatesSettingsSection::endReplay()
{
    if (preview_)
        preview_->close();
}

} // namespace ink
