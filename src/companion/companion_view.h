#pragma once

#include "model/settings.h"

#include <QWidget>
#include <optional>

namespace ink {

class PetBubble;
class PetCanvas;
class Store;

// The one view that shows a companion: its canvas, its speech bubble above it
// and, when pokable, a click anywhere in its square pokes it.
class CompanionView : public QWidget
{
    Q_OBJECT
public:
    struct Options {
        int size = 86;
        std::optional<QString> kind;
        std::optional<qint64> stage;
        std::optional<QString> mood;
        std::optional<QString> hat;
        bool animated = true;
        bool showsBubble = false;
        bool pokable = false;
    };

    explicit CompanionView(const Options &options, QWidget *parent = nullptr);

    // Follows the store's settings and mood from now on.
    void setStore(Store *store);
    // Shows these settings and mood instead (for views without a store).
    void setSnapshot(const Settings &settings, const QString &mood);

    const Options &options() const { return options_; }
    QString label() const;
    PetCanvas *canvas() const { return canvas_; }
    PetBubble *bubble() const { return bubble_; }
    // The view shows the writer's own companion, which chews, purrs and plays tricks.
    bool isOwn() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void followStore();
    void refresh();
    void followBus();

    Options options_;
    Store *store_ = nullptr;
    Settings settings_;
    QString mood_ = QStringLiteral("hungry");
    PetCanvas *canvas_;
    PetBubble *bubble_ = nullptr;
};

} // namespace ink
