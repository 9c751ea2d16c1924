#pragma once

#include <QScrollArea>
#include <QWidget>
#include <optional>

class QAbstractButton;
class QDialog;
class QHBoxLayout;
class QLabel;

namespace ink {

// The scrolling body of a sheet, around `content`: it asks for the whole
// height of what it holds at its width, so that a sheet opens as tall as its
// content where the window has room, and scrolls when given less. Only its
// vertical bar ever shows; the sheet's panel shows through.
class ScrSheetScroll : public QScrollArea
{
    Q_OBJECT
public:
    explicit ScrSheetScroll(QWidget *content, QWidget *parent = nullptr);

    // The height that shows all the content at the current width.
    int contentHeight() const;
    QSize sizeHint() const override;
};

// The frame of a sheet: the title and the body scroll together above a footer
// bar that stays put and gathers the sheet's buttons at its right end. The
// sheet closes only through the buttons its owner puts in the footer.
class ScrSheet : public QWidget
{
    Q_OBJECT
public:
    ScrSheet(const QString &title, QWidget *content, QWidget *parent = nullptr);

    void addFooterWidget(QWidget *widget);
    // Whether the footer's widgets, side by side at its right end with their
    // spacing and margins, fit in `width`.
    bool footerFitsInRow(int width) const;
    // Lays the footer's widgets one under another, each as wide as the
    // footer, for labels too long to share a row.
    void stackFooter();
    // A primary footer button, pressed by Return, that closes the dialog the
    // sheet is shown in.
    QAbstractButton *addDoneButton(const QString &title);

    QLabel *titleLabel() const { return title_; }
    QScrollArea *scrollArea() const { return scroll_; }
    QWidget *footer() const { return footer_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *title_;
    ScrSheetScroll *scroll_;
    QWidget *footer_;
    QHBoxLayout *footerRow_;
};

// Sizes a sheet: exactly `width` wide, at least `minHeight` tall when given.
void scrSheetFrame(QWidget *sheet, int width, std::optional<int> minHeight = std::nullopt);

// Shows `content` as a window-modal sheet over `window`, in the current look
// with the interface font; the dialog deletes itself once closed. Every sheet
// is as wide and as tall as its content asks, and no larger than the window
// it covers (or the screen, without one) unless its own least size needs
// more: what is taller scrolls inside.
QDialog *scrPresentSheet(QWidget *content, QWidget *window, const QString &uiFont);

// As `sheet` goes, the window under it takes the keyboard back, shortcuts
// and all, when the sheet had it: as a desktop's window manager hands it
// back, and where there is none to do so. Every sheet calls it as it hides.
void scrReturnKeyboard(QWidget *sheet);

// The most a sheet over `window` may cover: the size of the application
// window under it (under every sheet), within the screen's free area.
QSize scrSheetRoom(const QWidget *window);

} // namespace ink
