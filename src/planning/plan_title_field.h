#pragma once

#include <QLineEdit>

namespace ink {

class Store;

// The title of a part or a chapter on the plan board: a plain field that
// writes the title through at every keystroke and takes the stored title
// again only when it differs, so typing keeps its caret.
class PlanTitleField : public QLineEdit
{
    Q_OBJECT
public:
    PlanTitleField(Store &store, const QString &placeholder, const QFont &font, int idealWidth,
                   QWidget *parent = nullptr);

    void setEntry(const QString &entryId, const QString &title);
    QString entryId() const { return entryId_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void applyTheme();

    Store &store_;
    QString entryId_;
    int idealWidth_;
};

} // namespace ink
