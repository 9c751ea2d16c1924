// Operations on stored and edited text that are neither writing nor reading
// HTML.

#include "model/rich_text.h"

#include "model/scene.h"

namespace ink::RichText {

namespace {

TextAttributes bodyParagraph()
{
    TextAttributes body;
    body.block = QStringLiteral("p");
    return body;
}

// The typewriter hands each result straight back with the next key, so the
// text it was made from is kept to spare reading the whole scene again. Only
// the very same string (shared, hence unchanged) counts as a match.
struct LastAppend
{
    QString html;
    AttributedText text;
};

thread_local LastAppend lastAppend;

AttributedText parseUnlessJustWritten(const QString &storedHtml)
{
    if (!storedHtml.isEmpty() && storedHtml.constData() == lastAppend.html.constData()
        && storedHtml.size() == lastAppend.html.size())
        return lastAppend.text;
    return parse(storedHtml);
}

} // namespace

AttributedText attributed(const Scene &scene)
{
    return attributed(scene.text, scene.html, scene.hh);
}

AttributedText attributed(const QString &text, const std::optional<QString> &html,
                          const std::optional<QString> &stamp)
{
    if (html && !html->isEmpty() && stamp && *stamp == h32(text)) {
        AttributedText read = parse(*html);
        if (read.string() == text)
            return read;
    }
    return AttributedText(text, bodyParagraph());
}

QString appendEdit(const QString &storedHtml, const QString &oldText, const QString &newText)
{
    AttributedText read = parseUnlessJustWritten(storedHtml);
    if (read.string() != oldText)
        return textToHTML(newText);
    const qsizetype shorter = std::min(oldText.size(), newText.size());
    qsizetype prefix = 0;
    while (prefix < shorter && oldText[prefix] == newText[prefix])
        ++prefix;
    // Two different characters may share their first surrogate; the kept
    // part then ends before that character, not inside it.
    if (prefix > 0 && oldText[prefix - 1].isHighSurrogate())
        --prefix;
    read.truncate(prefix);
    const TextAttributes tail = read.isEmpty() ? bodyParagraph()
                                               : read.attributesAt(prefix - 1).paragraphPart();
    read.append(QStringView(newText).sliced(prefix), tail);
    lastAppend = {html(read), read};
    return lastAppend.html;
}

bool hasFormatting(const AttributedText &text)
{
    bool found = false;
    text.forEachRun(0, text.length(), [&](qsizetype, qsizetype, const TextAttributes &a) {
        found = found || (a.block && *a.block != QLatin1String("p")) || a.quote || a.align
                || !a.inlinePart().isEmpty();
    });
    return found;
}

} // namespace ink::RichText
