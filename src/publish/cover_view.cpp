/*
 * Runs the cover page, where a design is edited beside its preview or replaced by an uploaded
 * picture. Edits meet in setDesign(), which redraws and, outside a text drag, persists the design
 * and schedules its picture with the saver. Store signals come back through followProject(), which
 * reloads when the novel's id changed and redraws when its title or author did. render(), load()
 * and followProject() end in showMode(), which decides from the cover mode what the stage, status
 * line and controls show.
 */
#include "publish/cover_view.h"

#include "model/project.h"
#include "publish/cover_controls.h"
#include "publish/cover_image_saver.h"
#include "publish/cover_preview.h"
#include "publish/cover_upload.h"
#include "publish/export_document.h"
#include "publish/exporter.h"
#include "platform/file_chooser.h"
#include "publish/compile_dialogs.h"
#include "publish/image_pick_button.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/image_data.h"
#include "theme/kr_button_style.h"
#include "theme/theme_context.h"
#include "theme/view_header.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QResizeEvent>

namespace ink {

namespace {

// Side by side needs 360 + 26 + 340 = 726 pixels; below that the stage goes above the controls and
// may grow to 380.
constexpr int stageWidth = 360;
constexpr int narrowStageWidth = 380;
constexpr int controlsMin = 340;
constexpr int controlsMax = 520;
constexpr int columnGap = 26;

const QString savedLine = QStringLiteral("Saved as your e-book cover");

// Lays the stage and the controls side by side when both fit, else one
// above the other.
class WorkArea : public QWidget
{
public:
    WorkArea(QWidget *stage, QWidget *preview, QWidget *controls, QWidget *parent)
        : QWidget(parent), stage_(stage), preview_(preview), controls_(controls),
          layout_(new QBoxLayout(QBoxLayout::LeftToRight, this))
    {
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->addWidget(stage_);
        layout_->addWidget(controls_);
        controls_->setMaximumWidth(controlsMax);
        // Starts at exactly the width the wide form needs, so isWide() is true before the first
        // resize.
        arrange(stageWidth + columnGap + controlsMin);
    }
    bool isWide() const { return layout_->direction() == QBoxLayout::LeftToRight; }
    void arrange(int width)
    {
        // Hidden controls need no room: at 700 pixels the area stacks while they are shown (700 <
        // 726) but counts as wide once they are hidden (700 >= 360). isHidden() reads the widget's
        // own flag, so this also works before the page is on screen.
        const bool withControls = !controls_->isHidden();
        const bool wide = width >= stageWidth + (withControls ? columnGap + controlsMin : 0);
        layout_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        layout_->setSpacing(wide ? columnGap : 22);
        // The lower bound of 1 keeps the size positive when the area has no width yet. Stacked at
        // 300 pixels the cover becomes 300 by 450; side by side it is 360 by 540.
        const int column = wide ? stageWidth : std::min(narrowStageWidth, std::max(1, width));
        stage_->setFixedWidth(column);
        // The cover keeps its 2:3 shape at the column's width.
        preview_->setFixedSize(column, qRound(column * 1.5));
        layout_->setAlignment(stage_, wide ? Qt::AlignTop : Qt::AlignHCenter | Qt::AlignTop);
        layout_->setAlignment(controls_, wide ? Qt::AlignTop : Qt::Alignment());
        // Stacked controls lose both limits; a minimum of 340 would otherwise push them past the
        // edge of a narrower page.
        controls_->setMinimumWidth(wide ? controlsMin : 0);
        controls_->setMaximumWidth(wide ? controlsMax : QWIDGETSIZE_MAX);
        layout_->invalidate();
        controls_->updateGeometry();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // Read before arrange() changes the direction, so that a flip can be noticed and the
        // layout above told that the wanted height is a different one.
        const bool before = isWide();
        const int width = event->size().width();
        arrange(width);
        if (before != isWide() || stage_->width() != (isWide() ? stageWidth : std::min(narrowStageWidth, width)))
            updateGeometry();
    }

private:
    QWidget *stage_;
    QWidget *preview_;
    QWidget *controls_;
    QBoxLayout *layout_;
};

} // namespace

CoverView::CoverView(Store &store, CoverImageSaver &saver, QWidget *parent)
    : Page(1120, parent), store_(store), saver_(saver)
{
    setObjectName(QStringLiteral("coverView"));
    auto *buttons = new QWidget;
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(8);
    auto *upload = new ImagePickButton(QStringLiteral("Upload a finished cover"), std::make_shared<KRButtonStyle>(false, false),
                                       [this](const QByteArray &bytes) { uploadCover(store_, bytes, &saver_); },
                                       CompileDialogs::standard());
    connect(upload, &ImagePickButton::refused, this, &CoverView::refusePicture);
    buttonRow->addWidget(upload, 0, Qt::AlignVCenter);
    auto *save = KRButtonStyle::make(QStringLiteral("Save cover image"), false, false);
    connect(save, &QPushButton::clicked, this, &CoverView::saveImage);
    buttonRow->addWidget(save, 0, Qt::AlignVCenter);
    addWidget(new ViewHeader(QStringLiteral("Cover"), QStringLiteral("Cover designer"),
                             QStringLiteral("Design an e-book cover right here, or upload finished artwork. "
                                            "Whatever you choose goes into your EPUB."),
                             buttons));

    auto *stage = new QWidget;
    auto *stageColumn = new QVBoxLayout(stage);
    stageColumn->setContentsMargins(0, 0, 0, 0);
    stageColumn->setSpacing(12);
    preview_w_ = new CoverPreview(stage);
    stageColumn->addWidget(preview_w_);
    status_w_ = new QLabel(stage);
    status_w_->setTextFormat(Qt::PlainText);
    status_w_->setWordWrap(true);
    status_w_->setAlignment(Qt::AlignHCenter);
    status_w_->setFont(systemFont(12.5));
    stageColumn->addWidget(status_w_);
    designInstead_ = KRButtonStyle::make(QStringLiteral("Design one instead"), false, false, stage);
    connect(designInstead_, &QPushButton::clicked, this, &CoverView::designInstead);
    stageColumn->addWidget(designInstead_, 0, Qt::AlignHCenter);
    connect(preview_w_, &CoverPreview::dragged, this, &CoverView::drag);
    connect(preview_w_, &CoverPreview::released, this, &CoverView::endDrag);

    // The controls are handed the page before load() has run, so during their construction
    // design() is still the default and thumbs() is empty.
    controls_ = new CoverControls(*this);
    workArea_ = new WorkArea(stage, preview_w_, controls_, nullptr);
    addWidget(workArea_);

    // The saver may finish a picture after another novel became current, so the id decides whether
    // the message belongs to this page.
    connect(&saver_, &CoverImageSaver::saved, this, [this](const QString &id) {
        if (project() && project()->id == id) {
            status_ = savedLine;
            showMode();
        }
    });
    // The signals need not say what changed: followProject() compares the current novel with what
    // was last loaded.
    connect(&store_, &Store::projectChanged, this, &CoverView::followProject);
    connect(&store_, &Store::projectsChanged, this, &CoverView::followProject);
    connect(&store_, &Store::uiChanged, this, &CoverView::followProject);
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, &CoverView::applyTheme);
    applyTheme();
    // Comes last because it reaches the preview, label, button, controls and work area, whose
    // pointers have no value until they are set above.
    load();
}

const Project *CoverView::project() const
{
    return store_.currentProject();
}

QString CoverView::mode() const
{
    return project() ? coverModeOf(*project()) : QStringLiteral("auto");
}

QString CoverView::statusLine() const
{
    if (status_)
        return *status_;
    const QString m = mode();
    if (m == u"upload")
        return QStringLiteral("Your uploaded cover is used for the e-book.");
    if (m == u"design")
        return savedLine;
    return QStringLiteral("Start designing and this becomes your e-book cover. Drag the text up or down on the cover.");
}

bool CoverView::isWide() const
{
    // The header knows this member as a plain QWidget because WorkArea is local to this file; the
    // cast holds since the constructor assigns a WorkArea.
    return static_cast<WorkArea *>(workArea_)->isWide();
}

void CoverView::setOpen(const QString &key, bool open)
{
    if (open)
        open_.insert(key);
    else
        open_.remove(key);
    controls_->refresh();
}

void CoverView::setDesign(const CoverDesign &design)
{
    // An equal design ends here, with no drawing, no store write and no refresh.
    if (design == d_)
        return;
    d_ = design;
    render();
    // While a text is dragged the design is only drawn; endDrag() stores the final position once.
    if (!dragKey_)
        persist(d_, false);
    controls_->refresh();
}

void CoverView::load()
{
    const Project *p = project();
    // Both keys are recorded before anything else, so a followProject() set off by the steps below
    // finds this novel loaded and does not start over. Without a novel the keys are empty, the
    // design stays as it was and showMode() hides the work area.
    loadedId_ = p ? p->id : QString();
    titleAndAuthor_ = p ? p->title + u'|' + p->author : QString();
    if (p) {
        const CoverDesign stored = CoverDesign::fromJSON(p->coverDesign);
        if (stored != d_)
            setDesign(stored); // finds the stored design equal: writes nothing
    }
    // Needed even when the design did not change: two novels can share a design and still differ
    // in title and author.
    render();
    renderThumbs();
    controls_->refresh();
    showMode();
}

void CoverView::followProject()
{
    const Project *p = project();
    if ((p ? p->id : QString()) != loadedId_) {
        load();
        return;
    }
    const QString key = p ? p->title + u'|' + p->author : QString();
    if (key != titleAndAuthor_) {
        titleAndAuthor_ = key;
        render();
        renderThumbs();
    }
    showMode();
}

void CoverView::render()
{
    // boxes_ is filled in the coordinates of this 1200-high image. drag() scales the pointer by
    // the same 1200, so the two numbers must change together.
    preview_ = CoverRenderer::image(800, 1200, d_, project(), &boxes_);
    // Without a picture there is no text to grab, so old boxes must not answer a drag.
    if (preview_.isNull())
        boxes_.clear();
    showMode();
}

void CoverView::renderThumbs()
{
    // Collected in a new map, so no thumbnail of the previous novel survives. A template that
    // could not be drawn has no entry, and readers of thumbs() must expect a missing key.
    QMap<QString, QImage> fresh;
    for (const CoverTemplates::Template &t : CoverTemplates::all()) {
        CoverDesign d = t.design;
        d.titleText.clear();
        d.subText.clear();
        d.authorText.clear();
        const QImage thumb = CoverRenderer::image(180, 270, d, project());
        if (!thumb.isNull())
            fresh.insert(t.key, thumb);
    }
    thumbs_ = fresh;
    controls_->refresh();
}

void CoverView::persist(const CoverDesign &design, bool force)
{
    const Project *p = project();
    if (!p)
        return;
    // Leaves the mode alone too: loading an "auto" novel passes its stored design through here
    // without turning it into "design".
    if (!force && CoverDesign::fromJSON(p->coverDesign) == design)
        return;
    // Copied before the edit, so that scheduling does not depend on p still pointing at the novel
    // afterwards.
    const QString id = p->id;
    store_.edit([&design](Project &project) {
        project.coverDesign = design.json();
        project.coverMode = QStringLiteral("design");
    });
    saver_.schedule(id, design);
}

void CoverView::showMode()
{
    const Project *p = project();
    const bool upload = mode() == u"upload";
    std::optional<QImage> uploaded;
    if (upload && p && p->cover) {
        // An upload that cannot be decoded leaves the value empty; the stage then shows the
        // design's preview, while the controls stay hidden because they follow the mode.
        if (const std::optional<QByteArray> bytes = bytesFromDataURL(*p->cover)) {
            const QImage picture = CoverRenderer::cgImage(*bytes);
            if (!picture.isNull())
                uploaded = picture;
        }
    }
    preview_w_->setTakesPointer(!uploaded);
    preview_w_->setImage(uploaded.value_or(preview_));
    status_w_->setText(statusLine());
    designInstead_->setVisible(upload);
    const bool controlsShown = !upload && p;
    // Equality means the state is wrong: hidden but wanted, or shown but unwanted. Only then is
    // the area arranged again, since its wide form now needs a different width.
    if (controls_->isHidden() == controlsShown) {
        controls_->setVisible(controlsShown);
        static_cast<WorkArea *>(workArea_)->arrange(workArea_->width());
    }
    workArea_->setVisible(p != nullptr);
}

void CoverView::drag(double y, double height)
{
    // Written as a negation so that a height that is not a number is refused along with zero and
    // negative ones.
    if (!(height > 0))
        return;
    if (!dragKey_) {
        // Finds the grabbed text on the first move only. At 150 in a 540-high preview, p is 150 /
        // 540 * 1200 = 333; a box from 300 to 400 answers from 280 to 420. Where the widened boxes
        // overlap, the title wins over the subtitle, and that over the author.
        const double p = y / height * 1200;
        // The dash marks a drag that began on no text, so text the pointer crosses later is not
        // picked up.
        dragKey_ = QStringLiteral("-");
        for (const QString &key : {QStringLiteral("title"), QStringLiteral("sub"), QStringLiteral("author")}) {
            const auto box = boxes_.constFind(key);
            if (box != boxes_.constEnd() && box->top - 20 <= p && p <= box->bottom + 20) {
                dragKey_ = key;
                break;
            }
        }
    }
    if (*dragKey_ == u"-")
        return;
    // Keeps the text within 5 and 95 percent of the height: 530 of 540 would be 0.98 and becomes
    // 0.95.
    const double f = std::max(std::min(y / height, 0.95), 0.05);
    CoverDesign next = d_;
    (*dragKey_ == u"title" ? next.title : *dragKey_ == u"sub" ? next.sub : next.author).y = f;
    setDesign(next);
}

void CoverView::endDrag()
{
    // The key is cleared before the write, so later calls of setDesign() store again.
    const std::optional<QString> key = std::exchange(dragKey_, std::nullopt);
    if (key && *key != u"-")
        persist(d_, true);
}

void CoverView::designInstead()
{
    store_.edit([](Project &p) { p.coverMode = QStringLiteral("design"); });
    // Forced, because the design usually equals the stored one, and an unforced call would then
    // schedule no picture.
    persist(d_, true);
    showMode();
}

void CoverView::applyTemplate(const CoverTemplates::Template &chosen)
{
    // Look and layout come from the template; the picture, its dimming, the typed texts and the
    // extra field stay. A single setDesign() makes this one redraw and one store write.
    CoverDesign next = chosen.design;
    next.tpl = chosen.key;
    next.img = d_.img;
    next.imgDim = d_.imgDim;
    next.titleText = d_.titleText;
    next.subText = d_.subText;
    next.authorText = d_.authorText;
    next.extra = d_.extra;
    setDesign(next);
}

void CoverView::takePicture(const QByteArray &bytes)
{
    const std::optional<QString> picture = CoverRenderer::intake(bytes);
    if (!picture) {
        store_.say(QStringLiteral("Couldn't read that image."));
        return;
    }
    CoverDesign next = d_;
    next.img = picture;
    setDesign(next);
    next.bgType = QStringLiteral("image");
    // Returns at once when the background was already a picture.
    setDesign(next);
    store_.say(QStringLiteral("Picture added. Darken it so the title stands out."));
}

void CoverView::refusePicture(const QString &why)
{
    store_.say(why);
}

void CoverView::saveImage()
{
    const Project *p = project();
    if (!p)
        return;
    const QByteArray bytes = Exporter::data(ExportKind::cover, *p);
    // Nothing to save: say so rather than offer an empty file.
    if (bytes.isEmpty()) {
        store_.say(QStringLiteral("Couldn't make the cover image."));
        return;
    }
    const QString proposed = Exporter::filename(ExportKind::cover, *p);
    const QString path = chooser_ ? chooser_(proposed)
                                  : FileChooser::saveFile(window(), QStringLiteral("Save cover image"), proposed,
                                                          QStringLiteral("JPEG image (*.jpg *.jpeg)"));
    // An empty path means the dialog was cancelled, which needs no message.
    if (path.isEmpty())
        return;
    QString error;
    // The condition runs before either branch, so error is already filled when the failure text
    // reads it.
    store_.say(ExportDocument{bytes}.write(path, &error) ? QStringLiteral("Saved ") + QFileInfo(path).fileName()
                                                         : QStringLiteral("Couldn't save: ") + error);
}

void CoverView::applyTheme()
{
    QPalette palette = status_w_->palette();
    palette.setColor(QPalette::WindowText, ThemeContext::current().muted);
    status_w_->setPalette(palette);
}

} // namespace ink
