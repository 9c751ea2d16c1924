#pragma once

#include <QMargins>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include "planning/plan_index_card.h"

class QMenu;

namespace ink {

class ScrAlert;
class Store;

// A scene's index card on the plan board: a click (or Return) opens the card
// sheet, the pointer tilts and lifts it, it drags as "kr-scene:" + id, a card
// dropped on it lands just before it, and its menu edits, writes, sets the
// status, moves and deletes the scene. The widget reaches past the face by
// `outsets` for the drop bar, the lift and the shadow.
class PlanCardItem : public QWidget
{
    Q_OBJECT
public:
    static constexpr QMargins outsets{10, 4, 10, 18};
    // The board's column is wider than its content by this much on each side,
    // where the cards' drop bars and shadows reach; everything else is inset by it.
    static constexpr int bleed = 10;

    PlanCardItem(Store &store, const Scene &scene, const QString &chapterId, QWidget *parent = nullptr);

    const Scene &scene() const { return face_.scene(); }
    const PlanIndexCard &face() const { return face_; }
    QString chapterId() const { return chapterId_; }
    // Takes the scene as stored now (and its chapter); repaints only on a change.
    void setScene(const Scene &scene, const QString &chapterId);

    bool isTargeted() const { return targeted_; }
    bool isHovered() const { return hover_; }
    // The face inside the widget, before any tilt.
    QRectF faceRect() const;

    // The context menu, not yet shown.
    QMenu *buildMenu();
    // The menu's delete: at once for a scene without words, else after asking.
    void startDelete();
    ScrAlert *deleteDialog() const;
    void deleteScene();
    void writeScene();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void opened(const QString &sceneId);
    // A card was dropped on this one and moved before it.
    void dropped(const QString &sceneId);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void setHover(bool hover);
    void setTargeted(bool targeted);
    std::optional<QString> povName(const Scene &scene) const;
    void startDrag();

    Store &store_;
    PlanIndexCard face_;
    QString chapterId_;
    bool targeted_ = false;
    bool hover_ = false;
    QVariantAnimation tilt_;
    std::optional<QPoint> pressAt_;
    QPointer<ScrAlert> confirm_;
};

} // namespace ink
