#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace ink {

class ScrCheck;
class Store;
class StyledButton;

// The coach's part of the settings: the consent to the coach service, the
// switch to the writer's own key with the key kept in the keyring, and the
// coach service's address.
class CoachSettingsSection : public QWidget
{
    Q_OBJECT
public:
    // The vendor's published key prefix and developer console.
    static constexpr const char *keyPrefix = "sk-ant-";
    static constexpr const char *consoleHost = "console.anthropic.com";
    // The object name of the service address field, for opening Settings at it.
    static constexpr const char *serviceAddressName = "coachServiceAddress";

    explicit CoachSettingsSection(Store &store, QWidget *parent = nullptr);

    void refresh();
    void saveKey();
    void removeKey();
    void saveServiceAddress();

    // For tests.
    QLineEdit *keyField() const { return key_; }
    QLineEdit *addressField() const { return address_; }
    QString status() const;
    bool showsConsent() const;
    bool showsKeyPanel() const;
    ScrCheck *ownKeySwitch() const { return ownKey_; }
    StyledButton *turnOffButton() const { return turnOff_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *keyPanel();
    void setOwnKey(bool on);

    Store &store_;
    bool useOwnKey_;
    bool consent_;
    QWidget *consentRow_;
    QLabel *allowed_;
    StyledButton *turnOff_;
    ScrCheck *ownKey_;
    QWidget *panel_;
    QLineEdit *key_;
    QLabel *state_;
    QLineEdit *address_;
};

} // namespace ink
