#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "model/pet.h"

class QSettings;

namespace ink {

struct Library;
class Store;

// The first-run answers: which page is on screen, which path the writer takes,
// what each page asked, and the companion being customised. Outside a preview
// every change of a saved answer is written at once to this machine's settings
// (not the library), so a restart resumes where the writer left off; a preview
// reads and writes nothing and leaves the library alone.
class OnboardingModel : public QObject
{
    Q_OBJECT
public:
    enum class Page { welcome, tour, genres, stage, goals, companion, typewriter, reminders, novel, ready };

    static QString rawValue(Page page);
    static std::optional<Page> pageFromRaw(const QString &raw);
    static const QList<Page> &newPath();
    static const QList<Page> &returningPath();

    // Outside a preview the saved answers are restored (the path argument is
    // then ignored); a preview starts on the welcome of `previewPath`.
    OnboardingModel(bool preview, const QString &previewPath, QObject *parent = nullptr);
    ~OnboardingModel() override;

    static QString settingsKey() { return QStringLiteral("ik.onboarding.v1"); }

    bool isPreview() const { return preview_; }

    // The saved answers. Every setter saves, even when the value is unchanged;
    // observers hear only of real changes.
    Page page() const { return page_; }
    void setPage(Page page);
    QString path() const { return path_; }
    void setPath(const QString &path);
    bool done() const { return done_; }
    void setDone(bool done);
    QStringList genres() const { return genres_; }
    void setGenres(const QStringList &genres);
    QString stage() const { return stage_; }
    void setStage(const QString &stage);
    qint64 dailyGoal() const { return dailyGoal_; }
    void setDailyGoal(qint64 goal);
    qint64 targetWords() const { return targetWords_; }
    void setTargetWords(qint64 words);
    qint64 daysPerWeek() const { return daysPerWeek_; }
    void setDaysPerWeek(qint64 days);
    QString petKind() const { return petKind_; }
    void setPetKind(const QString &kind);
    QMap<QString, QString> petNames() const { return petNames_; }
    void setPetNames(const QMap<QString, QString> &names);
    void setPetNameFor(const QString &kind, const QString &name);
    QString model() const { return model_; }
    void setModel(const QString &model);
    std::optional<bool> reminderOn() const { return reminderOn_; }
    void setReminderOn(std::optional<bool> on);
    qint64 reminderMinutes() const { return reminderMinutes_; }
    void setReminderMinutes(qint64 minutes);
    QString novelTitle() const { return novelTitle_; }
    void setNovelTitle(const QString &title);
    QString templateId() const { return template_; }
    void setTemplateId(const QString &id);
    QString firstLine() const { return firstLine_; }
    void setFirstLine(const QString &line);
    std::optional<QString> novelId() const { return novelId_; }
    void setNovelId(const std::optional<QString> &id);

    // Not saved.
    int tourSlide() const { return tourSlide_; }
    void setTourSlide(int slide);
    const std::optional<Pet> &draft() const { return draft_; }
    // The companion page's look editors change the draft through this.
    void setDraft(const Pet &draft);

    // The pages of this model's path and where the current page stands in it
    // (0 when it is not there).
    const QList<Page> &pages() const;
    int index() const;
    // Moves one page on; leaving the last page of the path finishes.
    void next();
    void back();
    // On the first showing: a writer with a novel of their own is done at
    // once; anyone else starts the questionnaire from the library's settings.
    void decidePath(const Library &library);

    QString petName(const QString &kind) const;
    QString nameDefault(const QString &kind) const;
    static QString defaultName(const QString &kind);

    // Days to a first draft at the chosen pace, never negative.
    qint64 daysToDraft() const;
    // The day the draft would be done, counted from `from`; `from` itself when
    // the calendar cannot reach that day.
    QDateTime draftDate(const QDateTime &from) const;

    // Carrying the answers into the library (nothing reaches it in a preview).
    void applyGoal(Store &store) const;
    void ensureDraft(const Store &store);
    void syncDraftPartner();
    void applyCompanion(Store &store) const;
    void applyTypewriter(Store &store) const;
    void applyNovel(Store &store);

    // Asks for the sounds of a catalogue model and the bell to be rendered
    // ahead of use; a profile is rendered once.
    static void prepareSounds(const QString &modelId);
    // Where the sounds are prepared; tests listen in. Empty: the sound player.
    using SoundPreparer = std::function<void(const QString &profile)>;
    static void setSoundPreparer(SoundPreparer preparer);

    // What closing a preview does, set by whoever shows it; the flow's close
    // button runs it.
    void setClose(std::function<void()> close) { close_ = std::move(close); }
    bool canClose() const { return bool(close_); }
    void close() const
    {
        if (close_)
            close_();
    }

signals:
    // Any observed field changed.
    void changed();
    void pageChanged();
    void doneChanged(bool done);

private:
    template <typename T> void assign(T &field, const T &value);
    void restore();
    void save() const;

    bool preview_;
    bool loading_ = true;
    std::unique_ptr<QSettings> settings_;

    Page page_ = Page::welcome;
    QString path_;
    bool done_ = false;
    QStringList genres_;
    QString stage_;
    qint64 dailyGoal_ = 500;
    qint64 targetWords_ = 80000;
    qint64 daysPerWeek_ = 5;
    QString petKind_ = QStringLiteral("monster");
    QMap<QString, QString> petNames_;
    QString model_ = QStringLiteral("royalqdl");
    std::optional<bool> reminderOn_;
    qint64 reminderMinutes_ = 1140;
    QString novelTitle_;
    QString template_ = QStringLiteral("blank");
    QString firstLine_;
    std::optional<QString> novelId_;
    int tourSlide_ = 0;
    std::optional<Pet> draft_;
    std::function<void()> close_;
};

} // namespace ink
