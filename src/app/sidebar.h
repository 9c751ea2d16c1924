#pragma once

#include "model/pet.h"

#include <QString>
#include <QWidget>
#include <optional>

namespace ink {

class NavRow;
class SidebarFooter;
class WrappedText;

// What the sidebar shows, computed by its owner from the library.
struct SidebarState
{
    // warned: saved, with something the writer should know (a missing day's copy).
    enum class Save { saving, saved, warned, failed };

    QString currentPage;               // raw value; unknown marks nothing
    std::optional<QString> novelTitle; // the current novel, if any
    int novels = 0;
    int unlocked = 0;
    int scenes = 0;
    int ideas = 0;
    int characters = 0;
    Pet pet; // the companion drawn in the footer
    QString companionName;
    QString companionStage;
    QString mood; // "stuffed", "happy" or "hungry"
    qint64 today = 0;
    qint64 dailyGoal = 1000;
    Save save = Save::saved;
    QString saveLabel;

    bool operator==(const SidebarState &) const = default;
};

// The navigation column: brand header, page rows (the novel's pages only with
// a current novel) and the footer.
class Sidebar : public QWidget
{
    Q_OBJECT
public:
    explicit Sidebar(QWidget *parent = nullptr);

    void setState(const SidebarState &state);

signals:
    void pageClicked(const QString &raw);
    void companionClicked();
    void settingsClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *novelHead(QWidget *parent);

    SidebarState state_;
    bool applied_ = false; // state_ is on screen
    QList<NavRow *> rows_;
    QWidget *novelHead_ = nullptr;
    WrappedText *novelTitle_ = nullptr;
    SidebarFooter *footer_ = nullptr;
};

} // namespace ink
