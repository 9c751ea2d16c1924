/*
 * Builds the column of controls that edits a cover design which CoverView holds; the widgets work
 * on it through bindings. A binding reads the design afresh on each get, and on each set copies
 * it, changes one part and hands the whole copy to setDesign. While the widgets are built,
 * closures that bring them in line with the design are collected in refreshers_. refresh() runs
 * those closures, once at the end of construction and again whenever it is called, so a new
 * control that must follow the design has to add its own.
 */
#include "publish/cover_controls.h"

#include "model/project.h"
#include "publish/color_well.h"
#include "publish/cover_section.h"
#include "publish/cover_slider.h"
#include "publish/cover_template_tile.h"
#include "publish/cover_templates.h"
#include "publish/cover_view.h"
#include "publish/compile_dialogs.h"
#include "publish/image_pick_button.h"
#include "theme/kr_button_style.h"
#include "theme/adaptive_grid_layout.h"
#include "theme/eyebrow.h"
#include "theme/font_family.h"
#include "theme/kr_field.h"
#include "theme/panel_background.h"
#include "theme/scr_check.h"
#include "theme/scr_segmented.h"
#include "theme/theme_context.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ink {

namespace {

// Plain text format keeps markup characters in the text from being interpreted. The colour is set
// now and again on each theme change.
QLabel *mutedLabel(const QString &text, qreal size, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(systemFont(size));
    const auto apply = [label] {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, ThemeContext::current().muted);
        label->setPalette(palette);
    };
    // Passing the label as context ends the connection with the label, so the raw pointer in apply
    // is not used after its deletion.
    QObject::connect(&ThemeContext::shared(), &ThemeContext::themeChanged, label, apply);
    apply();
    return label;
}

// A null part becomes a stretch. {a, b, null} packs both widgets to the left, while {a, null, b}
// pushes b to the right edge. The layout gives the parts to the holder, so widgets made without a
// parent are owned from here on.
QWidget *row(QWidget *parent, int spacing, QList<QWidget *> parts)
{
    auto *holder = new QWidget(parent);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *part : parts) {
        if (part)
            layout->addWidget(part, 0, Qt::AlignVCenter);
        else
            layout->addStretch(1);
    }
    return holder;
}

} // namespace

// The order of the calls is the order on screen and also the order of the refreshers. The view is
// kept by reference and must outlive these controls.
CoverControls::CoverControls(CoverView &view, QWidget *parent) : QWidget(parent), view_(view)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(stylePanel());
    column->addWidget(backgroundSection());
    // There may be no project; the title and author then count as empty and the generic
    // placeholders are used. Both are read just once, so a later rename does not reach the
    // placeholders.
    const Project *project = view_.project();
    const QString title = project ? project->title : QString();
    const QString author = project ? project->author : QString();
    column->addWidget(textSection(QStringLiteral("Title"), QStringLiteral("title"),
                                  bind<QString>([](const CoverDesign &d) { return d.titleText; },
                                                [](CoverDesign &d, const QString &v) { d.titleText = v; }),
                                  title.isEmpty() ? QStringLiteral("Your title") : title));
    column->addWidget(textSection(QStringLiteral("Tagline or subtitle"), QStringLiteral("sub"),
                                  bind<QString>([](const CoverDesign &d) { return d.subText; },
                                                [](CoverDesign &d, const QString &v) { d.subText = v; }),
                                  QStringLiteral("A tagline, series name or \u201CA Novel\u201D")));
    column->addWidget(textSection(QStringLiteral("Author name"), QStringLiteral("author"),
                                  bind<QString>([](const CoverDesign &d) { return d.authorText; },
                                                [](CoverDesign &d, const QString &v) { d.authorText = v; }),
                                  author.isEmpty() ? QStringLiteral("Your name") : author));
    column->addWidget(decorationSection());
    column->addStretch(1);
    // Must come last: combo boxes and the visibility of the background controls get their first
    // state from the refreshers registered above.
    refresh();
}

// Turns a getter and a setter for one part of the design into a binding. The closures hold this,
// so a binding must not be used after the controls are gone.
template <typename T>
ScrBinding<T> CoverControls::bind(std::function<T(const CoverDesign &)> get,
                                  std::function<void(CoverDesign &, const T &)> set)
{
    return {[this, get] { return get(view_.design()); },
            [this, set](const T &value) {
                // Starting from the current design, not one remembered at construction, keeps
                // changes made meanwhile through other controls.
                CoverDesign d = view_.design();
                set(d, value);
                view_.setDesign(d);
            }};
}

// Picks one of the three text styles by section key. A key other than "title" or "sub" falls to
// the author style, so a new text section needs its own case here.
ScrBinding<CoverDesign::TextStyle> CoverControls::styleBinding(const QString &key)
{
    const auto pick = [key](CoverDesign &d) -> CoverDesign::TextStyle & {
        return key == u"title" ? d.title : key == u"sub" ? d.sub : d.author;
    };
    // The const_cast lets one pick serve reading and writing. The getter returns a copy of the
    // style and writes nothing through the reference.
    return bind<CoverDesign::TextStyle>(
        [pick](const CoverDesign &d) { return pick(const_cast<CoverDesign &>(d)); },
        [pick](CoverDesign &d, const CoverDesign::TextStyle &style) { pick(d) = style; });
}

// Runs the closures in the order they were added. They hold raw widget pointers, so a registered
// widget must live as long as this object.
void CoverControls::refresh()
{
    for (const auto &refresher : refreshers_)
        refresher();
}

// Looks up a section already built, by "bg", "title", "sub", "author" or "deco"; another key gives
// null. The overload with a title creates one instead.
CoverSection *CoverControls::section(const QString &key) const
{
    return sections_.value(key);
}

// Goes by the accessible name of the inner slider and returns the first match in the order added.
// Names can repeat: the three text sections each add a "Size" slider, the title's first.
CoverSlider *CoverControls::slider(const QString &label) const
{
    for (CoverSlider *s : sliders_) {
        if (s->slider()->accessibleName() == label)
            return s;
    }
    return nullptr;
}

// Searches all descendants, not just direct children, and returns the first with this accessible
// name, or null. Names such as "Title font" are set where the controls are built, so renaming one
// there changes what is found here.
QWidget *CoverControls::control(const QString &name) const
{
    for (QWidget *widget : findChildren<QWidget *>()) {
        if (widget->accessibleName() == name)
            return widget;
    }
    return nullptr;
}

QWidget *CoverControls::stylePanel()
{
    auto *panel = new PanelBackground(14, 14, this);
    QBoxLayout *column = panel->column(10);
    column->addWidget(new Eyebrow(QStringLiteral("Start from a style"), panel));
    auto *grid = new QWidget(panel);
    auto *layout = new AdaptiveGridLayout(78, 140, 10, 12, grid);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Declares that the grid's height depends on its width, as it does when tiles wrap into more
    // rows in a narrow column.
    policy.setHeightForWidth(true);
    grid->setSizePolicy(policy);
    for (const CoverTemplates::Template &t : CoverTemplates::all()) {
        // The tile gets two lookups by key rather than a picture and a flag, so it can ask for the
        // current thumbnail and selection each time.
        auto *tile = new CoverTemplateTile(
            t.name, [this, key = t.key] { return view_.thumbs().value(key); },
            [this, key = t.key] { return view_.design().tpl == key; }, grid);
        // The template is captured by value, because the loop reference does not last until a
        // click.
        connect(tile, &QAbstractButton::clicked, this, [this, t] { view_.applyTemplate(t); });
        layout->addWidget(tile);
        tiles_.append(tile);
        // A repaint is enough here, since the tile's state comes from the two lookups above.
        refreshers_.append([tile] { tile->update(); });
    }
    column->addWidget(grid);
    return panel;
}

// Whether the section is open is stored in the view, not here, so it can outlast these widgets.
// Keys must be unique: a second section with the same key would replace the first in the lookup.
CoverSection *CoverControls::section(const QString &key, const QString &title)
{
    auto *s = new CoverSection(
        title, [this, key] { return view_.isOpen(key); }, [this, key](bool open) { view_.setOpen(key, open); },
        this);
    sections_.insert(key, s);
    refreshers_.append([s] { s->refresh(); });
    return s;
}

// Adds the slider to the layout, which gives it a parent, and registers it both for lookup by
// label and for refresh. The value stays within low to high in units of step.
CoverSlider *CoverControls::addSlider(QLayout *layout, const QString &label, ScrBinding<double> value,
                                      double low, double high, double step)
{
    auto *s = new CoverSlider(label, std::move(value), low, high, step);
    layout->addWidget(s);
    sliders_.append(s);
    refreshers_.append([s] { s->refresh(); });
    return s;
}

// The bound value is the item's text, not its index, so reordering the items does not change
// stored designs, but renaming one leaves old values without a match.
QComboBox *CoverControls::choice(const QStringList &items, ScrBinding<QString> value, bool itemsInTheirFont)
{
    auto *box = new QComboBox(this);
    box->addItems(items);
    if (itemsInTheirFont) {
        for (int i = 0; i < items.size(); ++i)
            box->setItemData(i, fontFamily(items[i], 14, false, false), Qt::FontRole);
    }
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const auto applyTheme = [box] {
        const Theme &t = ThemeContext::current();
        QPalette palette = box->palette();
        // Styles differ in which palette role they paint a combo box with, so the background roles
        // all get the paper colour and, below, the text roles all get the ink.
        for (const QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window})
            palette.setColor(role, t.paper);
        for (const QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
            palette.setColor(role, t.ink);
        palette.setColor(QPalette::Highlight, t.accent);
        palette.setColor(QPalette::HighlightedText, t.accentInk);
        box->setPalette(palette);
    };
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, box, applyTheme);
    applyTheme();
    // activated fires only for a choice by the user, so setting the index from a refresher does
    // not write back to the design.
    connect(box, &QComboBox::activated, this, [box, value](int index) { value.set(box->itemText(index)); });
    refreshers_.append([box, value] {
        // A value that is none of the items shows no choice and is kept.
        const QSignalBlocker blocker(box);
        // findText gives -1 when nothing matches, and index -1 leaves the box blank. Case counts,
        // so a value differing only in capitals is not matched.
        box->setCurrentIndex(box->findText(value.get(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    });
    return box;
}

QWidget *CoverControls::toggle(const QString &label, ScrBinding<bool> value)
{
    auto *check = new ScrCheck(label, QString(), std::move(value), this);
    check->setAccessibleName(label);
    refreshers_.append([check] { check->refresh(); });
    return check;
}

// Builds the controls of all three background types at once; the refresher at the end shows those
// that fit the current type.
CoverSection *CoverControls::backgroundSection()
{
    CoverSection *s = section(QStringLiteral("bg"), QStringLiteral("Background"));
    QVBoxLayout *body = s->bodyColumn();
    // The first string of each pair is what bgType stores, and the refresher below compares
    // against the same strings, so they must change together.
    auto *kind = new ScrSegmented(
        {{"gradient", "Gradient"}, {"solid", "Solid"}, {"image", "Picture"}},
        bind<QString>([](const CoverDesign &d) { return d.bgType; },
                      [](CoverDesign &d, const QString &v) { d.bgType = v; }),
        s->body());
    kind->setAccessibleName(QStringLiteral("Background"));
    body->addWidget(kind, 0, Qt::AlignLeft);
    refreshers_.append([kind] { kind->refresh(); });

    // The picture does not go through a binding: its bytes are handed to the view, which also
    // receives the refusals.
    auto *picture = new ImagePickButton(QStringLiteral("Choose a picture"), std::make_shared<KRButtonStyle>(false, true),
                                        [this](const QByteArray &bytes) { view_.takePicture(bytes); },
                                        CompileDialogs::standard(), s->body());
    connect(picture, &ImagePickButton::refused, &view_, &CoverView::refusePicture);
    body->addWidget(picture, 0, Qt::AlignLeft);
    CoverSlider *darken = addSlider(body, QStringLiteral("Darken the picture"),
                                    bind<double>([](const CoverDesign &d) { return d.imgDim; },
                                                 [](CoverDesign &d, const double &v) { d.imgDim = v; }),
                                    0, 0.85, 0.05);
    auto *top = new ColorWell(QStringLiteral("Top"), bind<QString>([](const CoverDesign &d) { return d.c1; },
                                                                   [](CoverDesign &d, const QString &v) { d.c1 = v; }));
    auto *bottom = new ColorWell(QStringLiteral("Bottom"),
                                 bind<QString>([](const CoverDesign &d) { return d.c2; },
                                               [](CoverDesign &d, const QString &v) { d.c2 = v; }));
    // Both wells share one holder, so hiding it for a picture hides the two together.
    QWidget *wells = row(s->body(), 16, {top, bottom, nullptr});
    body->addWidget(wells);
    CoverSlider *angle = addSlider(body, QStringLiteral("Angle"),
                                   bind<double>([](const CoverDesign &d) { return d.angle; },
                                                [](CoverDesign &d, const double &v) { d.angle = v; }),
                                   0, 360, 5);
    // For "gradient" both wells and the angle show. For "solid" the row stays with only the top
    // well, whose colour c1 is then the one offered. For "image" the row and angle go, and the
    // picture button and darkening appear. An unknown type looks like "solid".
    refreshers_.append([this, picture, darken, wells, top, bottom, angle] {
        const CoverDesign &d = view_.design();
        const bool image = d.bgType == u"image", gradient = d.bgType == u"gradient";
        picture->setText(d.img ? QStringLiteral("Change picture") : QStringLiteral("Choose a picture"));
        picture->setVisible(image);
        darken->setVisible(image);
        wells->setVisible(!image);
        top->refresh();
        bottom->refresh();
        bottom->setVisible(gradient);
        angle->setVisible(gradient);
    });
    return s;
}

// The key names both the section and the text style it edits, while the title labels the section
// and its field. The text has its own binding because it lies in the design itself, not in the
// TextStyle.
CoverSection *CoverControls::textSection(const QString &title, const QString &key, ScrBinding<QString> text,
                                         const QString &placeholder)
{
    CoverSection *s = section(key, title);
    QVBoxLayout *body = s->bodyColumn();
    auto *field = new KRField(placeholder, text, false, systemFont(14), s->body());
    field->setAccessibleName(title);
    body->addWidget(field);
    refreshers_.append([field] { field->refresh(); });

    const ScrBinding<CoverDesign::TextStyle> style = styleBinding(key);
    // Makes a binding for one member of the style, its type deduced from the member pointer:
    // &TextStyle::size gives the ScrBinding<double> that addSlider takes.
    const auto part = [style]<typename T>(T CoverDesign::TextStyle::*member) {
        return ScrBinding<T>{[style, member] { return style.get().*member; },
                             [style, member](const T &value) {
                                 // A write nests two copies: the style is copied and changed here,
                                 // then style.set copies the design and puts the style in. A size
                                 // change thus keeps the font, colour and everything else.
                                 CoverDesign::TextStyle changed = style.get();
                                 changed.*member = value;
                                 style.set(changed);
                             }};
    };
    QComboBox *font = choice(CoverTemplates::fonts(), part(&CoverDesign::TextStyle::font), true);
    font->setAccessibleName(title + QStringLiteral(" font"));
    auto *color = new ColorWell(QStringLiteral("Color"), part(&CoverDesign::TextStyle::color));
    refreshers_.append([color] { color->refresh(); });
    body->addWidget(row(s->body(), 12, {font, color, nullptr}));
    addSlider(body, QStringLiteral("Size"), part(&CoverDesign::TextStyle::size), 30, 360, 2);
    addSlider(body, QStringLiteral("Height on the cover"), part(&CoverDesign::TextStyle::y), 0.05, 0.95, 0.01);
    // Absent spacing shows as 0, and any move stores it, 0 included.
    addSlider(body, QStringLiteral("Letter spacing"),
              {[style] { return style.get().spacing.value_or(0); },
               [style](const double &value) {
                   // Spacing is optional, so part() would give a binding of the wrong type for a
                   // slider. Once stored, no control in this section makes it absent again.
                   CoverDesign::TextStyle changed = style.get();
                   changed.spacing = value;
                   style.set(changed);
               }},
              0, 30, 1);
    // An absent value shows as unticked, and unticking stores false rather than clearing it.
    body->addWidget(toggle(QStringLiteral("All capitals"),
                           {[style] { return style.get().upper.value_or(false); },
                            [style](const bool &on) {
                                CoverDesign::TextStyle changed = style.get();
                                changed.upper = on;
                                style.set(changed);
                            }}));
    return s;
}

// The colour wells and the stripe height stay visible while their toggle is off, so they can be
// set beforehand and keep their values when it is switched.
CoverSection *CoverControls::decorationSection()
{
    CoverSection *s = section(QStringLiteral("deco"), QStringLiteral("Decorations"));
    QVBoxLayout *body = s->bodyColumn();
    QComboBox *ornament = choice(CoverTemplates::ornaments(),
                                 bind<QString>([](const CoverDesign &d) { return d.ornament; },
                                               [](CoverDesign &d, const QString &v) { d.ornament = v; }),
                                 false);
    ornament->setAccessibleName(QStringLiteral("Ornament"));
    body->addWidget(row(s->body(), 8, {mutedLabel(QStringLiteral("Ornament"), 13, s->body()), nullptr, ornament}));

    // Makes a well without a label, since the toggle beside it in the row already names it, and
    // registers its refresh, which the row does not do.
    const auto wellOn = [this](std::function<QString(const CoverDesign &)> get,
                               std::function<void(CoverDesign &, const QString &)> set) {
        auto *well = new ColorWell(std::nullopt, bind<QString>(std::move(get), std::move(set)));
        refreshers_.append([well] { well->refresh(); });
        return well;
    };
    body->addWidget(row(s->body(), 8,
                        {toggle(QStringLiteral("Frame"), bind<bool>([](const CoverDesign &d) { return d.frame; },
                                                                     [](CoverDesign &d, const bool &v) { d.frame = v; })),
                         wellOn([](const CoverDesign &d) { return d.frameColor; },
                                [](CoverDesign &d, const QString &v) { d.frameColor = v; }),
                         nullptr}));
    body->addWidget(row(s->body(), 8,
                        {toggle(QStringLiteral("Stripe"), bind<bool>([](const CoverDesign &d) { return d.band; },
                                                                      [](CoverDesign &d, const bool &v) { d.band = v; })),
                         wellOn([](const CoverDesign &d) { return d.bandColor; },
                                [](CoverDesign &d, const QString &v) { d.bandColor = v; }),
                         nullptr}));
    // The ends of the range, 0.05 and 0.95, match those of the text height sliders.
    addSlider(body, QStringLiteral("Stripe height"),
              bind<double>([](const CoverDesign &d) { return d.bandY; },
                           [](CoverDesign &d, const double &v) { d.bandY = v; }),
              0.05, 0.95, 0.01);
    body->addWidget(toggle(QStringLiteral("Paper grain"), bind<bool>([](const CoverDesign &d) { return d.grain; },
                                                                    [](CoverDesign &d, const bool &v) { d.grain = v; })));
    return s;
}

} // namespace ink
