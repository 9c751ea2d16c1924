/*
 * Draws a typewriter at any scale by rendering a hidden body widget through a scaled painter.
 * Given a machine, it repaints on that machine's changes and renders the body afresh each time.
 * Without one, it binds the body to its own still machine and paints from a cached picture.
 * Setting another model sets the body up again in either case.
 */
#include "onboarding/machine_drawing.h"

#include <QPainter>
#include <cmath>

#include "typewriter/kr_body.h"
#include "typewriter/kr_machine.h"
#include "typewriter/kr_model.h"

namespace ink {

namespace {

// The key size at which the drawn machine fills the natural width.
constexpr double naturalKeySize = 26;

} // namespace

// The same values on each call, so the look does not depend on settings made elsewhere.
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
    : QWidget(parent), modelId_(model.id), machine_(machine),
      body_(new KRBody(machine ? *machine : still_, this)), scale_(scale)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
    // The body is drawn through this widget, scaled, never shown by itself.
    body_->hide();
    setUpBody();
    if (machine_)
        connect(machine_, &KRMachine::changed, this, qOverload<>(&QWidget::update));
}

void MachineDrawing::setModel(const KRModel &model)
{
    // Only the id is kept; setUpBody() looks the model up by it.
    modelId_ = model.id;
    setUpBody();
    update();
}

void MachineDrawing::setUpBody()
{
    const KRModel &model = KRModel::get(modelId_);
    const KRSettings kr = fixedSettings();
    body_->setup(model, model.colors.with(kr.machine), kr, naturalKeySize, false, naturalWidth);
    body_->resize(int(naturalWidth), int(naturalHeight));
}

QSize MachineDrawing::sizeHint() const
{
    const QSizeF size = drawnSize();
    // Rounded up, so a fractional size does not lose its last row or column.
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

void MachineDrawing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!machine_) {
        // A still machine never changes: its picture is drawn once per size.
        const qreal dpr = devicePixelRatioF();
        // A new model, width or pixel ratio changes the key and so discards the picture.
        const QString key = QStringLiteral("%1 %2 %3").arg(modelId_).arg(width()).arg(dpr);
        if (key != pictured_) {
            // At a ratio of 2, a 300 by 200 widget gets 600 by 400 pixels; setting the ratio lets
            // the painter go on working in widget units.
            picture_ = QPixmap(size() * dpr);
            picture_.setDevicePixelRatio(dpr);
            picture_.fill(Qt::transparent);
            QPainter painter(&picture_);
            painter.scale(scale_, scale_);
            body_->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
            pictured_ = key;
        }
        p.drawPixmap(0, 0, picture_);
        return;
    }
    p.scale(scale_, scale_);
    body_->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
}

} // namespace ink
