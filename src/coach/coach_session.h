#pragma once

#include "coach/coach_error.h"
#include "coach/coach_prompt.h"
#include "model/project.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

namespace ink {

class CoachRequest;

// The one coach of the application: takes a question about a novel, holds it
// back until the writer agrees to send their novel to the coach service set,
// streams the answer and keeps what the coach page shows. Main thread only.
class CoachSession : public QObject
{
    Q_OBJECT
public:
    static inline const QString ownKeySetting = QStringLiteral("coach.useOwnClaudeKey");
    static inline const QString consentSetting = QStringLiteral("coach.geminiConsent");

    static CoachSession &shared();
    explicit CoachSession(QObject *parent = nullptr);
    ~CoachSession() override;

    const QString &text() const { return m_text; }
    bool busy() const { return m_busy; }
    const QString &error() const { return m_error; }
    const std::optional<QString> &ask() const { return m_ask; }
    const std::optional<QList<CoachPrompt::OutlineChapter>> &outline() const { return m_outline; }
    bool hasKey() const { return m_hasKey; }
    bool usingOwnKey() const { return m_usingOwnKey; }
    std::optional<qint64> remaining() const { return m_remaining; }
    bool hasPendingConsent() const { return m_pending.has_value(); }
    // The novel the shown answer is about: answers belong to the novel that asked.
    const QString &projectId() const { return m_projectId; }

    // Starts a question ("custom" with the typed text); a question while one
    // runs is dropped.
    void run(const QString &ask, const std::optional<QString> &custom, const Project &project,
             const std::optional<QString> &sceneID);
    void refreshKey();
    void answerConsent(bool yes);
    // Drops the parked question without an answer (the dialog closed).
    void clearPendingConsent();
    void setOutline(const std::optional<QList<CoachPrompt::OutlineChapter>> &outline);
    // Ends the running question; its text stays and no error shows.
    void stop();

    // The two switches, read afresh each time.
    static bool ownKeyChosen();
    static bool consentGiven();
    static void setSetting(const QString &key, bool on);
    // A usable coach service address is set: only then does a question to the
    // built-in coach ask for consent, naming the service by its host.
    static bool serviceSet();
    static QString serviceName();

    // "Drafting your outline… N%" for an answer of this many UTF-16 units.
    static QString outlineProgress(qsizetype units);

signals:
    void textChanged();
    // Any field but the text.
    void stateChanged();

private:
    struct Parked {
        QString ask;
        std::optional<QString> custom;
        Project project;
        std::optional<QString> sceneID;
    };
    void setText(const QString &text);
    void finish(const QString &askId, const QString &answer, const std::optional<CoachError> &failure);

    QString m_text;
    bool m_busy = false;
    QString m_error;
    std::optional<QString> m_ask;
    std::optional<QList<CoachPrompt::OutlineChapter>> m_outline;
    bool m_hasKey = true;
    bool m_usingOwnKey = false;
    std::optional<qint64> m_remaining;
    std::optional<Parked> m_pending;
    QString m_projectId;
    QPointer<CoachRequest> m_task;
};

} // namespace ink
