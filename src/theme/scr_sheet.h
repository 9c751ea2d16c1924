#pragma once

#include <QWidget>
#include <optional>

class QAbstractButton;
class QDialog;
class QHBoxLayout;
class QLabel;
class QScrollArea;

namespace ink {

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
    QScrollArea *scroll_;
    QWidget *footer_;
    QHBoxLayout *footerRow_;
};

// Sizes a sheet: exactly `width` wide, at least `minHeight` tall when given.
void scrSheetFrame(QWidget *sheet, int width, std::optional<int> minHeight = std::nullopt);

// Shows `content` as a window-modal sheet over `window`, in the current look
// with the interface font; the dialog deletes itself once closed.
QDialog *scrPresentSheet(QWidget *content, QWidget *window, const QString &uiFont);

} // namespace ink
