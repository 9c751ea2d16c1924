/*
 * Writes paragraphs of the compile model as XHTML text. Characters are escaped first, then each
 * run is wrapped in its style tags, and last the paragraph's kind picks the enclosing element.
 */
#include "publish/compile_html.h"

namespace ink::Compile {

QString esc(const QString &text)
{
    QString out;
    // Reserves a sixteenth extra for replacements; this only saves reallocations, as the string
    // still grows when needed.
    out.reserve(text.size() + text.size() / 16);
    forEachScalar(text, [&](char32_t scalar) {
        switch (scalar) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        case u'\'': out += QStringLiteral("&#39;"); break;
        default:
            // Works on whole scalars, so a character beyond U+FFFF is judged as one value and not
            // as two surrogates.
            if (isWritable(scalar)) {
                const char32_t one[] = {scalar};
                out += QString::fromUcs4(one, 1);
            }
        }
    });
    return out;
}

QString runsHTML(const Para &para)
{
    QString out;
    for (const Run &run : para.runs) {
        // Escaping comes before the line breaks go in, or the brackets of the tag would be escaped
        // as well.
        QString piece = esc(run.t).replace(u'\n', QStringLiteral("<br/>"));
        // What is wrapped first ends up innermost: a bold, struck "x" becomes <b><s>x</s></b>.
        // Each run closes its own tags, so styles never overlap across runs.
        if (run.s)
            piece = QStringLiteral("<s>") + piece + QStringLiteral("</s>");
        if (run.u)
            piece = QStringLiteral("<u>") + piece + QStringLiteral("</u>");
        if (run.i)
            piece = QStringLiteral("<i>") + piece + QStringLiteral("</i>");
        if (run.b)
            piece = QStringLiteral("<b>") + piece + QStringLiteral("</b>");
        out += piece;
    }
    return out;
}

QString blockHTML(const Para &para, const QString &cls)
{
    QString style;
    // A centred paragraph also drops its first-line indent, which would push the line off centre.
    if (para.align == u"center")
        style = QStringLiteral(" style=\"text-align:center;text-indent:0\"");
    else if (!para.align.isEmpty() && para.align != u"left")
        style = QStringLiteral(" style=\"text-align:") + esc(para.align) + u'"';
    // List markers are written as text in front of the content, so an "ol" paragraph with number 3
    // starts with "3. " inside a plain p element.
    const QString content = esc(blkPrefix(para)) + runsHTML(para);
    if (para.kind == u"h")
        return QStringLiteral("<p class=\"sh\"") + style + QStringLiteral("><b>") + content
               + QStringLiteral("</b></p>");
    if (para.kind == u"quote")
        return QStringLiteral("<blockquote") + style + QStringLiteral("><p>") + content
               + QStringLiteral("</p></blockquote>");
    if (para.kind == u"ul" || para.kind == u"ol")
        return QStringLiteral("<p class=\"li\"") + style + u'>' + content + QStringLiteral("</p>");
    const QString classAttribute = cls.isEmpty() ? QString() : QStringLiteral(" class=\"") + cls + u'"';
    return QStringLiteral("<p") + classAttribute + style + u'>' + content + QStringLiteral("</p>");
}

} // namespace ink::Compile
