#include "support/layout_check.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>
#include <QtMath>
#include <algorithm>
#include <optional>

#include "theme/scroll_strip.h"

namespace ink::test {

namespace {

// Room for the rounding of fractional text widths.
constexpr int slack = 1;

QString nameOf(const QWidget *widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += QLatin1Char('#') + widget->objectName();
    return name;
}

QString pathOf(const QWidget *widget, const QWidget *root)
{
    QStringList names;
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        names.prepend(nameOf(w));
        if (w == root)
            break;
    }
    QString path = names.join(QLatin1Char('/'));
    const QString text = widget->property("text").toString();
    if (!text.isEmpty())
        path += QStringLiteral(" \"%1\"").arg(text.left(60));
    return path;
}

QString numbers(const QRect &r)
{
    return QStringLiteral("%1x%2 at (%3,%4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// The widget's rectangle in `root`'s coordinates.
QRect rectIn(const QWidget *widget, const QWidget *root)
{
    return QRect(widget->mapTo(root, QPoint(0, 0)), widget->size());
}

// Along which axes `viewport` scrolls, when it is a scroll area's viewport. A
// strip scrolls sideways without a bar: the wheel and the focus move it.
std::pair<bool, bool> scrollsAlong(const QWidget *viewport)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(viewport->parentWidget());
    if (!area || area->viewport() != viewport)
        return {false, false};
    return {area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff || qobject_cast<const ScrollStrip *>(area),
            area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff};
}

// The part of the widget its ancestors up to `root` let show. With
// `reachable`, nothing from the first scroll area up cuts along an axis that
// area scrolls: scrolling brings that part into view.
QRect visiblePart(const QWidget *widget, const QWidget *root, bool reachable)
{
    constexpr int far = 1'000'000;
    QRect part = rectIn(widget, root);
    bool freeX = false;
    bool freeY = false;
    for (const QWidget *a = widget->parentWidget(); a && widget != root; a = a->parentWidget()) {
        if (reachable) {
            const auto [alongX, alongY] = scrollsAlong(a);
            freeX = freeX || alongX;
            freeY = freeY || alongY;
        }
        QRect clip = rectIn(a, root);
        if (freeX)
            clip.setLeft(-far), clip.setRight(far);
        if (freeY)
            clip.setTop(-far), clip.setBottom(far);
        part &= clip;
        if (a == root)
            break;
    }
    return part;
}

// A control a person reaches for. A disabled one counts too: greyed out (a
// prize still locked), it is still there to be seen whole.
bool interactive(const QWidget *widget)
{
    if (widget->testAttribute(Qt::WA_TransparentForMouseEvents))
        return false;
    if (const auto *edit = qobject_cast<const QTextEdit *>(widget))
        return !edit->isReadOnly();
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(widget))
        return !edit->isReadOnly();
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget)
        || qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || (qobject_cast<const QAbstractSlider *>(widget) && !qobject_cast<const QScrollBar *>(widget));
}

bool related(const QWidget *a, const QWidget *b)
{
    return a->isAncestorOf(b) || b->isAncestorOf(a);
}

// Whether the widget or one of its ancestors has the object name.
bool within(const QWidget *widget, const QString &name)
{
    for (; widget; widget = widget->parentWidget())
        if (widget->objectName() == name)
            return true;
    return false;
}

bool allowedOverlay(const QWidget *a, const QWidget *b, const LayoutAllowances &allowances)
{
    for (const auto &[first, second] : allowances.overlays) {
        const auto named = within;
        if ((named(a, first) && named(b, second)) || (named(a, second) && named(b, first)))
            return true;
    }
    return false;
}

// The size a label's text takes, in the label's font, as the label lays it out.
QSize labelTextSize(const QLabel *label)
{
    const QString text = label->text();
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        if (label->wordWrap())
            document.setTextWidth(label->contentsRect().width() - 2 * label->margin());
        return QSize(qCeil(label->wordWrap() ? 0 : document.idealWidth()), qCeil(document.size().height()));
    }
    const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
    const int width = label->wordWrap() ? label->contentsRect().width() - 2 * label->margin() : 1'000'000;
    const QSize size = label->fontMetrics().boundingRect(QRect(0, 0, width, 1'000'000), flags, text).size();
    return label->wordWrap() ? QSize(0, size.height()) : size;
}

// The text a widget shows and the room it needs against the room it has, or
// nothing for a widget that shows no text. Our own controls draw their text
// themselves: their minimum size (or height for their width) is what the text
// needs, so a control given less is cutting its text.
struct TextFit
{
    QString text;
    QSize need;
    QSize room;
};

std::optional<TextFit> textFit(const QWidget *widget)
{
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget))
        return std::nullopt; // fields scroll their text
    const QString text = widget->property("text").toString();
    if (text.isEmpty())
        return std::nullopt;
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        if (label->pixmap().isNull() == false)
            return std::nullopt;
        const QSize room = label->contentsRect().size() - QSize(2 * label->margin(), 2 * label->margin())
            - QSize(std::max(label->indent(), 0), 0);
        return TextFit{text, labelTextSize(label), room};
    }
    if (widget->hasHeightForWidth())
        return TextFit{text, QSize(0, widget->heightForWidth(widget->width())), QSize(0, widget->height())};
    return TextFit{text, widget->minimumSizeHint().expandedTo(QSize(0, 0)), widget->size()};
}

bool elidesOnPurpose(const QWidget *widget, const QString &text)
{
    return !qobject_cast<const QLabel *>(widget) && (widget->toolTip() == text || widget->accessibleName() == text);
}

void cutText(const QWidget *widget, const QWidget *root, QStringList &faults)
{
    const std::optional<TextFit> fit = textFit(widget);
    if (!fit || visiblePart(widget, root, false).isEmpty())
        return;
    const bool wide = fit->need.width() > fit->room.width() + slack;
    const bool tall = fit->need.height() > fit->room.height() + slack;
    if ((!wide && !tall) || elidesOnPurpose(widget, fit->text))
        return;
    faults << QStringLiteral("cut text: %1 needs %2x%3 for its text but has %4x%5")
                  .arg(pathOf(widget, root))
                  .arg(fit->need.width())
                  .arg(fit->need.height())
                  .arg(fit->room.width())
                  .arg(fit->room.height());
}

void outside(const QWidget *widget, const QWidget *root, QStringList &faults)
{
    // Only what a scroll area can bring into view may be cut off.
    const QRect whole = rectIn(widget, root);
    const QRect reachable = visiblePart(widget, root, true);
    if (reachable == whole)
        return;
    faults << QStringLiteral("outside: %1 is %2 but only %3 of it is within its window or container")
                  .arg(pathOf(widget, root), numbers(whole), numbers(reachable));
}

} // namespace

QStringList layoutFaults(const QWidget *root, const LayoutAllowances &allowances)
{
    QStringList faults;
    QList<const QWidget *> controls;
    QList<const QWidget *> widgets{root};
    for (const QWidget *w : root->findChildren<const QWidget *>())
        if (w->window() == root->window() && w->isVisibleTo(root))
            widgets << w;
    for (const QWidget *w : widgets) {
        cutText(w, root, faults);
        if (w != root && interactive(w)) {
            if (std::none_of(allowances.clipped.begin(), allowances.clipped.end(),
                             [w](const QString &name) { return within(w, name); }))
                outside(w, root, faults);
            controls << w;
        }
    }
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QWidget *a = controls[i];
            const QWidget *b = controls[j];
            const QRect overlap = visiblePart(a, root, false) & visiblePart(b, root, false);
            if (overlap.isEmpty() || related(a, b) || allowedOverlay(a, b, allowances))
                continue;
            faults << QStringLiteral("covered: %1 (%2) and %3 (%4) overlap by %5")
                          .arg(pathOf(a, root), numbers(rectIn(a, root)), pathOf(b, root), numbers(rectIn(b, root)),
                               numbers(overlap));
        }
    return faults;
}

::testing::AssertionResult soundLayout(const QWidget *root, const LayoutAllowances &allowances)
{
    const QStringList faults = layoutFaults(root, allowances);
    if (faults.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << root->size().width() << "x" << root->size().height() << " "
                                         << nameOf(root).toStdString() << ":\n  "
                                         << faults.join(QStringLiteral("\n  ")).toStdString();
}

void saveScreenshot(QWidget *widget, const QString &name, const LayoutAllowances &allowances)
{
    QDir().mkpath(QStringLiteral(INKVALE_SCREENSHOT_DIR));
    EXPECT_TRUE(widget->grab().save(QStringLiteral(INKVALE_SCREENSHOT_DIR "/") + name + QStringLiteral(".png")))
        << name.toStdString();
    EXPECT_TRUE(soundLayout(widget, allowances)) << "in the screenshot " << name.toStdString();
}

} // namespace ink::test
