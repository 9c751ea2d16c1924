#include "onboarding/onboarding_flow.h"

#include <QShortcut>
#include <QVBoxLayout>

#include "onboarding/onboarding_model.h"
#include "store/store.h"
#include "theme/brand.h"
#include "theme/brand_cta_style.h"
#include "theme/brand_stage.h"
#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/paper_sheet.h"
#include "theme/theme_context.h"
#include "theme/typed_text.h"
#include "theme/wrapped_text.h"

namespace ink {

namespace {

WrappedText *line(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
{
    auto *row = new WrappedText(text, font, color, 0, parent);
    row->setCentered(true);
    return row;
}

} // namespace

OnboardingFlow::OnboardingFlow(OnboardingModel &model, Store &store, QWidget *parent)
    : QWidget(parent), model_(model), store_(store)
{
    setObjectName(QStringLiteral("onboardingFlow"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *stage = new BrandStage(this);
    outer->addWidget(stage);

    auto *column = new QVBoxLayout(stage);
    column->setContentsMargins(24, 24, 24, 22);
    column->setSpacing(14);
    if (model_.isPreview())
        addCloseButton(column);
    column->addStretch(1);
    // The name and the motto are typed on paper, which stays light on a dark stage.
    auto *sheet = new PaperSheet(-0.4, stage);
    QBoxLayout *paper = sheet->column(6);
    auto *name = new TypedText(QStringLiteral("Inkvale"), fontFamily(QStringLiteral("Special Elite"), 58, false, false),
                               Brand::ink(), 0.09, 0.7, true, store_.settings(), sheet);
    paper->addWidget(name, 0, Qt::AlignHCenter);
    WrappedText *motto = line(tr("Every word counts."), fontFamily(QStringLiteral("Courier Prime"), 17, false, false),
                              withOpacity(Brand::ink(), 0.7), sheet);
    paper->addWidget(motto);
    column->addWidget(sheet, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    QFont taglineFont = fontFamily(QStringLiteral("Public Sans"), 21, false, false);
    taglineFont.setWeight(QFont::DemiBold);
    WrappedText *tagline = line(tr("The typewriter that helps you finish your novel."), taglineFont, Brand::ink(), stage);
    column->addWidget(tagline);
    WrappedText *description =
        line(tr("Write a little every day, grow a companion, and turn your draft into a real book."),
             fontFamily(QStringLiteral("Public Sans"), 16, false, false), Brand::ink(), stage);
    column->addWidget(description);
    column->addStretch(1);

    StyledButton *begin = BrandCTAStyle::make(tr("Let's begin"), Brand::red(), stage);
    begin->setObjectName(QStringLiteral("beginButton"));
    begin->setFixedWidth(460);
    column->addWidget(begin, 0, Qt::AlignHCenter);
    connect(begin, &StyledButton::clicked, this, [this] { model_.next(); });
    for (const QKeySequence key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        connect(new QShortcut(key, this), &QShortcut::activated, begin, &StyledButton::click);

    const auto recolour = [this, tagline, description] {
        const Brand brand{ThemeContext::current().dark};
        Brand::setFor(this, brand);
        tagline->setColor(brand.dark ? colorFromHex(QStringLiteral("#F4EFE6")) : Brand::ink());
        description->setColor(colorFromHex(brand.dark ? QStringLiteral("#A9A3A0") : QStringLiteral("#6B6460")));
    };
    recolour();
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, recolour);
}

void OnboardingFlow::addCloseButton(QBoxLayout *column)
{
    StyledButton *close = KRButtonStyle::make(tr("Close preview"), false, true);
    close->setObjectName(QStringLiteral("closePreview"));
    close->setSymbol(QStringLiteral("xmark"));
    close->setAccessibleName(tr("Close onboarding preview"));
    column->addWidget(close, 0, Qt::AlignRight);
    connect(close, &StyledButton::clicked, this, [this] { model_.close(); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this] { model_.close(); });
}

void OnboardingFlow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (appeared_ || model_.isPreview())
        return;
    appeared_ = true;
    model_.decidePath(store_.library());
    // A writer who already has novels of their own skips the questionnaire.
    if (model_.path() == QStringLiteral("returning"))
        model_.setDone(true);
}

} // namespace ink
