#pragma once

#include <QImage>
#include <QWidget>

#include "model/family_record.h"

namespace ink {

// A small still picture of one past generation: the couple side by side and
// a heart above them, drawn once and kept.
class FamilyPortrait : public QWidget
{
    Q_OBJECT
public:
    explicit FamilyPortrait(const FamilyRecord &record, QWidget *parent = nullptr);

    // Draws the record in the drawings' 120 by 120 space, scaled to `size`.
    static void draw(QPainter &painter, const FamilyRecord &record, const QSizeF &size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FamilyRecord record_;
    QImage cached_;
};

} // namespace ink
