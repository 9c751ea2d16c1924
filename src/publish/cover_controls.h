#pragma once

#include "publish/cover_design.h"
#include "theme/scr_binding.h"

#include <QList>
#include <QWidget>
#include <functional>

class QComboBox;

namespace ink {

class CoverSection;
class CoverSlider;
class CoverTemplateTile;
class CoverView;
class ImagePickButton;
struct Project;

// The column of controls beside the cover: the style grid, then the
// background, the three text boxes and the decorations as collapsible
// sections. Every control writes the page's design at once and reads it back
// whenever the design changes; the column keeps no copy of its own.
class CoverControls : public QWidget
{
    Q_OBJECT
public:
    explicit CoverControls(CoverView &view, QWidget *parent = nullptr);
    // Takes every value from the design again.
    void refresh();

    QList<CoverTemplateTile *> tiles() const { return tiles_; }
    CoverSection *section(const QString &key) const;
    // A slider or a widget of the column by its label or accessible name.
    CoverSlider *slider(const QString &label) const;
    QWidget *control(const QString &name) const;

private:
    // A binding to one part of the design: reading takes it from the
    // design, writing changes it there through the page.
    template <typename T>
    ScrBinding<T> bind(std::function<T(const CoverDesign &)> get, std::function<void(CoverDesign &, const T &)> set);
    ScrBinding<CoverDesign::TextStyle> styleBinding(const QString &key);

    QWidget *stylePanel();
    CoverSection *section(const QString &key, const QString &title);
    CoverSection *backgroundSection();
    CoverSection *textSection(const QString &title, const QString &key, ScrBinding<QString> text,
                              const QString &placeholder);
    CoverSection *decorationSection();
    CoverSlider *addSlider(QLayout *layout, const QString &label, ScrBinding<double> value, double low,
                           double high, double step);
    QComboBox *choice(const QStringList &items, ScrBinding<QString> value, bool itemsInTheirFont);
    QWidget *toggle(const QString &label, ScrBinding<bool> value);

    CoverView &view_;
    QList<std::function<void()>> refreshers_;
    QList<CoverTemplateTile *> tiles_;
    QMap<QString, CoverSection *> sections_;
    QList<CoverSlider *> sliders_;
};

} // namespace ink
