#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace ink {

struct Library;

// The first-run answers that decide between the onboarding and the main
// window. They are kept on this machine (QSettings), not in the library.
// For now it holds only whether the onboarding is finished and which path it
// takes; the questionnaire's own answers join it with its pages.
class OnboardingModel : public QObject
{
    Q_OBJECT
public:
    // Outside a preview the saved answers are restored and every change is
    // saved; a preview reads and writes nothing and starts on `previewPath`.
    OnboardingModel(bool preview, const QString &previewPath, QObject *parent = nullptr);

    static QString settingsKey() { return QStringLiteral("ik.onboarding.v1"); }

    bool isPreview() const { return preview_; }
    bool done() const { return done_; }
    void setDone(bool done);
    QString path() const { return path_; }
    void setPath(const QString &path);

    // A path already chosen stays; otherwise a writer whose library holds a
    // novel of their own takes the "returning" path, anyone else "new".
    void decidePath(const Library &library);
    // Moves on from the current page; from the last page it finishes.
    void next();

    // What closing a preview does, set by whoever shows it; the flow's close
    // button runs it.
    void setClose(std::function<void()> close) { close_ = std::move(close); }
    void close() const
    {
        if (close_)
            close_();
    }

signals:
    void doneChanged(bool done);

private:
    void save() const;

    bool preview_;
    bool loading_ = false;
    bool done_ = false;
    QString path_;
    std::function<void()> close_;
};

} // namespace ink
