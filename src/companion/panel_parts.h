#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include "companion/pet_info_details.h"
#include "theme/theme.h"

class QFont;
class QLabel;
class QVBoxLayout;

namespace ink {

class Eyebrow;

// The pieces the companion panels are stacked from.
namespace PanelParts {

// Makes `widget` a column, leading-aligned, whose children stand `spacing` apart.
QVBoxLayout *column(QWidget *widget, int spacing);
// An eyebrow with 4 of space above it, added to `column`.
Eyebrow *addEyebrow(QVBoxLayout *column, const QString &text);

// A plain-text label in `font` and one colour of the look.
QLabel *label(const QString &text, const QFont &font, QColor Theme::*color);

// Rich text for a label: the runs as plain text, the emphasised ones bold in
// `emphasis`, then `tail`.
QString runsHtml(const QList<LifeRun> &runs, const QColor &emphasis, const QString &tail = {});

} // namespace PanelParts

// A small card of the companion panels: paper in a hairline frame with corners of 12.
class PaperTile : public QWidget
{
public:
    explicit PaperTile(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ink
