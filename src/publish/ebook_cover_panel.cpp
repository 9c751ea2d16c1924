/*
 * Builds the e-book cover panel: a thumbnail beside a line of text and three buttons. Uploading
 * and going back to the generated cover write to the store and leave the panel as it is; the owner
 * brings the new state in through setProject() and, once a picture is drawn, setThumb(). The
 * designer button only emits openDesigner().
 */
#include "publish/ebook_cover_panel.h"

#include "model/project.h"
#include "publish/cover_upload.h"
#include "publish/image_pick_button.h"
#include "store/store.h"
#include "theme/eyebrow.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/soft_shadow.h"
#include "theme/theme_context.h"
#include "theme/wrapped_text.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace ink {

namespace {

// The thumbnail: the picture filling its frame, cut to rounded corners, over a
// soft shadow; the look's line colour until there is a picture.
class CoverThumb : public QWidget
{
public:
    explicit CoverThumb(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setFixedSize(EbookCoverPanel::thumbSize);
        setAccessibleName(QStringLiteral("E-book cover"));
        auto *shadow = new SoftShadow(this);
        // 18 percent black: 255 * 0.18 = 45.9, rounded to an alpha of 46.
        shadow->setColor(QColor(0, 0, 0, int(std::lround(255 * 0.18))));
        shadow->setBlurRadius(6);
        shadow->setOffset(QPointF(0, 3));
        shadow->setCornerRadius(4);
        // The placeholder colour is read from the theme while painting, so a theme change needs a
        // repaint and nothing else.
        connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, [this] { update(); });
    }

    void setImage(const QImage &image)
    {
        image_ = image;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 4, 4);
        // Set before either kind of filling, so the placeholder gets the same rounded corners as a
        // picture.
        painter.setClipPath(clip);
        if (image_.isNull()) {
            painter.fillRect(rect(), ThemeContext::current().line);
            return;
        }
        // Scaled until the frame is covered, then centred. A square picture in the 84 by 126 frame
        // becomes 126 by 126 and starts at (84 - 126) / 2 = -21, so the clip cuts 21 pixels from
        // each side; a 2:3 picture fits exactly.
        const QSizeF filled = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        const QRectF target((width() - filled.width()) / 2, (height() - filled.height()) / 2, filled.width(),
                            filled.height());
        painter.drawImage(target, image_);
    }

private:
    QImage image_;
};

// A plain text button in the muted ink, for the quiet way back.
class MutedTextStyle : public ButtonStyle
{
public:
    void attach(StyledButton &button) const override
    {
        button.setFont(systemFont(12.5, QFont::Medium));
        button.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button.setProperty("focusRingRadius", 4);
    }
    QSize sizeHint(const StyledButton &button) const override { return button.labelSize().toSize(); }
    void paint(QPainter &painter, const StyledButton &button) const override
    {
        painter.setOpacity(button.isDown() ? 0.6 : 1);
        button.paintLabel(painter, QRectF(button.rect()), ThemeContext::current().muted);
    }
};

const QString generatedText = QStringLiteral("Made from your title and author. Upload your own art any time.");
const QString uploadedText = QStringLiteral("Your uploaded cover.");

} // namespace

EbookCoverPanel::EbookCoverPanel(Store &store, std::shared_ptr<CompileDialogs> dialogs, QWidget *parent)
    : PanelBackground(14, 16, parent)
    , store_(store)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The description wraps, so a narrower panel has to be taller; without this flag the layout
    // around it would not ask for the height that belongs to a width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    QBoxLayout *col = column(10);
    col->addWidget(new Eyebrow(QStringLiteral("E-book cover")));
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    thumb_ = new CoverThumb;
    row->addWidget(thumb_, 0, Qt::AlignTop);
    auto *side = new QVBoxLayout;
    side->setSpacing(6);
    description_ = new WrappedText(generatedText, systemFont(12.5), &Theme::muted);
    side->addWidget(description_);
    designer_ = KRButtonStyle::make(QStringLiteral("Open the cover designer"), false, true);
    designer_->setSymbol(QStringLiteral("paintpalette"));
    connect(designer_, &QPushButton::clicked, this, &EbookCoverPanel::openDesigner);
    side->addWidget(designer_, 0, Qt::AlignLeft);
    upload_ = new ImagePickButton(
        QStringLiteral("Upload a cover"), std::make_shared<KRButtonStyle>(false, true),
        [this](const QByteArray &bytes) { uploadCover(store_, bytes); }, std::move(dialogs));
    connect(upload_, &ImagePickButton::refused, &store_, &Store::say);
    upload_->setSymbol(QStringLiteral("photo"));
    side->addWidget(upload_, 0, Qt::AlignLeft);
    generated_ = new StyledButton(QStringLiteral("Use the generated cover"), std::make_shared<MutedTextStyle>());
    connect(generated_, &QPushButton::clicked, this, [this] {
        // Removing the picture matters as much as the mode: setProject() and the cover made for
        // the EPUB both go by project.cover and do not read coverMode.
        store_.edit([](Project &p) {
            p.cover.reset();
            p.coverMode = QStringLiteral("auto");
        });
    });
    side->addWidget(generated_, 0, Qt::AlignLeft);
    side->addStretch(1);
    row->addLayout(side, 1);
    col->addLayout(row);
}

void EbookCoverPanel::setProject(const Project &project)
{
    // Text and buttons change here, but the thumbnail keeps its old picture until setThumb() is
    // called.
    const bool uploaded = project.cover.has_value();
    description_->setText(uploaded ? uploadedText : generatedText);
    upload_->setText(uploaded ? QStringLiteral("Change cover") : QStringLiteral("Upload a cover"));
    generated_->setVisible(uploaded);
}

void EbookCoverPanel::setThumb(const QImage &thumb)
{
    // thumb_ is declared as a QWidget because CoverThumb is local to this file; the constructor
    // puts a CoverThumb there, which makes the cast valid.
    static_cast<CoverThumb *>(thumb_)->setImage(thumb);
}

QString EbookCoverPanel::description() const
{
    return description_->text();
}

} // namespace ink
