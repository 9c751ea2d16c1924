/*
 * Builds the form that edits the counter part of the Store's settings. The segments, sliders and
 * checks write through set(), which changes a copy of the settings and stores it whole. refresh(),
 * connected to the Store's libraryChanged, puts the stored values back on the controls. The goal
 * takes a path of its own: goalText_ holds what the field shows, fillGoal() loads it on opening
 * and after a new metric is chosen, and refresh() leaves the text alone.
 */
#include "write/word_counter_sheet.h"

#include "model/writing_rules.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/goal_refusal_label.h"
#include "theme/kr_button_style.h"
#include "theme/kr_field.h"
#include "theme/scr_check.h"
#include "theme/scr_paint.h"
#include "theme/scr_sheet.h"
#include "theme/theme_context.h"
#include "write/counter_goal.h"
#include "write/w_seg.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

namespace ink {

namespace {

QLabel *mutedText(const QString &text, qreal size, QFont::Weight weight)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(systemFont(size, weight));
    // The closure asks for the current theme each time it runs; a colour captured here would go
    // stale when the theme changes.
    ScrPaint::followTheme(label, [label] { ScrPaint::setTextColor(label, ThemeContext::current().muted); });
    return label;
}

// The slider position for a stored value, counted in steps from `low`. A scale of 1.0 on the size
// slider gives (1.0 - 0.55) / 0.001 = 450.
int positionOf(double value, double low, double high)
{
    // NaN has to be caught before the clamp, which would let it through to the rounding. A value
    // that is not finite shows at the low end, and a finite one outside the range at the nearer
    // end.
    const double shown = std::isfinite(value) ? std::clamp(value, low, high) : low;
    // The division can land a hair below a whole step, so it is rounded; cutting it off could show
    // 449 for 450.
    return int(std::lround((shown - low) / WordCounterSheet::sliderStep));
}

} // namespace

const QList<WSegItem> &WordCounterSheet::metricItems()
{
    // The id is what gets stored in the settings, the label only what is shown. A label can change
    // freely, while a changed id no longer matches a saved one.
    static const QList<WSegItem> items{{QStringLiteral("session"), QStringLiteral("Session"), true, {}},
                                       {QStringLiteral("today"), QStringLiteral("Today"), true, {}},
                                       {QStringLiteral("scene"), QStringLiteral("Scene"), true, {}},
                                       {QStringLiteral("chapter"), QStringLiteral("Chapter"), true, {}},
                                       {QStringLiteral("book"), QStringLiteral("Book"), true, {}}};
    return items;
}

const QList<WSegItem> &WordCounterSheet::styleItems()
{
    static const QList<WSegItem> items{{QStringLiteral("odometer"), QStringLiteral("Odometer"), true, {}},
                                       {QStringLiteral("ring"), QStringLiteral("Ring"), true, {}},
                                       {QStringLiteral("minimal"), QStringLiteral("Minimal"), true, {}}};
    return items;
}

const QList<WSegItem> &WordCounterSheet::skinItems()
{
    // These ids are the names WSkin::of() and WSkin::isGlass() compare with, so both sides have to
    // change together. The label may differ, as "See-through" does for "clear".
    static const QList<WSegItem> items{{QStringLiteral("glass"), QStringLiteral("Glass"), true, {}},
                                       {QStringLiteral("solid"), QStringLiteral("Solid"), true, {}},
                                       {QStringLiteral("dark"), QStringLiteral("Dark"), true, {}},
                                       {QStringLiteral("paper"), QStringLiteral("Paper"), true, {}},
                                       {QStringLiteral("neon"), QStringLiteral("Neon"), true, {}},
                                       {QStringLiteral("clear"), QStringLiteral("See-through"), true, {}}};
    return items;
}

const QList<WSegItem> &WordCounterSheet::cornerItems()
{
    static const QList<WSegItem> items{{QStringLiteral("tl"), QStringLiteral("Top left"), true, {}},
                                       {QStringLiteral("tr"), QStringLiteral("Top right"), true, {}},
                                       {QStringLiteral("bl"), QStringLiteral("Bottom left"), true, {}},
                                       {QStringLiteral("br"), QStringLiteral("Bottom right"), true, {}}};
    return items;
}

// The sheet keeps a reference to the Store, which therefore has to outlive it.
WordCounterSheet::WordCounterSheet(Store &store, QWidget *parent) : QWidget(parent), store_(store)
{
    setObjectName(QStringLiteral("wordCounterSheet"));
    setMinimumSize(minWidth, minHeight);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(24, 22, 24, 22);
    column->setSpacing(16);

    auto *title = new QLabel(QStringLiteral("Word counter"));
    title->setTextFormat(Qt::PlainText);
    title->setFont(fontFamily(QStringLiteral("Special Elite"), 24, false, false));
    ScrPaint::followTheme(title, [title] { ScrPaint::setTextColor(title, ThemeContext::current().ink); });
    column->addWidget(title);

    // `id` can be captured by reference in the inner closure because set() runs the change before
    // it returns.
    metric_ = new WSeg([this](const QString &id) {
        set([&id](CounterSettings &c) { c.metric = id; });
        // Comes after set(), since the goal loaded is that of the metric now stored.
        fillGoal();
    });
    metric_->setItems(metricItems());
    metric_->setAccessibleName(QStringLiteral("Count"));
    column->addWidget(field(QStringLiteral("Count"), metric_));

    // Made before the field so that the field's setter can capture it; it goes into the layout
    // below the field further down.
    auto *tooLarge = new GoalRefusalLabel(false);
    goalField_ = new KRField(QString(),
                             {[this] { return goalText_; },
                              [this, tooLarge](const QString &text) {
                                  // The text is kept as typed even when the goal is refused, so
                                  // the field goes on showing the writer's input beside the
                                  // refusal. CounterGoal::store() receives the text in both cases.
                                  goalText_ = text;
                                  tooLarge->setRefused(WritingRules::goalFromText(text).refused);
                                  CounterGoal::store(store_, text);
                              }},
                             false, systemFont(14));
    goalField_->setMaximumWidth(200);
    // The title label is kept in goalTitle_, because refresh() rewrites it when the metric
    // changes.
    QWidget *goal = field(CounterGoal::label(store_.settings().counter.metric), goalField_, &goalTitle_);
    goal->layout()->addWidget(tooLarge);
    column->addWidget(goal);

    style_ = new WSeg([this](const QString &id) { set([&id](CounterSettings &c) { c.style = id; }); });
    style_->setItems(styleItems());
    style_->setAccessibleName(QStringLiteral("Style"));
    column->addWidget(field(QStringLiteral("Style"), style_));

    skin_ = new WSeg([this](const QString &id) { set([&id](CounterSettings &c) { c.skin = id; }); });
    skin_->setItems(skinItems());
    skin_->setAccessibleName(QStringLiteral("Look"));
    column->addWidget(field(QStringLiteral("Look"), skin_));

    size_ = slider(scaleLow, scaleHigh, [](CounterSettings &c, double v) { c.scale = CounterGoal::snap(v); });
    size_->setAccessibleName(QStringLiteral("Size"));
    opacity_ = slider(opacityLow, opacityHigh, [](CounterSettings &c, double v) { c.opacity = CounterGoal::snap(v); });
    opacity_->setAccessibleName(QStringLiteral("Opacity"));
    auto *sliders = new QHBoxLayout;
    sliders->setSpacing(20);
    sliders->addWidget(field(QStringLiteral("Size"), size_, nullptr, true), 1);
    sliders->addWidget(field(QStringLiteral("Opacity"), opacity_, nullptr, true), 1);
    column->addLayout(sliders);

    auto *position = new QWidget;
    auto *positionColumn = new QVBoxLayout(position);
    positionColumn->setContentsMargins(0, 0, 0, 0);
    positionColumn->setSpacing(8);
    QLabel *hint = mutedText(QStringLiteral("Drag the counter anywhere on the page, or drag its corner to resize it. "
                                            "Or snap it to a corner:"),
                             12.5, QFont::Normal);
    hint->setWordWrap(true);
    positionColumn->addWidget(hint);
    corner_ = new WSeg([this](const QString &id) {
        set([&id](CounterSettings &c) {
            c.pos = id;
            // A corner choice ends free placement. If `free` stayed set, refresh() would go on
            // showing no corner as selected.
            c.free = false;
        });
    });
    corner_->setItems(cornerItems());
    corner_->setAccessibleName(QStringLiteral("Position"));
    positionColumn->addWidget(corner_, 0, Qt::AlignLeft);
    column->addWidget(field(QStringLiteral("Position"), position, nullptr, true));

    wpm_ = new ScrCheck(QStringLiteral("Show words per minute"), QString(),
                        {[this] { return store_.settings().counter.wpm; },
                         [this](const bool &on) { set([on](CounterSettings &c) { c.wpm = on; }); }});
    column->addWidget(wpm_);
    show_ = new ScrCheck(QStringLiteral("Show the counter"),
                         QStringLiteral("Turn off to keep just your companion in the corner."),
                         {[this] { return store_.settings().counter.show; },
                          [this](const bool &on) { set([on](CounterSettings &c) { c.show = on; }); }});
    column->addWidget(show_);

    done_ = KRButtonStyle::make(QStringLiteral("Done"), true, false);
    done_->setObjectName(QStringLiteral("doneButton"));
    done_->setAutoDefault(true);
    done_->setDefault(true);
    connect(done_, &QAbstractButton::clicked, this, [this] {
        // window() is the dialog once the sheet has been presented; a sheet standing on its own
        // has none, and the click does nothing.
        if (auto *dialog = qobject_cast<QDialog *>(window()))
            dialog->accept();
    });
    auto *footer = new QHBoxLayout;
    footer->addStretch(1);
    footer->addWidget(done_);
    column->addLayout(footer);
    // Takes up spare height at the bottom, so the settings stay together at the top of a tall
    // sheet.
    column->addStretch(1);

    auto *scroll = new ScrSheetScroll(inner);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outer->addWidget(scroll);

    connect(&store_, &Store::libraryChanged, this, &WordCounterSheet::refresh);
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, qOverload<>(&QWidget::update));
    // These two run last because they reach controls built above. fillGoal() also writes to the
    // Store, and a libraryChanged coming from that leads to refresh(), which needs each control in
    // place.
    refresh();
    fillGoal();
}

QDialog *WordCounterSheet::present(Store &store, QWidget *window, std::function<void()> closed)
{
    QDialog *dialog = scrPresentSheet(new WordCounterSheet(store), window, store.settings().uiFont);
    // finished is emitted for an accepted and a rejected dialog alike, so `closed` needs no second
    // connection. An empty function is skipped, as calling it would throw.
    QObject::connect(dialog, &QDialog::finished, dialog, [closed] {
        if (closed)
            closed();
    });
    return dialog;
}

QWidget *WordCounterSheet::field(const QString &title, QWidget *content, QLabel **titleLabel, bool fill)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QLabel *label = mutedText(title, 12.5, QFont::DemiBold);
    column->addWidget(label);
    // Without an alignment the layout stretches the content over the row; with one the content
    // keeps its own preferred width.
    if (fill)
        column->addWidget(content);
    else
        column->addWidget(content, 0, Qt::AlignLeft);
    if (titleLabel)
        *titleLabel = label;
    return box;
}

QSlider *WordCounterSheet::slider(double low, double high,
                                  const std::function<void(CounterSettings &, double)> &store)
{
    auto *slider = new QSlider(Qt::Horizontal);
    // The slider counts whole steps from 0: (1.9 - 0.55) / 0.001 makes 1350 the last position for
    // size, and 0.7 / 0.001 makes 700 the last for opacity.
    slider->setRange(0, int(std::lround((high - low) / sliderStep)));
    // In values, a single step is 0.01 and a page step 0.05.
    slider->setSingleStep(10);
    slider->setPageStep(50);
    slider->setMinimumWidth(220);
    // `store` is copied into the closure, since the parameter is gone by the time the slider
    // moves.
    connect(slider, &QSlider::valueChanged, this, [this, low, store](int position) {
        // The inverse of positionOf(): position 450 on the size slider gives 0.55 + 0.45 = 1.0.
        const double value = low + position * sliderStep;
        set([&](CounterSettings &c) { store(c, value); });
    });
    return slider;
}

// setSettings() takes the whole Settings, so the change is made on a full copy and the other
// settings go back as they were. `change` runs once, before this returns.
void WordCounterSheet::set(const std::function<void(CounterSettings &)> &change)
{
    Settings settings = store_.settings();
    change(settings.counter);
    store_.setSettings(settings);
}

void WordCounterSheet::fillGoal()
{
    // Set before the field is refreshed, because the field reads its text from goalText_ through
    // its getter.
    goalText_ = QString::number(CounterGoal::current(store_));
    goalField_->refresh();
    // The text shown is run through the goal like a typed one: a stored goal
    // below 1 is thereby mended at once.
    CounterGoal::store(store_, goalText_);
}

void WordCounterSheet::refresh()
{
    const CounterSettings &c = store_.settings().counter;
    metric_->setSelected(c.metric);
    style_->setSelected(c.style);
    // An empty saved name means glass, so that segment is lit. An unknown name is passed on as it
    // is and matches none of the items.
    skin_->setSelected(c.skin.isEmpty() ? QStringLiteral("glass") : c.skin);
    // A freely placed counter is in no corner; the old `pos` may still be stored, but is not shown
    // as selected.
    corner_->setSelected(c.free ? std::nullopt : std::optional<QString>(c.pos));
    if (goalTitle_)
        goalTitle_->setText(CounterGoal::label(c.metric));
    {
        // Without the blocker, showing a value would count as moving the slider and write it back.
        // A stored scale of 3.0 shows at position 1350, the end for 1.9, and would be overwritten
        // just by opening the sheet.
        const QSignalBlocker blockSize(size_);
        size_->setValue(positionOf(c.scale, scaleLow, scaleHigh));
    }
    {
        const QSignalBlocker blockOpacity(opacity_);
        opacity_->setValue(positionOf(c.opacity, opacityLow, opacityHigh));
    }
    wpm_->refresh();
    show_->refresh();
    const Theme &t = ThemeContext::current();
    for (QSlider *slider : {size_, opacity_}) {
        QPalette palette = slider->palette();
        palette.setColor(QPalette::Highlight, t.accent);
        slider->setPalette(palette);
    }
}

void WordCounterSheet::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), ThemeContext::current().panel);
}

} // namespace ink
