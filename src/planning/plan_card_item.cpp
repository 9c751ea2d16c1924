/*
 * Shows one scene as a card and turns mouse, keyboard, drag and menu input into signals or edits
 * of the store. The scene on display is a copy held in face_: the edits go to the store by scene
 * id, and the card changes its look when setScene() hands it the stored scene again. Hover runs
 * separately through tilt_, which paintEvent() reads to turn and raise the whole drawing. A left
 * press is remembered in pressAt_ until it becomes either a click or a drag.
 */
#include "planning/plan_card_item.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>

#include "companion/rewards.h"
#include "model/scene_status.h"
#include "planning/plan_text.h"
#include "planning/scr_plan_ops.h"
#include "platform/symbol_icon.h"
#include "store/store.h"
#include "theme/destructive_menu_style.h"
#include "theme/menu_text.h"
#include "theme/paper_shadow.h"
#include "theme/scr_alert.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

constexpr qreal tiltDegrees = -0.4;
constexpr qreal lift = 2;
constexpr int tiltMs = 120;
constexpr qreal barWidth = 4;
// Places the drop bar from 9 to 5 pixels left of the face, within the 10 pixels of left outset;
// past that the widget's edge would cut it off.
constexpr qreal barOffset = 9;
// Serves as the accessible action's name and as the menu entry's text; actionNames() and
// doAction() have to agree on it.
const QString writeAction = QStringLiteral("Write this scene");

// The card as one accessible button whose name joins its texts, with the
// named action "Write this scene" beside the press.
class CardAccessible : public QAccessibleWidget
{
public:
    explicit CardAccessible(PlanCardItem *card) : QAccessibleWidget(card, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const PlanIndexCard &face = card()->face();
        QStringList parts{face.titleText(), face.synopsisText(), PlanText::statusLabel(face.scene().status)};
        if (face.povName())
            parts.append(*face.povName());
        parts.append(face.wordsText());
        return parts.join(QStringLiteral(", "));
    }
    QStringList actionNames() const override { return {pressAction(), writeAction}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            emit card()->opened(card()->scene().id);
        else if (name == writeAction)
            card()->writeScene();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    PlanCardItem *card() const { return static_cast<PlanCardItem *>(widget()); }
};

// Qt asks installed factories by the class name from the meta-object, which includes the
// namespace. Returning null leaves every other object to the remaining factories, so this one must
// answer for cards alone.
QAccessibleInterface *cardAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("ink::PlanCardItem") && object && object->isWidgetType())
        return new CardAccessible(static_cast<PlanCardItem *>(object));
    return nullptr;
}

} // namespace

// povName() reads store_ while face_ is being built, so store_ has to stay declared before face_:
// members are initialised in declaration order, not in the order written here.
PlanCardItem::PlanCardItem(Store &store, const Scene &scene, const QString &chapterId, QWidget *parent)
    : QWidget(parent), store_(store), face_(scene, povName(scene)), chapterId_(chapterId)
{
    // A static's initialiser runs once, so the factory is installed with the first card and not
    // again for each later one.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(cardAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setProperty("focusRingRadius", PlanIndexCard::cornerRadius);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    tilt_.setDuration(tiltMs);
    tilt_.setEasingCurve(QEasingCurve::OutCubic);
    tilt_.setStartValue(0.0);
    tilt_.setEndValue(0.0);
    connect(&tilt_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    ScrPaint::followTheme(this);
}

// Resolves the scene's povId to a name in the current project. Without a project or a matching
// character the result is empty, and the accessible name then leaves that part out.
std::optional<QString> PlanCardItem::povName(const Scene &scene) const
{
    const Project *project = store_.currentProject();
    if (!project)
        return std::nullopt;
    const std::optional<StoryCharacter> character = project->character(scene.povId);
    if (!character)
        return std::nullopt;
    return character->name;
}

void PlanCardItem::setScene(const Scene &scene, const QString &chapterId)
{
    // Stored before the early return, because a scene can land in another chapter without changing
    // itself, and dropEvent() uses this id as the target chapter.
    chapterId_ = chapterId;
    const std::optional<QString> pov = povName(scene);
    // The name is compared too: renaming the character changes the card although the scene holds
    // just the id.
    if (scene == face_.scene() && pov == face_.povName())
        return;
    // A changed synopsis makes the layout ask heightForWidth() again; other changes get by with a
    // repaint.
    const bool resized = scene.synopsis != face_.scene().synopsis;
    face_ = PlanIndexCard(scene, pov);
    if (resized)
        updateGeometry();
    update();
}

QRectF PlanCardItem::faceRect() const
{
    return QRectF(rect().marginsRemoved(outsets));
}

int PlanCardItem::heightForWidth(int width) const
{
    return int(face_.heightFor(width - outsets.left() - outsets.right())) + outsets.top() + outsets.bottom();
}

QSize PlanCardItem::sizeHint() const
{
    const int width = 220 + outsets.left() + outsets.right();
    return {width, heightForWidth(width)};
}

void PlanCardItem::paintEvent(QPaintEvent *)
{
    const Theme &theme = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face = faceRect();
    // While the animation runs its value counts, and at rest hover_ alone decides. Halfway, t =
    // 0.5 turns the face by -0.2 degrees, which is counter-clockwise in Qt, and raises it by 1
    // pixel.
    const qreal t = tilt_.state() == QAbstractAnimation::Running ? tilt_.currentValue().toReal() : (hover_ ? 1 : 0);
    if (t > 0) {
        // Moving the centre to the origin and back makes the face turn about its own middle. The
        // transform stays on for the rest of the painting, so shadow, face and drop bar tilt
        // together.
        p.translate(face.center());
        p.rotate(tiltDegrees * t);
        p.translate(-face.center() - QPointF(0, lift * t));
    }
    PaperShadow::paint(p, face, PlanIndexCard::cornerRadius, theme.dark);
    face_.paint(p, face, theme);
    if (targeted_) {
        p.setPen(Qt::NoPen);
        p.setBrush(theme.accent);
        p.drawRoundedRect(QRectF(face.left() - barOffset, face.top(), barWidth, face.height()), 2, 2);
    }
}

void PlanCardItem::setHover(bool hover)
{
    // startDrag() and a later leaveEvent() can both ask for false; without this return the second
    // would replay the settling from 1 to 0.
    if (hover == hover_)
        return;
    hover_ = hover;
    tilt_.stop();
    tilt_.setStartValue(hover ? 0.0 : 1.0);
    tilt_.setEndValue(hover ? 1.0 : 0.0);
    tilt_.start();
    update();
}

void PlanCardItem::setTargeted(bool targeted)
{
    if (targeted == targeted_)
        return;
    targeted_ = targeted;
    update();
}

void PlanCardItem::enterEvent(QEnterEvent *)
{
    setHover(true);
}

void PlanCardItem::leaveEvent(QEvent *)
{
    setHover(false);
}

void PlanCardItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressAt_ = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void PlanCardItem::mouseMoveEvent(QMouseEvent *event)
{
    if (pressAt_ && (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - *pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared before the drag starts, so that a release arriving afterwards isn't taken for a
        // click that opens the card.
        pressAt_.reset();
        startDrag();
    }
}

void PlanCardItem::mouseReleaseEvent(QMouseEvent *event)
{
    // The test uses the whole widget, outsets included, so a release beside the face still counts.
    // A press that became a drag has no pressAt_ left.
    if (event->button() == Qt::LeftButton && pressAt_ && rect().contains(event->position().toPoint()))
        emit opened(scene().id);
    pressAt_.reset();
}

void PlanCardItem::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit opened(scene().id);
        return;
    case Qt::Key_Menu: {
        QMenu *menu = buildMenu();
        // The menu is a child of the card, and popup() returns while it is still open. Without
        // this flag each closed menu would live on until the card is destroyed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(mapToGlobal(faceRect().center().toPoint()));
        return;
    }
    default:
        QWidget::keyPressEvent(event);
    }
}

void PlanCardItem::startDrag()
{
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    data->setText(PlanText::scenePayload(scene().id));
    drag->setMimeData(data);
    const QPixmap preview = PlanIndexCard::dragPreview(scene(), ThemeContext::current(), devicePixelRatioF());
    drag->setPixmap(preview);
    // The pointer holds the preview at mid-width, 20 pixels below its top. Logical size is needed
    // here: a pixmap 400 pixels wide at ratio 2 gives 100, not 200.
    drag->setHotSpot(QPoint(int(preview.deviceIndependentSize().width() / 2), 20));
    // Lets the card settle before exec(), which doesn't return until the drag is over.
    setHover(false);
    drag->exec(Qt::MoveAction);
}

void PlanCardItem::dragEnterEvent(QDragEnterEvent *event)
{
    // Lets in any text, even text that names no scene; dropEvent() parses the payload and decides.
    if (!event->mimeData()->hasText())
        return;
    setTargeted(true);
    event->acceptProposedAction();
}

void PlanCardItem::dragLeaveEvent(QDragLeaveEvent *)
{
    setTargeted(false);
}

void PlanCardItem::dropEvent(QDropEvent *event)
{
    setTargeted(false);
    const std::optional<QString> dragged = PlanText::sceneFromPayload(event->mimeData()->text());
    // A card dropped on itself would have to go before its own id, so it is refused like foreign
    // text.
    if (!dragged || *dragged == scene().id) {
        event->ignore();
        return;
    }
    // Copies, because the edit can lead to new cards or a replaced face_ while these ids are still
    // needed, the last of them for the signal.
    const QString before = scene().id;
    const QString chapter = chapterId_;
    const QString id = *dragged;
    store_.edit([&](Project &project) { ScrPlanOps::moveScene(project, id, chapter, before); });
    event->acceptProposedAction();
    emit dropped(id);
}

// Builds a fresh menu at each call, so icons follow the present theme and the check mark the
// present status. Edit, status and move entries keep the id from this moment, while writing and
// deleting read scene() when triggered.
QMenu *PlanCardItem::buildMenu()
{
    auto *menu = new QMenu(this);
    const Theme &theme = ThemeContext::current();
    const QString id = scene().id;
    const auto item = [&](QMenu *into, const QString &text, const QString &symbol, auto action) {
        QAction *a = into->addAction(SymbolIcon::icon(symbol, theme.ink), menuText(text));
        connect(a, &QAction::triggered, this, action);
        return a;
    };
    item(menu, QStringLiteral("Edit card"), QStringLiteral("square.and.pencil"), [this, id] { emit opened(id); });
    item(menu, writeAction, QStringLiteral("pencil.line"), [this] { writeScene(); });
    QMenu *status = menu->addMenu(SymbolIcon::icon(QStringLiteral("circle.lefthalf.filled"), theme.ink),
                                  QStringLiteral("Status"));
    for (SceneStatus value : allSceneStatuses()) {
        const QString raw = rawValue(value);
        QAction *a = status->addAction(PlanText::statusLabel(raw));
        if (raw == scene().status)
            a->setIcon(SymbolIcon::icon(QStringLiteral("checkmark"), theme.ink));
        connect(a, &QAction::triggered, this, [this, id, raw] {
            store_.editScene(id, [&raw](Scene &s) { s.status = raw; });
            Rewards::check(store_, false);
        });
    }
    menu->addSeparator();
    item(menu, QStringLiteral("Move up"), QStringLiteral("arrow.up"),
         [this, id] { store_.edit([&id](Project &p) { ScrPlanOps::move(p, id, -1); }); });
    item(menu, QStringLiteral("Move down"), QStringLiteral("arrow.down"),
         [this, id] { store_.edit([&id](Project &p) { ScrPlanOps::move(p, id, 1); }); });
    menu->addSeparator();
    QAction *remove = item(menu, QStringLiteral("Delete scene"), QStringLiteral("trash"), [this] { startDelete(); });
    remove->setIcon(SymbolIcon::icon(QStringLiteral("trash"), theme.accent));
    DestructiveMenuStyle::markDestructive(remove);
    DestructiveMenuStyle::install(menu);
    return menu;
}

void PlanCardItem::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = buildMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void PlanCardItem::writeScene()
{
    store_.scrWriteScene(scene().id);
}

void PlanCardItem::startDelete()
{
    if (scene().words < 1) {
        deleteScene();
        return;
    }
    // confirm_ becomes null by itself once the alert is destroyed, so this closes a question still
    // standing instead of stacking a second one on it.
    if (confirm_)
        confirm_->close();
    // Cancel is the primary button: Return and Escape keep the scene.
    auto *alert = new ScrAlert(QStringLiteral("Delete %1 words?").arg(fmt(scene().words)), QString(), window());
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    QAbstractButton *remove = alert->addButton(QStringLiteral("Delete scene"), false);
    alert->addButton(QStringLiteral("Cancel"), true);
    // open() returns at once and the answer arrives here. With `this` as context the connection
    // ends with the card, so an answer given after the card has gone deletes nothing.
    connect(alert, &QDialog::finished, this, [this, alert, remove] {
        if (alert->clickedButton() == remove)
            deleteScene();
    });
    confirm_ = alert;
    alert->open();
}

ScrAlert *PlanCardItem::deleteDialog() const
{
    return confirm_;
}

void PlanCardItem::deleteScene()
{
    const QString id = scene().id;
    // The edit may make the section replace its cards, this one included. The use of store_
    // afterwards relies on the section retiring cards and not destroying them on the spot.
    store_.edit([&id](Project &p) { ScrPlanOps::deleteScene(p, id); });
    store_.say(QStringLiteral("Scene deleted"));
}

} // namespace ink
