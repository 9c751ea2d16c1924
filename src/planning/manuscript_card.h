#pragma once

#include <QVariantAnimation>

#include "model/project.h"
#include "planning/page_card.h"

namespace ink {

// One novel on the shelf, drawn as the title page of a typed manuscript:
// author and genre at the top left, the rounded word count at the top right,
// the title and byline in the middle, the figures at the foot, and an
// "EXAMPLE" ribbon over the top edge of the example novel. It lifts while the
// pointer is over it. It only shows; the shelf opens the novel on a click.
class ManuscriptCard : public PageCard
{
    Q_OBJECT
public:
    explicit ManuscriptCard(const Project &project, QWidget *parent = nullptr);

    const Project &project() const { return project_; }

    // The texts the card shows.
    static QString headerLeft(const Project &project);
    static QString wordsLabel(qint64 totalWords);
    static QString titleText(const Project &project);
    static QString byline(const Project &project);
    static QString footLine(const Project &project);
    // The words written as a whole percentage of the target, with no cap.
    static qint64 goalShare(qint64 totalWords, qint64 target);
    static bool showsRibbon(const Project &project) { return project.example.value_or(false); }
    // The title's lines as the card shows them at its size.
    QStringList titleLines() const;

    static constexpr int liftPixels = 3;
    static constexpr int liftMs = 150;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void hover(bool on);
    QRectF contentRect() const;
    void paintRibbon(QPainter &painter, const QRectF &sheet) const;

    Project project_;
    QVariantAnimation lift_;
};

} // namespace ink
