#pragma once

#include "theme/kept_line.h"
#include "write/binder_rows.h"

#include <QHash>
#include <QPoint>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;

namespace ink {

class WriteBinder;

// The binder's rows, drawn in one widget: highlight, glyph, title, count and
// the "More actions" button of each row, hit-tested by position. The rename
// field is the one child, laid over the row being renamed.
class BinderList : public QWidget
{
    Q_OBJECT
public:
    explicit BinderList(WriteBinder &binder, QWidget *parent = nullptr);

    // Lays the rows out again after the binder's rows changed.
    void rowsChanged();
    // Repaints the rows on screen that would show differently after what the
    // binder holds changed, but not its rows: a count, a status, the selection.
    void contentChanged();
    // The same, looking only at the rows with these ids: a key changes the
    // typed scene and the rows that hold it, nothing else.
    void contentChanged(const QSet<QString> &ids);

    // The whole clickable rectangle of a row (its extra space included), and
    // the parts inside it.
    QRect rowRect(const QString &id) const;
    QRect highlightRect(const QString &id) const;
    QRect chevronRect(const QString &id) const;
    QRect moreRect(const QString &id) const;
    std::optional<BinderRow> rowAt(const QPoint &pos) const;

    WriteBinder &binder() const { return binder_; }
    QLineEdit *renameField() const { return field_; }
    // Opens the field on a row with a text, and gives it the focus on the next turn.
    void openField(const BinderRow &row, const QString &text);
    void closeField();

    // A key of the rows, acting on the row keyboard moves start from (its
    // index): what Help › Keyboard Shortcuts says of it comes from here too.
    struct Key
    {
        QList<Qt::Key> keys;
        const char *what;
        void (*act)(BinderList &list, qsizetype row, Qt::Key key);
    };
    static const QList<Key> &keys();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void redrawChanged(const std::function<bool(const BinderRow &)> &among);
    struct Slot {
        int top = 0;       // the row's rectangle, extra space included
        int height = 0;
        int extraAbove = 0;
    };
    QList<Slot> slots_;
    int indexOf(const QString &id) const;
    QRect titleRect(int index) const;
    void paintRow(QPainter &painter, int index);
    // Everything a row's drawing depends on beyond the list's size and look, as text.
    QString rowLook(int index) const;
    void placeField();
    void dragOver(QDropEvent *event);
    void runDrag(const BinderRow &row);
    // The row keyboard moves start from: the focus row, else the first.
    int keyboardRow() const;

    WriteBinder &binder_;
    QLineEdit *field_;
    // Each row's look as last painted, by id.
    QHash<QString, QString> painted_;
    // Each row's title as shaped, and a part's words after it.
    struct Lines {
        KeptLine title;
        KeptLine rest;
    };
    QHash<QString, Lines> lines_;
    std::optional<QPoint> pressAt_;
    std::optional<BinderRow> pressRow_;
    std::optional<QString> overRow_; // the row a drag is over
    bool pressOnControl_ = false;
};

} // namespace ink
