/*
 * Shows a character's portrait as a leaning print and turns drops, chosen files and the Remove
 * button into edits of the stored character. The print only paints and reports drops through its
 * signal; the view around it sorts out what was dropped and passes the bytes to CastActions.
 * Neither path changes the picture on screen directly: a new photo appears when setCharacter is
 * called with the changed character. Hover and drag state live in the print and decide its angle
 * at each paint.
 */
#include "planning/portrait_view.h"

#include <QDragEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "planning/cast_actions.h"
#include "platform/file_chooser.h"
#include "planning/portrait_photo.h"
#include "platform/regular_file.h"
#include "store/store.h"
#include "theme/avatar.h"
#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "theme/image_data.h"
#include "theme/kr_button_style.h"
#include "theme/plain_text_button.h"
#include "theme/scr_paint.h"
#include "theme/soft_shadow.h"
#include "theme/styled_button.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

// The print itself is 150 wide, so this leaves 5 at each side of it. With the room above and
// below, the widget is 189 + 2 * 18 = 225 high.
constexpr qreal printWidth = 160;
constexpr QSizeF pictureSize(132, 150);
constexpr qreal nameHeight = 16;
// The print: picture, 8 apart, name; padded 9 at the sides and top, 6 below.
constexpr QSizeF printSize(9 + 132 + 9, 9 + 150 + 8 + 16 + 6);
// Room for the lean and the shadow around the print.
constexpr qreal room = 18;

bool isPictureDrag(const QMimeData *data)
{
    // Files are let in without a look at their names, so a drop of some other file is refused with
    // a message at the drop, not silently at the border.
    return data && (data->hasImage() || data->hasUrls());
}

// The bytes of the first picture format the drag carries, if any.
std::optional<QByteArray> pictureBytes(const QMimeData *data)
{
    // Qt's own application/x-qt-image format does not match this prefix, so a drag that carries
    // only an image object yields nothing here and is left to the caller.
    for (const QString &format : data->formats()) {
        if (format.startsWith(QLatin1String("image/")))
            return data->data(format);
    }
    return std::nullopt;
}

} // namespace

PortraitPrint::PortraitPrint(QWidget *parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
    setToolTip(QStringLiteral("Drop a picture here"));
    setFixedSize(sizeHint());
    straighten_.setDuration(200);
    straighten_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&straighten_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    ScrPaint::followTheme(this);
}

QSize PortraitPrint::sizeHint() const
{
    return QSize(int(printWidth), int(printSize.height() + 2 * room));
}

void PortraitPrint::setCharacter(const StoryCharacter &character)
{
    // The photo is decoded again only when its stored text changes, so renaming a character costs
    // no decode. A missing or undecodable photo leaves a null image, which makes paintEvent draw
    // the initials. The size passed is twice the picture's height, 300, to leave detail for dense
    // screens.
    if (character.photo != character_.photo)
        photo_ = character.photo ? imageFromDataURL(*character.photo, 2 * int(pictureSize.height())).value_or(QImage())
                                 : QImage();
    character_ = character;
    setAccessibleName(QStringLiteral("Portrait of ") + character.name);
    update();
}

qreal PortraitPrint::angle() const
{
    // A drag straightens the print at once, whatever the hover animation is doing.
    if (dropping_)
        return 0;
    // While the animation runs its value counts, otherwise the resting hover state does. The
    // result is in degrees: 0 gives -2, a lean to the left, 0.5 gives -1 and 1 gives upright.
    const qreal straight = straighten_.state() == QAbstractAnimation::Running ? straighten_.currentValue().toReal()
                                                                              : (hover_ ? 1.0 : 0.0);
    return -2 * (1 - straight);
}

void PortraitPrint::setHover(bool hover)
{
    if (hover_ == hover)
        return;
    // The start value must be read before hover_ changes and the animation stops, since both feed
    // it. A pointer that leaves halfway, at 0.5, then leans the print back from 0.5 instead of
    // jumping to 1 first.
    const qreal from = straighten_.state() == QAbstractAnimation::Running ? straighten_.currentValue().toReal()
                                                                          : (hover_ ? 1.0 : 0.0);
    hover_ = hover;
    straighten_.stop();
    straighten_.setStartValue(from);
    straighten_.setEndValue(hover ? 1.0 : 0.0);
    straighten_.start();
}

void PortraitPrint::setDropping(bool dropping)
{
    dropping_ = dropping;
    update();
}

void PortraitPrint::enterEvent(QEnterEvent *)
{
    setHover(true);
}

void PortraitPrint::leaveEvent(QEvent *)
{
    setHover(false);
}

void PortraitPrint::dragEnterEvent(QDragEnterEvent *event)
{
    // Left unaccepted, the drag never reaches dropEvent on this widget.
    if (!isPictureDrag(event->mimeData()))
        return;
    event->acceptProposedAction();
    setDropping(true);
}

void PortraitPrint::dragLeaveEvent(QDragLeaveEvent *)
{
    setDropping(false);
}

void PortraitPrint::dropEvent(QDropEvent *event)
{
    // Qt sends no drag leave after a drop, so the frame has to be cleared here as well.
    setDropping(false);
    event->acceptProposedAction();
    // The mime data belongs to the drag and is only good during this event, so a receiver has to
    // use it directly and not keep the pointer.
    emit dropped(event->mimeData());
}

void PortraitPrint::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF card(QPointF((printWidth - printSize.width()) / 2, room), printSize);
    // Moving the origin to the card's centre and back makes the print turn about its middle
    // instead of the widget's corner. Everything drawn below, the shadow included, turns with it.
    p.translate(card.center());
    p.rotate(angle());
    p.translate(-card.center());

    QPainterPath shape;
    shape.addRoundedRect(card, 3, 3);
    // The shadow is rendered upright in its own coordinates, with room on every side for the blur.
    // It can be kept for good because neither its size nor its colour depends on the character or
    // the theme.
    if (shadow_.isNull()) {
        QPainterPath local;
        local.addRoundedRect(QRectF(QPointF(room, room), printSize), 3, 3);
        shadow_ = SoftShadow::render((printSize + QSizeF(2 * room, 2 * room)).toSize(), local, 9,
                                     QColor::fromRgbF(0, 0, 0, 0.18f));
    }
    // Taking the room off again lines the shadow up with the card, and the extra 6 drops it below.
    p.drawImage(card.topLeft() + QPointF(-room, -room + 6), shadow_);
    p.fillPath(shape, colorFromHex(QStringLiteral("#fdfcf8")));

    const QRectF picture(card.topLeft() + QPointF(9, 9), pictureSize);
    p.save();
    p.setClipRect(picture);
    p.fillRect(picture, colorFromHex(QStringLiteral("#e7e4dc")));
    if (!photo_.isNull()) {
        // The photo covers the whole picture area and the clip cuts off the excess evenly. A 300
        // by 300 photo becomes 150 by 150, which loses 9 at the left and 9 at the right of the 132
        // wide area.
        const QSizeF filled = QSizeF(photo_.size()).scaled(pictureSize, Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRectF(picture.center() - QPointF(filled.width() / 2, filled.height() / 2), filled), photo_);
    } else {
        p.fillRect(picture, Avatar::colorFor(character_));
        p.setPen(Qt::white);
        p.setFont(systemFont(40, QFont::Bold));
        p.drawText(picture, Qt::AlignCenter, initials(character_.name));
    }
    p.restore();

    const QRectF name(picture.left(), picture.bottom() + 8, pictureSize.width(), nameHeight);
    p.setFont(fontFamily(QStringLiteral("Special Elite"), 13, false, false));
    p.setPen(colorFromHex(QStringLiteral("#2a2a30")));
    p.drawText(name, Qt::AlignCenter | Qt::TextSingleLine,
               p.fontMetrics().elidedText(character_.name, Qt::ElideRight, int(name.width())));
    if (dropping_) {
        p.setPen(QPen(t.accent, 3));
        p.setBrush(Qt::NoBrush);
        // The inset is half the pen's width, so the 3 wide frame stays within the card's edge.
        p.drawRoundedRect(card.adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
    }
}

PortraitView::PortraitView(Store &store, const StoryCharacter &character, QWidget *parent)
    : QWidget(parent), store_(store)
{
    setFixedWidth(int(printWidth));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10 - int(room)); // the print's room for its lean counts in the gap
    print_ = new PortraitPrint;
    connect(print_, &PortraitPrint::dropped, this, &PortraitView::handleDrop);
    column->addWidget(print_, 0, Qt::AlignHCenter);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch();
    photoButton_ = KRButtonStyle::make(QStringLiteral("Add photo"), false, true);
    photoButton_->setSymbol(QStringLiteral("photo"));
    connect(photoButton_, &QPushButton::clicked, this, &PortraitView::chooseFile);
    buttons->addWidget(photoButton_);
    remove_ = new PlainTextButton(QStringLiteral("Remove"), 12.5, 6);
    connect(remove_, &QAbstractButton::clicked, this, [this] {
        // The id is read when the button is clicked, so the edit goes to the character shown at
        // that moment, even after setCharacter has switched it.
        CastActions::editCharacter(store_, character_.id, [](StoryCharacter &c) { c.photo.reset(); });
    });
    buttons->addWidget(remove_);
    buttons->addStretch();
    column->addLayout(buttons);
    // This comes last because it writes to the print and to both buttons, which must exist by
    // then.
    setCharacter(character);
}

void PortraitView::setCharacter(const StoryCharacter &character)
{
    character_ = character;
    print_->setCharacter(character);
    photoButton_->setText(character.photo ? QStringLiteral("Change") : QStringLiteral("Add photo"));
    remove_->setVisible(character.photo.has_value());
}

void PortraitView::setPhoto(const std::optional<QByteArray> &bytes)
{
    CastActions::setPhoto(store_, character_, bytes);
}

void PortraitView::setPhotoFrom(const QString &path)
{
    const RegularFile::Read read = RegularFile::read(path, RegularFile::pictureLimit);
    // Without bytes the stored photo is left alone and only the message is shown.
    if (!read.bytes) {
        store_.say(QStringLiteral("Couldn't read that image: %1.").arg(read.error));
        return;
    }
    setPhoto(read.bytes);
}

void PortraitView::handleDrop(const QMimeData *data)
{
    if (!data)
        return;
    // Encoded bytes come first, then an image object, then files. A drag that offers both
    // image/png and a URL is served from its bytes and the file is never opened.
    if (const std::optional<QByteArray> bytes = pictureBytes(data)) {
        setPhoto(bytes);
        return;
    }
    if (data->hasImage()) {
        // A picture offered only as an image object: encoded here for the
        // same path as any other bytes.
        const QImage image = qvariant_cast<QImage>(data->imageData());
        // Full quality keeps the loss of this extra JPEG step small. A null image is passed on as
        // no bytes.
        setPhoto(image.isNull() ? std::nullopt : jpegData(image, 1.0));
        return;
    }
    const QList<QUrl> urls = data->urls();
    // Only a local file is read: a remote address is never fetched.
    if (urls.isEmpty() || !urls.first().isLocalFile()
        || !PortraitPhoto::isImageFileName(urls.first().toLocalFile())) {
        store_.say(PortraitPhoto::notAnImage());
        return;
    }
    setPhotoFrom(urls.first().toLocalFile());
}

void PortraitView::chooseFile()
{
    // One dialog at a time. It deletes itself on closing, which clears the QPointer, so the next
    // click can make a new one.
    if (dialog_)
        return;
    dialog_ = FileChooser::make(this, QStringLiteral("Choose a photo"), QFileDialog::ExistingFile,
                                QStringLiteral("Images (*.jpg *.jpeg *.png *.gif *.bmp *.webp *.tif *.tiff *.heic *.heif)"));
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog_, &QFileDialog::fileSelected, this, [this](const QString &path) { setPhotoFrom(path); });
    // This returns at once; the chosen path arrives later through fileSelected, and cancelling
    // changes nothing.
    dialog_->open();
}

} // namespace ink
