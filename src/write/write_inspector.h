#pragma once

#include <QScrollArea>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;

namespace ink {

class KRField;
class ScrPicker;
class Store;
struct Scene;

// The card of the current scene beside the manuscript: title, status, point
// of view, synopsis and notes, each written to the Store as it changes, and
// where the scene stands with its word count. It follows the Store by itself;
// its fields are kept and refreshed in place, so typing in one keeps its caret.
class WriteInspector : public QScrollArea
{
    Q_OBJECT
public:
    // `onClose`, when given, replaces turning the inspector setting off.
    WriteInspector(Store &store, std::function<void()> onClose, QWidget *parent = nullptr);

    // The scene the card shows; none while the empty state is up.
    std::optional<QString> shownScene() const { return shown_; }

    KRField *titleField() const { return title_; }
    KRField *synopsisField() const { return synopsis_; }
    KRField *notesField() const { return notes_; }
    ScrPicker *statusPicker() const { return status_; }
    ScrPicker *povPicker() const { return pov_; }
    QLabel *placeLabel() const { return place_; }
    QWidget *closeButton() const { return close_; }

    static QString wordsLine(qint64 words);

private:
    void refresh();
    QWidget *buildCard();
    std::optional<Scene> currentScene() const;
    // A text field of the current scene, read and written by id.
    QString read(const std::function<QString(const Scene &)> &field) const;

    Store &store_;
    std::function<void()> onClose_;
    std::optional<QString> shown_;
    QStackedWidget *pages_;
    KRField *title_ = nullptr;
    KRField *synopsis_ = nullptr;
    KRField *notes_ = nullptr;
    ScrPicker *status_ = nullptr;
    ScrPicker *pov_ = nullptr;
    QLabel *place_ = nullptr;
    QWidget *close_ = nullptr;
};

} // namespace ink
