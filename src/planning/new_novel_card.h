#pragma once

#include "planning/page_card.h"

namespace ink {

class Eyebrow;

// The first card of the shelf: a dashed page outline with a large plus that
// starts a new novel. It has no fill and no hover effect.
class NewNovelCard : public PageCard
{
    Q_OBJECT
public:
    explicit NewNovelCard(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Eyebrow *eyebrow_;
};

} // namespace ink
