#pragma once

#include "model/project.h"
#include "publish/compile_model.h"

#include <QList>
#include <QTextLayout>
#include <QWidget>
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

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Piece;
    struct Laid;
    const Laid &laidOut(int width) const;
    void paintShadow(QPainter &painter, const QRectF &sheet);

    Project project_;
    QList<Item> items_;
    // A blurred corner piece, stretched along the edges: blurring the whole
    // sheet, thousands of pixels tall, would cost a frame at every change.
    QImage shadowPatch_;
    bool shadowDark_ = false;
    mutable std::vector<std::unique_ptr<Laid>> laid_;
};

} // namespace ink
