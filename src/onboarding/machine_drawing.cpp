#include "onboarding/machine_drawing.h"

#include <QPainter>
#include <cmath>

#include "typewriter/kr_casing.h"
#include "typewriter/kr_machine.h"
#include "typewriter/kr_model.h"

namespace ink {

namespace {

// The machine's body at its natural size. For now it is the stage's plain
// casing, which draws no keys; the drawn body with its keyboard takes this
// place once it exists, and then the pressed keys of `down` show.
void paintMachineBody(QPainter &p, const KRModel &model, const KRSettings &kr, const QSet<QString> &down)
{
    Q_UNUSED(down);
    KRCasing::paint(p, QRectF(0, 0, MachineDrawing::naturalWidth, MachineDrawing::naturalHeight), model,
                    QStringLiteral("classic"), kr.keys);
}

} // namespace

KRSettings MachineDrawing::fixedSettings()
{
    KRSettings kr;
    kr.volume = 0.8;
    kr.hands = false;
    kr.handSkin.clear();
    kr.model = QStringLiteral("royalqdl");
    kr.machine = QStringLiteral("classic");
    kr.paper = QStringLiteral("white");
    kr.ribbon = QStringLiteral("black");
    kr.font = QStringLiteral("Courier Prime");
    kr.cols = 60;
    kr.keys = true;
    return kr;
}

MachineDrawing::MachineDrawing(const KRModel &model, KRMachine *machine, qreal scale, QWidget *parent)
    : QWidget(parent), modelId_(model.id), machine_(machine), scale_(scale)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
    if (machine_)
        connect(machine_, &KRMachine::changed, this, qOverload<>(&QWidget::update));
}

void MachineDrawing::setModel(const KRModel &model)
{
    modelId_ = model.id;
    update();
}

QSize MachineDrawing::sizeHint() const
{
    const QSizeF size = drawnSize();
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

void MachineDrawing::paintEvent(QPaintEvent *)
{
    const KRModel &model = KRModel::get(modelId_);
    const QSet<QString> down = machine_ ? machine_->down() : QSet<QString>();
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!machine_) {
        // A still machine never changes: its picture is drawn once per size.
        const qreal dpr = devicePixelRatioF();
        const QString key = QStringLiteral("%1 %2 %3").arg(modelId_).arg(width()).arg(dpr);
        if (key != pictured_) {
            picture_ = QPixmap(size() * dpr);
            picture_.setDevicePixelRatio(dpr);
            picture_.fill(Qt::transparent);
            QPainter painter(&picture_);
            painter.scale(scale_, scale_);
            paintMachineBody(painter, model, fixedSettings(), down);
            pictured_ = key;
        }
        p.drawPixmap(0, 0, picture_);
        return;
    }
    p.scale(scale_, scale_);
    paintMachineBody(p, model, fixedSettings(), down);
}

} // namespace ink
