/*
 * Builds a column of controls for the sensory settings and keeps them in step with the store. An
 * edit runs one way round: the control's signal calls write(), which changes a copy of the
 * settings and hands it to the store. The store's settingsChanged signal then leads to refresh(),
 * which sets the tiles, slider and checkbox from what is stored, so a change made elsewhere shows
 * up here too. The refreshing_ flag breaks the loop that would form when refresh() moves the
 * slider.
 */
#include "feedback/sensory_mode_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "feedback/fx_catalog.h"
#include "feedback/fx_mode_tile.h"
#include "feedback/kr_checkbox.h"
#include "model/settings.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/scr_adaptive_grid.h"
#include "theme/scr_paint.h"
#include "theme/styled_button.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

constexpr int tileMinimum = 170;
constexpr int tileSpacing = 10;
// The slider counts tenths: 0.4 to 1.8.
constexpr int sliderLow = 4;
constexpr int sliderHigh = 18;

QLabel *plainLabel(const QString &text, const QFont &font)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

}  // namespace

SensoryModePicker::SensoryModePicker(Store &store, bool showsDone, std::function<void()> dismiss, QWidget *parent)
    : QWidget(parent)
    , store_(store)
{
    setObjectName(QStringLiteral("sensoryModePicker"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    // Stays null when the picker has no title, so the theme handler below must test it before use.
    QLabel *title = nullptr;
    if (showsDone) {
        title = plainLabel(tr("Sensory mode"), fontFamily(QStringLiteral("Special Elite"), 26, false, false));
        column->addWidget(title);
    }
    QLabel *intro = plainLabel(
        tr("Effects that react to how you type. They let clicks through and stay out of your way."), font());
    intro->setWordWrap(true);
    column->addWidget(intro);

    auto *grid = new QWidget;
    auto *tiles = new ScrAdaptiveGrid(tileMinimum, tileSpacing, tileSpacing, grid);
    tiles->setContentsMargins(0, 0, 0, 0);
    for (const FXMode &mode : FXCatalog::modes()) {
        auto *tile = new FXModeTile(mode);
        // The id is captured by copy, so the handler does not depend on the loop's reference when
        // a click comes later.
        connect(tile, &QAbstractButton::clicked, this, [this, id = mode.id] {
            write([&id](FXSettings &fx) { fx.mode = id; });
        });
        tiles->addWidget(tile);
        tiles_.append(tile);
    }
    column->addWidget(grid);

    auto *amountBlock = new QVBoxLayout;
    amountBlock->setSpacing(3);
    QLabel *amountLabel = plainLabel(tr("Amount"), systemFont(12));
    amountBlock->addWidget(amountLabel);
    slider_ = new QSlider(Qt::Horizontal);
    // The range must be set before valueChanged is connected. A new slider stands at 0, so this
    // call pushes it to 4 and emits the signal; a handler already connected would store 0.4 with
    // nobody having touched the slider.
    slider_->setRange(sliderLow, sliderHigh);
    slider_->setSingleStep(1);
    slider_->setPageStep(1);
    slider_->setAccessibleName(tr("Amount"));
    connect(slider_, &QSlider::valueChanged, this, [this](int tenths) {
        if (refreshing_)
            return;
        // The slider's whole steps become the stored amount: position 13 is written as 1.3.
        write([tenths](FXSettings &fx) { fx.amount = storedAmount(tenths / 10.0); });
    });
    amountBlock->addWidget(slider_);
    column->addLayout(amountBlock);

    // The box gets a reader and a writer instead of a value, so it too goes through current() and
    // write().
    margins_ = new KRCheckbox(tr("Keep bubbles in the margins too"),
                              tr("Bubbles start beside your text instead of at the cursor."),
                              {[this] { return current().margins; },
                               [this](const bool &on) { write([on](FXSettings &fx) { fx.margins = on; }); }});
    column->addWidget(margins_);

    if (showsDone) {
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        StyledButton *done = KRButtonStyle::make(tr("Done"), true, false);
        done->setDefault(true);
        // The callback defaults to an empty function, and calling an empty std::function throws,
        // hence the test.
        connect(done, &QAbstractButton::clicked, this, [dismiss] {
            if (dismiss)
                dismiss();
        });
        row->addWidget(done);
        column->addLayout(row);
    }
    column->addStretch(1);

    ScrPaint::followTheme(this, [this, title, intro, amountLabel] {
        const Theme &t = ThemeContext::current();
        if (title)
            ScrPaint::setTextColor(title, t.ink);
        ScrPaint::setTextColor(intro, t.muted);
        ScrPaint::setTextColor(amountLabel, t.muted);
        QPalette tint = slider_->palette();
        tint.setColor(QPalette::Highlight, t.accent);
        slider_->setPalette(tint);
    });
    connect(&store_, &Store::settingsChanged, this, &SensoryModePicker::refresh);
    // Comes after the controls are built, because refresh() dereferences slider_ and margins_.
    refresh();
}

// Scales to tenths, rounds and scales back: 1.25 becomes 12.5, then 13, then 1.3.
double SensoryModePicker::storedAmount(double sliderValue)
{
    return std::round(sliderValue * 10) / 10;
}

// Settings without an fx part read as a default FXSettings; reading does not store one.
FXSettings SensoryModePicker::current() const
{
    return store_.settings().fx.value_or(FXSettings());
}

// Starts from the settings as they are now, so a change to one field keeps the others as last
// stored. The first edit also creates the fx part if there was none.
void SensoryModePicker::write(const std::function<void(FXSettings &)> &change)
{
    Settings settings = store_.settings();
    FXSettings fx = settings.fx.value_or(FXSettings());
    change(fx);
    settings.fx = fx;
    store_.setSettings(settings);
}

// A stored mode that matches no tile leaves them all unchosen. An amount that is not finite shows
// as 10, which is 1.0, and the clamp to 0 to 10 keeps the conversion to int in range.
void SensoryModePicker::refresh()
{
    const FXSettings fx = current();
    for (FXModeTile *tile : tiles_)
        tile->setChosen(tile->mode().id == fx.mode);
    // setValue emits valueChanged before it returns, so the flag must be up around the call. A
    // stored 2.5 asks for 25 and the slider stops at 18; without the flag that would overwrite the
    // 2.5 with 1.8.
    refreshing_ = true;
    // The slider shows a stored amount it cannot reach at its nearest end,
    // and writes only when the writer moves it.
    slider_->setValue(std::isfinite(fx.amount) ? int(std::lround(std::clamp(fx.amount, 0.0, 10.0) * 10)) : 10);
    refreshing_ = false;
    margins_->refresh();
}

}  // namespace ink
