#pragma once

#include "model/celebration.h"

#include <QElapsedTimer>
#include <QWidget>

namespace ink {

class Store;

// The animated stage play of an author celebration, 5 by 3, at most 420 wide;
// its clock starts when it comes on screen.
class AuthorSceneView : public QWidget
{
    Q_OBJECT
public:
    AuthorSceneView(const Celebration &celebration, const Store *store, QWidget *parent = nullptr);

    // The scene's rectangle inside `room`: 5 by 3, at most 420 wide, centred.
    static QRectF sceneRect(const QSizeF &room);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {420, 252}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void followClock();

    Celebration celebration_;
    Person author_;
    QElapsedTimer start_;
};

} // namespace ink
