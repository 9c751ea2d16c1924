#pragma once

#include <QList>
#include <QWidget>

#include "model/project.h"

namespace ink {


// The desk's four statistic tiles, two by two: words, pages, share of the
// goal, and today's words with the streak.
class DeskStats : public QWidget
{
    Q_OBJECT
public:
    explicit DeskStats(QWidget *parent = nullptr);
    void setProject(const Project &project);
    // The value and caption of each tile, in reading order.
    QStringList values() const;
    QStringList captions() const;

    // One tile: the big value over its caption.
    static QWidget *tile(const QString &value, const QString &caption);

private:
    QList<QWidget *> tiles_;
};

} // namespace ink
