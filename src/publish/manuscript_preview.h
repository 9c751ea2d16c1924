#pragma once

#include "model/project.h"
#include "publish/compile_model.h"

#include <QList>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

namespace ink {

// The beginning of the manuscript on one continuous sheet of paper, as the
// compile will output it: no pages, its own type sizes, and a closing line
// where it stops. It draws a copy of the novel and never changes it.
class ManuscriptPreview : public QWidget
{
    Q_OBJECT
public:
    // One line or paragraph of the sheet's body.
    struct Item
    {
        enum class Kind { heading, center, para, more };
        Kind kind = Kind::more;
        QString text;
        bool flag = false; // a part's heading; an italic centred line
        Compile::Para para;

        static Item heading(const QString &text, bool part) { return {Kind::heading, text, part, {}}; }
        static Item center(const QString &text, bool italic) { return {Kind::center, text, italic, {}}; }
        static Item paragraph(const Compile::Para &p) { return {Kind::para, {}, false, p}; }
        static Item more() { return {}; }
        bool operator==(const Item &) const = default;
    };

    // At most this many paragraphs are shown.
    static constexpr int paragraphLimit = 121;
    // The paragraphs compiled at once, enough to fill a screen; the rest
    // follow from a worker thread.
    static constexpr int firstParagraphs = 24;
    // Room around the sheet for its shadow: a caller lines the sheet up with
    // its neighbours by placing the widget this much further out.
    static constexpr int shadowMargin = 14;

    explicit ManuscriptPreview(const Project &project, QWidget *parent = nullptr);
    ~ManuscriptPreview() override;

    void setProject(const Project &project);
    const Project &project() const { return project_; }

    // The sheet's body, compiled only as far as the paragraph limit needs.
    static QList<Item> items(const Project &project);
    const QList<Item> &shownItems() const { return items_; }
    // "about 12,000 words"
    static QString wordsLine(const Project &project);
    // The paragraph's text as drawn (indent and list prefix first) and its
    // formats, one per run.
    static QString attributedText(const Compile::Para &para, QList<QTextLayout::FormatRange> *formats);

    // Exact once every text is laid out at the width (see isLaidOut);
    // until then the texts not yet laid out count with an estimated height.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Whether every text of the sheet is there and laid out at the present
    // width.
    bool isLaidOut() const;
    // The texts the last paint drew: none on the sheet's first frame.
    int textsDrawn() const { return textsDrawn_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Text;
    static std::unique_ptr<Text> makeText(const QString &text, const QFont &font, Qt::Alignment alignment,
                                          qreal before, qreal after, bool muted = false);
    static std::unique_ptr<Text> bodyText(const Item &item);
    // The items up to `limit` paragraphs, without the closing line; `cut`
    // says whether more would follow.
    static QList<Item> compiled(const Project &project, int limit, bool *cut);
    // Compiles every item on the thread pool; takeRest adds those past the
    // beginning shown, unless a newer compile has started.
    void compileRest(const Project &project);
    void takeRest(QList<Item> all);
    void paintShadow(QPainter &painter, const QRectF &sheet);
    // The title block's height at the width, its texts laid out.
    qreal headerHeight(int width) const;
    // Lays out a few more texts at the present width, then lets the event
    // loop run; asks for a new height once all are done.
    void layOutSome();
    // Asks the parent for a new place when the height has changed.
    void followHeight();

    Project project_;
    QList<Item> items_;
    // A blurred corner piece, stretched along the edges: blurring the whole
    // sheet, thousands of pixels tall, would cost a frame at every change.
    QImage shadowPatch_;
    bool shadowDark_ = false;
    // Author, word count, title and by-line; then one text per item. Shaping
    // 160 paragraphs costs several frames, so texts are laid out when they
    // come into view, and the rest a few at a time once the sheet has been
    // painted, while the window is idle.
    mutable std::array<std::unique_ptr<Text>, 4> header_;
    mutable std::vector<std::unique_ptr<Text>> body_;
    QTimer layingOut_;
    quint64 compiling_ = 0;
    bool restPending_ = false;
    // The screen opens on the bare sheet: its texts are shaped and drawn in
    // the frames that follow, so the first frame waits for none of them.
    bool onScreen_ = false;
    int textsDrawn_ = 0;
};

} // namespace ink
