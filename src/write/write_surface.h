#pragma once

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "model/w_scope.h"

namespace ink {

class Store;
class WriteBar;

// The middle column of the writing screen: the write bar, the format bar and
// the page. The page shows the manuscript, the typewriter surface or an empty
// state, under the sensory effects, the goal confetti, the counter dock and,
// in focus mode, the hint. It stores nothing; `refresh` brings it up to date and
// rebuilds the page only when what it shows changed.
class WriteSurface : public QWidget
{
    Q_OBJECT
public:
    explicit WriteSurface(Store &store, QWidget *parent = nullptr);

    void refresh(const Project &project, const std::optional<WScope> &scope, bool compact, qreal width);

    WriteBar *writeBar() const { return bar_; }
    QWidget *formatBar() const { return formatFrame_; }
    QWidget *page() const { return page_; }
    // The widget shown on the page; null for a blank page.
    QWidget *pageContent() const { return content_; }
    QWidget *focusHint() const { return hint_; }
    // What the page shows: "empty", "typewriter", "pick", "manuscript" or "blank".
    QString pageKind() const { return kind_; }
    // The bars' opacity: 0 while focus mode is idle.
    qreal barOpacity() const;

    static constexpr int confettiMs = 4000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setContent(const QString &kind, const QString &key, const std::function<QWidget *()> &make);
    void layoutPage();
    // The part of the page content that shows it, without its scroll bar.
    QWidget *shownPart() const;
    // Where the counter dock may stand on the page.
    QRect dockArea() const;
    void showConfetti(const std::optional<QDateTime> &at);

    Store &store_;
    QWidget *barFrame_;
    WriteBar *bar_;
    QWidget *formatFrame_;
    QWidget *page_;
    QPointer<QWidget> content_;
    QPointer<QWidget> sensory_;
    QPointer<QWidget> confetti_;
    QPointer<QWidget> dock_;
    QWidget *hint_;
    QString kind_;
    QString contentKey_;
    std::optional<QDateTime> confettiAt_;
    bool dockCompact_ = false;
};

} // namespace ink
