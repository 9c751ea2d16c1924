#pragma once

#include "coach/checkup.h"
#include "coach/coach_data.h"
#include "coach/coach_prompt.h"
#include "theme/page.h"
#include "theme/scr_alert.h"

#include <QMap>
#include <QPointer>

class QLabel;
class QLineEdit;
class QStackedWidget;

namespace ink {

class CoachAnswerBox;
class CoachCheckupPanel;
class CoachGeneratorCard;
class CoachGuidePanel;
class CoachSession;
class Store;
class KRField;
class StyledButton;

// The Roded Azora page: questions about the open novel with the answer as it
// streams, the check-up, the guides, idea generators and plot structures.
class CoachView : public Page
{
    Q_OBJECT
public:
    CoachView(Store &store, CoachSession &coach, QWidget *parent = nullptr);

    // The last idea of each generator, kept until the application quits.
    static QMap<QString, QString> &genVals();

    void submit();
    void addOutline(const QList<CoachPrompt::OutlineChapter> &chapters);
    void addStructure(const CoachData::Structure &structure);
    void perform(const Checkup::Action &action);

    // For tests.
    QList<StyledButton *> chips() const { return chips_; }
    QLineEdit *questionField() const;
    StyledButton *askButton() const { return ask_; }
    QString statusText() const;
    StyledButton *statusButton() const { return toSettings_; }
    CoachAnswerBox *answerBox() const { return answerBox_; }
    CoachCheckupPanel *checkupPanel() const { return checkup_; }
    CoachGuidePanel *guidePanel() const { return guide_; }
    QList<CoachGeneratorCard *> generatorCards() const { return generators_; }
    QList<StyledButton *> structureButtons() const { return structureButtons_; }
    ScrAlert *consentDialog() const { return consent_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Whether the built-in coach has no service to ask (and no own key stands in).
    bool noService() const;
    QWidget *askPanel();
    QWidget *toolPanels();
    QWidget *generatorSection();
    QWidget *structureSection();
    void refresh();
    void askConsent();
    void copyAnswer();
    void saveAnswer();
    void saveIdea(const QString &projectId, const QString &text);
    // The novel the shown answer belongs to, else the current one.
    QString answerProjectId() const;

    Store &store_;
    CoachSession &coach_;
    QString question_;
    QMap<QString, QString> gens_;
    QList<StyledButton *> chips_;
    StyledButton *ask_ = nullptr;
    QStackedWidget *status_ = nullptr;
    QLabel *statusLine_ = nullptr;
    // Opens the coach settings when the coach cannot answer without them.
    StyledButton *toSettings_ = nullptr;
    KRField *field_ = nullptr;
    CoachAnswerBox *answerBox_ = nullptr;
    CoachCheckupPanel *checkup_ = nullptr;
    CoachGuidePanel *guide_ = nullptr;
    QList<CoachGeneratorCard *> generators_;
    QList<StyledButton *> structureButtons_;
    QPointer<ScrAlert> consent_;
};

} // namespace ink
