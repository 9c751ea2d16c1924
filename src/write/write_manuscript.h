#pragma once

#include "editor/guided_page.h"
#include "editor/tall_page.h"
#include "write/manuscript_layout.h"
#include "model/w_format.h"
#include "model/w_scope.h"
#include "theme/bundled_column.h"

#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QStringList>
#include <QVariantAnimation>
#include <optional>
#include <utility>

namespace ink {

class KRTextView;
class ManuscriptDesk;
class ManuscriptTitleField;
class SceneBlock;
class SceneTextEditor;
class Store;

// The manuscript page: the writing screen's scope (the book, a part, a
// chapter or a scene) as one continuous sheet of headers, scene titles and
// scene editors, all edited in place. It follows the Store itself and updates
// its pieces in place by id; editors are made only as their scenes come near
// the visible area, so a long book stays light. It carries out the scroll and
// title requests posted through the WriteController.
//
// A page that holds a scene taller than an editor can be is taller than its
// desk: the scroll bar's value is the place on the page, and the desk is put
// where that place shows, each such editor showing its text from where the
// place falls in it (TallPage). Qt's scroll area reckons its range and puts
// the desk from the desk's height alone: on such a page what it does is undone,
// quietly, and the page's own done instead.
class WriteManuscript : public QScrollArea, public GuidedPage, public TallPage
{
    Q_OBJECT
public:
    WriteManuscript(Store &store, const WScope &scope, QWidget *parent = nullptr);
    ~WriteManuscript() override;

    // The scenes on the page, in page order.
    const QStringList &order() const { return order_; }
    // What a scroll request can name: "wtop", a part's or chapter's header, a scene's block.
    QWidget *anchor(const QString &id) const;
    ManuscriptTitleField *titleField(const QString &id) const;
    SceneBlock *sceneBlock(const QString &id) const;
    // The pieces of the page in order, by key ("header:", "empty:", "scene:", "eyebrow", "nothing").
    QStringList pieces() const { return keys_; }
    QWidget *piece(const QString &key) const { return items_.value(key); }
    QWidget *sheet() const { return sheet_; }
    ManuscriptMetrics metrics() const { return metrics_; }

    // Brings a piece into view: its top at the top of the view, or its middle
    // at the middle; a scene with `caret`, where that hides the caret's line,
    // that line.
    void scrollTo(const QString &id, bool centre, bool animated, std::optional<WFocusAt> caret = std::nullopt);
    // On the animated way to a scene a scroll request named.
    bool arriving() const override;
    int movesByHand() const override { return movesByHand_; }
    // TallPage
    int pageY(int contentY) const override;
    int hiddenHeight() const override;

    static constexpr int scrollMs = 250;
    static constexpr int titleFocusDelayMs = 80;
    static constexpr int arrivalDelayMs = 150;

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void refresh();
    void reconcile(const Project &project, const WScope &scope);
    // The title of the store's current scene in the accent colour, the one marked before in the muted one.
    void markCurrent();
    void place(const QStringList &keys);
    QWidget *make(const QString &key, const Project &project, const WScope &scope);
    void applyMetrics();
    void buildNearby();
    void ensureEditor(SceneBlock *block, SceneTextEditor *spare = nullptr);
    // The editors that hide some of their text, top to bottom, with their
    // places in the desk.
    struct HiddenText
    {
        SceneTextEditor *editor;
        int top;
        int height;
        int hidden;
    };
    QList<HiddenText> hiddenTexts() const;
    void hiddenTextChanged();
    // The bar's range over the whole page, the desk where its value shows
    // and each hidden text shown from where that falls in it.
    void placeDesk();
    // The desk's row at the view's top.
    int deskTop() const;
    // Runs a step of Qt's scroll area that reckons the bar and puts the desk
    // from the desk alone, and then puts them back where the page has them.
    template <typename Step>
    bool keepingPlace(Step step);
    // Places the blocks on the page now rather than at the next event round.
    void settleLayout();
    void scrollRequested();
    // At the end of the way to a requested scene: its caret shows, if the scene's top hides it.
    void arrived();
    void titleRequested();
    void focusTitle(const QString &id);
    // The scene whose text is nearest to `y` (in the desk), none without scenes.
    std::optional<QString> sceneNearest(int y) const;
    // Where a block's text starts and ends in the desk: the room under its
    // title is the text's top margin.
    std::pair<int, int> textSpan(const SceneBlock *block) const;
    // The text a press at `at` (in the desk) belongs to: the one whose lines
    // stand level with it, in the page's margin as well, or whose scene's
    // title stands just above it; none beside a title, around a header or
    // below the last scene.
    KRTextView *textBeside(QPoint at) const;
    // A press beside a text, and the drag begun there, as the text hears it.
    void passOn(QMouseEvent *event, KRTextView *text, bool atEdge);
    void publishOrder();

    Store &store_;
    WScope scope_;
    ManuscriptMetrics metrics_;
    // The scroll content: the sheet and the gaps around it. The page of a
    // long scene is taller than Qt's layouts can place: the desk and the
    // sheet are columns of their own. The sheet of a long book holds
    // thousands of pieces, in bundles.
    ManuscriptDesk *desk_;
    QWidget *wtop_;
    BundledColumn *sheet_;
    QWidget *fade_;
    QHash<QString, QWidget *> items_;
    QStringList keys_;
    QList<SceneBlock *> blocks_; // the scenes' pieces among them, in page order
    QStringList order_;
    std::optional<QString> marked_; // the scene whose title shows it is the current one
    QPointer<KRTextView> pressedText_; // the text a press beside it went to, while the button is held
    QVariantAnimation scrolling_;
    QString arrivingAt_; // the scene the animated scroll goes to
    WFocusAt arrivingCaret_; // and where its caret goes
    bool appearing_ = false; // the page is being shown: nothing of it has been drawn
    bool steering_ = false; // the animation is moving the page
    int movesByHand_ = 0;
    bool nearbyQueued_ = false;
    bool arrived_ = false;
    bool kept_ = false; // hidden once while the writer went to another page
    QList<QPointer<SceneTextEditor>> hiding_; // the editors that hide some of their text
    bool keeping_ = false;
};

} // namespace ink
