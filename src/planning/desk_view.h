#pragma once

#include <QDateTime>
#include <optional>

#include "model/project.h"
#include "theme/page.h"

namespace ink {

class DeskChart14;
class DeskInspiration;
class DeskStats;
class DeskTitlePage;
class StatusBreakdown;
class Store;
class ViewHeader;
class WrappedText;

// A novel's home: its title page beside its statistics, the pace its deadline
// asks for, inspiration, the last fourteen days and the scenes by status.
// Everything follows the novel in place, so typing on the title page keeps
// its focus while the rest moves with it.
class DeskView : public Page
{
    Q_OBJECT
public:
    explicit DeskView(Store &store, QWidget *parent = nullptr);

    // The pace line of a novel at a moment; none without a readable deadline.
    static std::optional<QString> paceText(const Project &project, const QDateTime &now);

    ViewHeader *header() const { return header_; }
    QString eyebrow() const { return headerTexts_.value(0); }
    QString title() const { return headerTexts_.value(1); }
    QString subtitle() const { return headerTexts_.value(2); }
    DeskTitlePage *titlePage() const { return titlePage_; }
    DeskStats *stats() const { return stats_; }
    WrappedText *pace() const { return pace_; }
    DeskInspiration *inspiration() const { return inspiration_; }
    DeskChart14 *chart() const { return chart_; }
    StatusBreakdown *statuses() const { return statuses_; }
    QWidget *columns() const { return columns_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void setHeader(const Project &project);
    void leadWithTheHeader();

    Store &store_;
    QWidget *content_;
    QStringList headerTexts_;
    ViewHeader *header_ = nullptr;
    QWidget *trailing_;
    QWidget *columns_;
    DeskTitlePage *titlePage_;
    DeskStats *stats_;
    WrappedText *pace_;
    DeskInspiration *inspiration_;
    DeskChart14 *chart_;
    StatusBreakdown *statuses_;
};

} // namespace ink
