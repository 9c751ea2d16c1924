#pragma once

#include <QWidget>

class QLabel;

namespace ink {

// The soft accent box a sync panel shows how to set a provider up in.
// Its text comes from the panel's own tables: bold runs are marked with <b>.
class SyncHelpBox : public QWidget
{
    Q_OBJECT
public:
    static constexpr int padding = 12;

    explicit SyncHelpBox(QWidget *parent = nullptr);

    // A label of the box's text, 13 in the ink, wrapping as it needs.
    static QLabel *textLabel(const QString &html);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ink
