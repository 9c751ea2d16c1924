#include "onboarding/onboarding_model.h"

#include <QSettings>
#include <QVariantMap>
#include <algorithm>

#include "model/library.h"

namespace ink {

OnboardingModel::OnboardingModel(bool preview, const QString &previewPath, QObject *parent)
    : QObject(parent), preview_(preview)
{
    if (preview_) {
        path_ = previewPath;
        return;
    }
    const QVariant stored = QSettings().value(settingsKey());
    if (stored.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap answers = stored.toMap();
    loading_ = true;
    const QVariant path = answers.value(QStringLiteral("path"));
    setPath(path.typeId() == QMetaType::QString ? path.toString() : QString());
    const QVariant done = answers.value(QStringLiteral("done"));
    setDone(done.typeId() == QMetaType::Bool && done.toBool());
    loading_ = false;
}

void OnboardingModel::setDone(bool done)
{
    const bool changed = done_ != done;
    done_ = done;
    save();
    if (changed)
        emit doneChanged(done_);
}

void OnboardingModel::setPath(const QString &path)
{
    path_ = path;
    save();
}

void OnboardingModel::decidePath(const Library &library)
{
    if (!path_.isEmpty())
        return;
    const bool ownNovel = std::any_of(library.projects.begin(), library.projects.end(),
                                      [](const Project &p) { return !p.example.value_or(false); });
    setPath(ownNovel ? QStringLiteral("returning") : QStringLiteral("new"));
}

void OnboardingModel::next()
{
    setDone(true);
}

void OnboardingModel::save() const
{
    if (loading_ || preview_)
        return;
    const QVariantMap answers{{QStringLiteral("path"), path_}, {QStringLiteral("done"), done_}};
    QSettings().setValue(settingsKey(), answers);
}

} // namespace ink
