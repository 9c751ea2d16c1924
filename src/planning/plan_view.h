#pragma once

#include <QHash>
#include <QPointer>
#include <optional>

#include "theme/page.h"

class QDialog;
class QVBoxLayout;

namespace ink {

class PlanChapterSection;
class PlanPartRow;
class SceneCardSheet;
class ScrEmpty;
class Store;

// The plan page: the current novel's outline as part rows and chapter
// sections of index cards. Rows are kept by entry id and shown again in place
// after every change, so a title being typed keeps its focus and caret.
class PlanView : public Page
{
    Q_OBJECT
public:
    static constexpr int focusDelayMs = 80;

    explicit PlanView(Store &store, QWidget *parent = nullptr);

    void addChapter();
    void newPart();
    // Opens the scene card sheet on a scene.
    void openCard(const QString &sceneId);

    ScrEmpty *emptyPanel() const { return empty_; }
    // The rows in list order: part rows and chapter sections.
    QList<QWidget *> rows() const;
    PlanChapterSection *section(const QString &chapterId) const;
    PlanPartRow *partRow(const QString &partId) const;
    QDialog *sheetDialog() const;
    SceneCardSheet *sheet() const;
    // The entry whose title field takes the focus (set after "Add chapter").
    std::optional<QString> focusedTitle() const { return focusedTitle_; }

private:
    void refresh();
    void setFocusedTitle(const QString &id);
    void focusCard(const QString &sceneId);

    Store &store_;
    QString projectId_;
    ScrEmpty *empty_;
    QWidget *list_;
    QVBoxLayout *listLayout_;
    QHash<QString, QWidget *> rows_;
    QPointer<QDialog> sheet_;
    std::optional<QString> focusedTitle_;
};

} // namespace ink
