#pragma once

#include <QPixmap>
#include <QWidget>

#include "model/kr_settings.h"
#include "typewriter/kr_machine.h"

namespace ink {

class KRBody;
class KRModel;

// One catalogue typewriter drawn with fixed settings (the writer's own finish,
// paper or hands never change it), scaled about its top left from its natural
// 640 × 268, and taking exactly its scaled size. It takes no clicks.
class MachineDrawing : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal naturalWidth = 640;
    static constexpr qreal naturalHeight = 268;
    static KRSettings fixedSettings();

    // `machine` is the live state to draw (its pressed keys); none for a still machine.
    MachineDrawing(const KRModel &model, KRMachine *machine, qreal scale, QWidget *parent = nullptr);

    void setModel(const KRModel &model);
    QString modelId() const { return modelId_; }
    QSizeF drawnSize() const { return {naturalWidth * scale_, naturalHeight * scale_}; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setUpBody();

    QString modelId_;
    KRMachine *machine_;
    KRMachine still_; // the state a still machine is drawn in
    KRBody *body_;
    qreal scale_;
    QPixmap picture_;
    QString pictured_;
};

} // namespace ink
