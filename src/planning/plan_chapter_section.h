#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>
#include <optional>

#include "model/project.h"

class QLabel;

namespace ink {

class AdaptiveGridLayout;
class PlanCardItem;
class PlanTitleField;
class ScrArmedIcon;
class ScrIconButton;
class Store;

// The dashed "+ New scene card" cell after a chapter's cards.
class PlanNewCardButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit PlanNewCardButton(QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A chapter on the plan board: "CHAPTER 3", the title, the counts, buttons to
// move or delete it, and its scenes as index cards in an adaptive grid that
// takes dropped cards. Shown again in place: its cards are rebuilt only when
// the chapter's scenes changed, and a card only repaints when its scene did.
class PlanChapterSection : public QWidget
{
    Q_OBJECT
public:
    // How far below its card area a section reaches for the cards' shadows:
    // the board's rows stand this much closer, and a part row keeps as much
    // room below its panel, so that every row looks 26 apart.
    static constexpr int shadowRoom = 16;

    explicit PlanChapterSection(Store &store, QWidget *parent = nullptr);

    // `number` is the chapter's place among the chapters, from 1; `index` the
    // entry's place in the flat list, `count` the list's length.
    void setChapter(const Chapter &chapter, int number, int index, int count);

    QString chapterId() const { return chapterId_; }
    QLabel *label() const { return label_; }
    PlanTitleField *titleField() const { return title_; }
    QLabel *counts() const { return counts_; }
    ScrIconButton *upButton() const { return up_; }
    ScrIconButton *downButton() const { return down_; }
    ScrArmedIcon *deleteButton() const { return delete_; }
    PlanNewCardButton *newCardButton() const { return newCard_; }
    QWidget *cardArea() const { return area_; }
    QList<PlanCardItem *> cards() const { return cards_; }
    bool isAreaTargeted() const;

    // A drop of text on the card area; false when it is refused.
    bool dropText(const QString &text);

signals:
    void cardOpened(const QString &sceneId);
    // A dragged card landed in this chapter, on its card area or on a card.
    void cardDropped(const QString &sceneId);

private:
    void rebuildCards(const QList<Scene> &scenes);

    // What the section shows: a refresh that changes nothing of it (most
    // refreshes change one chapter of many) has nothing to redo.
    struct Shown
    {
        Chapter chapter;
        int number;
        int index;
        int count;
        bool operator==(const Shown &) const = default;
    };

    Store &store_;
    QString chapterId_;
    std::optional<Shown> shown_;
    QList<Scene> scenes_;
    QLabel *label_;
    PlanTitleField *title_;
    QLabel *counts_;
    ScrIconButton *up_;
    ScrIconButton *down_;
    ScrArmedIcon *delete_;
    QWidget *area_;
    AdaptiveGridLayout *grid_;
    PlanNewCardButton *newCard_;
    QList<PlanCardItem *> cards_;
};

} // namespace ink
