/*
 * Shows a text as a column of label widgets and, when the text changes, touches only the lines
 * that differ. setText splits the text at LF and compares it with the stored lines by index; a
 * changed line is classified, its inline runs become HTML, and the HTML goes into the old label or
 * a new one. Blank lines have an entry in lines_ but no widget in column_, so an index in one is
 * not an index in the other. A theme change drops the widgets and runs setText again from nothing.
 */
#include "coach/markdown_lite.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "theme/font_family.h"
#include "theme/open_url.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

// Asked twice, when the markup is built and again when a link is clicked. The host must not be
// empty, so "https:page" or a relative path is no web link.
bool isWebLink(const QString &target)
{
    const QUrl url(target, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

QLabel *textLabel(const QString &rich, const QFont &font)
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::RichText);
    label->setText(rich);
    label->setWordWrap(true);
    label->setFont(font);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    // With this off the label only emits linkActivated, and the handler below decides what opens.
    label->setOpenExternalLinks(false);
    QObject::connect(label, &QLabel::linkActivated, label, [](const QString &link) {
        if (isWebLink(link))
            openURL(link, LinkSource::Library);
    });
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Wrapped text gets taller as it gets narrower. The new policy has to say so, or the layout
    // would not ask the label for its height at a given width.
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    return label;
}

} // namespace

MarkdownLite::MarkdownLite(QWidget *parent) : QWidget(parent), column_(new QVBoxLayout(this))
{
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(6);
    ScrPaint::followTheme(this, [this] { restyle(); });
}

QString MarkdownLite::richText(const QList<MarkdownText::Run> &runs)
{
    // Rich text folds several blanks into one; pre-wrap keeps them.
    QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    for (const MarkdownText::Run &run : runs) {
        // Escaping comes before the tags are added, so "a<b" shows as written and the markup below
        // stays markup.
        QString piece = run.text.toHtmlEscaped();
        if (run.code)
            piece = QStringLiteral("<code>") + piece + QStringLiteral("</code>");
        if (run.strike)
            piece = QStringLiteral("<s>") + piece + QStringLiteral("</s>");
        if (run.italic)
            piece = QStringLiteral("<i>") + piece + QStringLiteral("</i>");
        if (run.bold)
            piece = QStringLiteral("<b>") + piece + QStringLiteral("</b>");
        // The colour is filled in before the target is appended, so a percent sign in the target
        // is not taken for a placeholder. A target that fails the check leaves its text without a
        // link.
        if (!run.link.isEmpty() && isWebLink(run.link))
            piece = QStringLiteral("<a style=\"color:%1\" href=\"").arg(ThemeContext::current().accent.name())
                    + QUrl(run.link).toString(QUrl::FullyEncoded).toHtmlEscaped() + QStringLiteral("\">") + piece
                    + QStringLiteral("</a>");
        html += piece;
    }
    return html + QStringLiteral("</span>");
}

MarkdownLite::LineView MarkdownLite::makeLine(const QString &source)
{
    const MarkdownText::Line line = MarkdownText::classify(source);
    LineView made{source, line.kind, nullptr, nullptr};
    // The entry has neither view nor label, but it holds the index, so the lines after it still
    // match their sources.
    if (line.kind == MarkdownText::Line::Kind::blank)
        return made;
    const QString rich = richText(MarkdownText::inlineRuns(line.text));
    const QFont base = font();
    switch (line.kind) {
    case MarkdownText::Line::Kind::heading: {
        made.label = textLabel(rich, systemFont(15, QFont::Bold));
        made.label->setContentsMargins(0, 6, 0, 0);
        made.label->setProperty("coachRole", QStringLiteral("heading"));
        made.view = made.label;
        break;
    }
    case MarkdownText::Line::Kind::bullet: {
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(4, 0, 0, 0);
        layout->setSpacing(8);
        auto *mark = new QLabel(QStringLiteral("•"));
        mark->setTextFormat(Qt::PlainText);
        mark->setFont(base);
        // styleLine looks for this value to paint the bullet in the accent colour; other labels
        // get the ink colour.
        mark->setProperty("coachRole", QStringLiteral("mark"));
        layout->addWidget(mark, 0, Qt::AlignTop);
        made.label = textLabel(rich, base);
        layout->addWidget(made.label, 1);
        made.view = row;
        break;
    }
    case MarkdownText::Line::Kind::numbered:
        made.label = textLabel(rich, base);
        made.label->setContentsMargins(4, 0, 0, 0);
        made.view = made.label;
        break;
    default:
        made.label = textLabel(rich, base);
        made.view = made.label;
        break;
    }
    return made;
}

void MarkdownLite::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    const QStringList sources = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < sources.size(); ++i) {
        if (i < lines_.size() && lines_[i].source == sources[i])
            continue;
        // A line still being written keeps its view: only its text changes.
        if (i < lines_.size() && lines_[i].label) {
            const MarkdownText::Line line = MarkdownText::classify(sources[i]);
            // The same kind means the same widgets, so new text is enough. When "-" grows to "-
            // a", a paragraph becomes a bullet and needs a new row.
            if (line.kind == lines_[i].kind) {
                lines_[i].label->setText(richText(MarkdownText::inlineRuns(line.text)));
                lines_[i].source = sources[i];
                continue;
            }
        }
        LineView fresh = makeLine(sources[i]);
        styleLine(fresh);
        if (i < lines_.size()) {
            if (QWidget *old = lines_[i].view) {
                if (fresh.view)
                    column_->replaceWidget(old, fresh.view);
                // deleteLater waits for the event loop; hiding takes the old view off the screen
                // at once.
                old->deleteLater();
                old->hide();
            }
            // A former blank line has no widget to replace, so the position is the number of views
            // before it. With "a", "" and "b", a blank that turns into "x" goes in at 1, between
            // the two.
            if (fresh.view && !lines_[i].view)
                column_->insertWidget(int(std::count_if(lines_.cbegin(), lines_.cbegin() + i,
                                                        [](const LineView &l) { return l.view; })),
                                      fresh.view);
            lines_[i] = fresh;
        } else {
            if (fresh.view)
                column_->addWidget(fresh.view);
            lines_.append(fresh);
        }
    }
    while (lines_.size() > sources.size()) {
        if (QWidget *old = lines_.takeLast().view) {
            column_->removeWidget(old);
            old->deleteLater();
            old->hide();
        }
    }
}

QList<QWidget *> MarkdownLite::lineViews() const
{
    QList<QWidget *> views;
    for (const LineView &line : lines_) {
        if (line.view)
            views.append(line.view);
    }
    return views;
}

void MarkdownLite::styleLine(const LineView &line)
{
    if (!line.view)
        return;
    const Theme &theme = ThemeContext::current();
    QList<QLabel *> labels = line.view->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    // Outside bullets the view is the label itself, which findChildren does not return. A bullet's
    // label is listed twice, which only sets its colour again.
    labels.append(line.label);
    for (QLabel *label : std::as_const(labels)) {
        const bool mark = label->property("coachRole").toString() == u"mark";
        ScrPaint::setTextColor(label, mark ? theme.accent : theme.ink);
    }
}

// Links carry the accent in their markup, so a new look builds the lines anew.
void MarkdownLite::restyle()
{
    const QString text = text_;
    for (const LineView &line : std::as_const(lines_)) {
        if (line.view) {
            column_->removeWidget(line.view);
            line.view->deleteLater();
            line.view->hide();
        }
    }
    lines_.clear();
    // With text_ still set, setText would see no change and return, leaving the column empty.
    text_.clear();
    setText(text);
}

} // namespace ink
