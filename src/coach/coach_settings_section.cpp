#include "coach/coach_settings_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSettings>

#include "coach/coach_endpoint.h"
#include "coach/coach_key.h"
#include "coach/coach_session.h"
#include "platform/symbol_icon.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/open_url.h"
#include "theme/scr_check.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

QLabel *text(const QString &content, qreal size, QFont::Weight weight = QFont::Normal)
{
    auto *label = new QLabel(content);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(systemFont(size, weight));
    return label;
}

// The key panel's ground: the page's background, faded.
class KeyPanel : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QColor fill = ThemeContext::current().bg;
        fill.setAlphaF(0.6f);
        ScrPaint::roundedBox(painter, QRectF(rect()), 10, fill, Qt::transparent, 0);
    }
};

QSettings userDefaults()
{
    return QSettings(QStringLiteral("Inkvale"), QStringLiteral("Inkvale"));
}

QLineEdit *field(const QString &placeholder)
{
    auto *edit = new QLineEdit;
    edit->setPlaceholderText(placeholder);
    edit->setFont(systemFont(14));
    edit->setTextMargins(10, 8, 10, 8);
    return edit;
}

} // namespace

CoachSettingsSection::CoachSettingsSection(Store &store, QWidget *parent)
    : QWidget(parent), store_(store), useOwnKey_(CoachSession::ownKeyChosen()), consent_(CoachSession::consentGiven())
{
    setObjectName(QStringLiteral("coachSettings"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    QLabel *heading = text(QStringLiteral("Roded Azora AI"), 16, QFont::DemiBold);
    column->addWidget(heading);
    QLabel *about = text(QStringLiteral("Your text is only sent when you ask the coach something, and it isn't stored "
                                        "on our server."),
                         12.5);
    column->addWidget(about);

    consentRow_ = new QWidget;
    auto *consent = new QHBoxLayout(consentRow_);
    consent->setContentsMargins(0, 0, 0, 0);
    consent->setSpacing(10);
    auto *check = new QLabel;
    consent->addWidget(check);
    allowed_ = text(QString(), 12.5);
    consent->addWidget(allowed_, 1);
    turnOff_ = KRButtonStyle::make(QStringLiteral("Turn off"), false, true);
    connect(turnOff_, &QPushButton::clicked, this, [this] {
        CoachSession::setSetting(CoachSession::consentSetting, false);
        consent_ = false;
        refresh();
        store_.say(QStringLiteral("Roded Azora will ask before sending anything"));
    });
    consent->addWidget(turnOff_);
    column->addWidget(consentRow_);

    ownKey_ = new ScrCheck(QStringLiteral("Use my own Anthropic (Claude) API key instead"), QString(),
                           ScrBinding<bool>{[this] { return useOwnKey_; }, [this](const bool &on) { setOwnKey(on); }});
    column->addWidget(ownKey_);
    panel_ = keyPanel();
    column->addWidget(panel_);

    QLabel *addressLabel = text(QStringLiteral("Coach service address"), 12.5, QFont::DemiBold);
    column->addWidget(addressLabel);
    address_ = field(QStringLiteral("https://"));
    address_->setObjectName(QLatin1String(serviceAddressName));
    address_->setText(userDefaults().value(QLatin1String(CoachEndpoint::serviceSetting)).toString());
    connect(address_, &QLineEdit::editingFinished, this, &CoachSettingsSection::saveServiceAddress);
    column->addWidget(address_);

    ScrPaint::followTheme(this, [=, this] {
        const Theme &theme = ThemeContext::current();
        ScrPaint::setTextColor(heading, theme.ink);
        for (QLabel *label : {about, allowed_, addressLabel, state_})
            ScrPaint::setTextColor(label, theme.muted);
        check->setPixmap(SymbolIcon::pixmap(QStringLiteral("checkmark.circle"), 15, theme.muted, devicePixelRatioF()));
        for (QLineEdit *edit : {key_, address_}) {
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Base, theme.paper);
            palette.setColor(QPalette::Text, theme.ink);
            palette.setColor(QPalette::PlaceholderText, theme.muted);
            edit->setPalette(palette);
        }
    });
    refresh();
}

QWidget *CoachSettingsSection::keyPanel()
{
    auto *panel = new KeyPanel;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    auto *explain = new QLabel(
        QStringLiteral("Ask Claude using your own Anthropic API key. Get one at <b>%1</b> (Settings › API keys). It's "
                       "stored encrypted in this computer's keyring, never in your library file, and requests are "
                       "billed to your Anthropic account, with no daily limit.")
            .arg(QLatin1String(consoleHost)));
    explain->setTextFormat(Qt::RichText);
    explain->setWordWrap(true);
    explain->setFont(systemFont(12.5));
    column->addWidget(explain);

    auto *keyRow = new QHBoxLayout;
    keyRow->setSpacing(8);
    key_ = field(QLatin1String(keyPrefix) + QStringLiteral("…"));
    key_->setEchoMode(QLineEdit::Password);
    key_->setAccessibleName(QStringLiteral("Anthropic API key"));
    connect(key_, &QLineEdit::returnPressed, this, &CoachSettingsSection::saveKey);
    keyRow->addWidget(key_, 1);
    StyledButton *save = KRButtonStyle::make(QStringLiteral("Save key"), true, false);
    connect(save, &QPushButton::clicked, this, &CoachSettingsSection::saveKey);
    keyRow->addWidget(save);
    StyledButton *remove = KRButtonStyle::make(QStringLiteral("Remove"), false, false);
    connect(remove, &QPushButton::clicked, this, &CoachSettingsSection::removeKey);
    keyRow->addWidget(remove);
    column->addLayout(keyRow);

    auto *stateRow = new QHBoxLayout;
    stateRow->setSpacing(10);
    state_ = text(QString(), 12.5);
    stateRow->addWidget(state_, 1);
    auto *getKey = KRButtonStyle::make(QStringLiteral("Get a key"), false, true);
    getKey->setSymbol(QStringLiteral("arrow.up.right.square"));
    connect(getKey, &QPushButton::clicked, this, [] {
        openURL(QStringLiteral("https://%1/settings/keys").arg(QLatin1String(consoleHost)), LinkSource::App);
    });
    stateRow->addWidget(getKey);
    column->addLayout(stateRow);
    ScrPaint::followTheme(explain, [explain] { ScrPaint::setTextColor(explain, ThemeContext::current().muted); });
    return panel;
}

void CoachSettingsSection::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refresh();
}

void CoachSettingsSection::setOwnKey(bool on)
{
    useOwnKey_ = on;
    CoachSession::setSetting(CoachSession::ownKeySetting, on);
    CoachSession::shared().refreshKey();
    refresh();
}

void CoachSettingsSection::refresh()
{
    consent_ = CoachSession::consentGiven();
    consentRow_->setVisible(!useOwnKey_ && consent_ && CoachSession::serviceSet());
    allowed_->setText(QStringLiteral("You've allowed sending questions to %1").arg(CoachSession::serviceName()));
    panel_->setVisible(useOwnKey_);
    ownKey_->refresh();
    if (!useOwnKey_)
        return;
    if (CoachKey::saved())
        state_->setText(QStringLiteral("A key is saved. Roded Azora uses Claude."));
    else if (CoachKey::current())
        state_->setText(QStringLiteral("Using the ANTHROPIC_API_KEY from your environment."));
    else
        state_->setText(QStringLiteral("No key saved yet."));
}

void CoachSettingsSection::saveKey()
{
    const QString typed = key_->text().trimmed();
    if (!typed.startsWith(QLatin1String(keyPrefix))) {
        store_.say(QStringLiteral("That doesn't look like an Anthropic API key. It starts with ")
                   + QLatin1String(keyPrefix));
        return;
    }
    switch (CoachKey::save(typed)) {
    case CoachKey::Outcome::done:
        key_->clear();
        refresh();
        CoachSession::shared().refreshKey();
        store_.say(QStringLiteral("API key saved"));
        return;
    case CoachKey::Outcome::noKeyring:
        store_.say(QStringLiteral("Couldn't save the key: no keyring is running on this computer."));
        break;
    case CoachKey::Outcome::failed: store_.say(QStringLiteral("Couldn't save the key in the keyring.")); break;
    }
    refresh();
    CoachSession::shared().refreshKey();
}

void CoachSettingsSection::removeKey()
{
    const CoachKey::Outcome outcome = CoachKey::remove();
    refresh();
    CoachSession::shared().refreshKey();
    store_.say(outcome == CoachKey::Outcome::done ? QStringLiteral("API key removed")
                                                  : QStringLiteral("Couldn't remove the key from the keyring."));
}

void CoachSettingsSection::saveServiceAddress()
{
    const QString typed = address_->text().trimmed();
    QSettings defaults = userDefaults();
    const QString stored = defaults.value(QLatin1String(CoachEndpoint::serviceSetting)).toString();
    if (typed == stored)
        return;
    const QUrl url(typed, QUrl::StrictMode);
    if (!typed.isEmpty() && (!url.isValid() || url.host().isEmpty() || !CoachEndpoint::isAllowed(url))) {
        store_.say(QStringLiteral("The coach service address must start with https://"));
        return;
    }
    if (typed.isEmpty())
        defaults.remove(QLatin1String(CoachEndpoint::serviceSetting));
    else
        defaults.setValue(QLatin1String(CoachEndpoint::serviceSetting), typed);
    // A consent names the service it was given to: another one asks again.
    CoachSession::setSetting(CoachSession::consentSetting, false);
    refresh();
    CoachSession::shared().refreshKey();
    store_.say(typed.isEmpty() ? QStringLiteral("Coach service address removed")
                               : QStringLiteral("Coach service address saved"));
}

QString CoachSettingsSection::status() const
{
    return state_->text();
}

bool CoachSettingsSection::showsConsent() const
{
    return !consentRow_->isHidden();
}

bool CoachSettingsSection::showsKeyPanel() const
{
    return !panel_->isHidden();
}

} // namespace ink
