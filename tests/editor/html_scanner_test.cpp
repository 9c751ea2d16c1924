/*
 * Checks how HTMLScanner cuts HTML into text, open and close tokens, and how character references
 * are decoded. The tokens helper runs a scanner to its end and flattens the stream into one
 * string, so a row checks the kind, order and content of all its tokens at once. Attribute parsing
 * and RichText::decodeEntities are also called directly, without a scan.
 */
#include "model/html_scanner.h"
#include "model/rich_text.h"
#include "rich_text_support.h"

#include <gtest/gtest.h>

namespace ink {
namespace {

// Tokens in a compact form: "t:text", "<name k=v k2=v2/>", "</name>".
QString tokens(const QString &html)
{
    QStringList out;
    HTMLScanner scanner(html);
    while (const auto t = scanner.next()) {
        switch (t->kind) {
        case HTMLScanner::Token::Kind::Text:
            out << QStringLiteral("t:") + t->text.toString();
            break;
        case HTMLScanner::Token::Kind::Close:
            out << QStringLiteral("</") + t->name + QLatin1Char('>');
            break;
        case HTMLScanner::Token::Kind::Open: {
            QStringList keys = t->attrs.keys();
            // Sorting makes the output independent of the order in which the attribute container
            // returns its keys, so rows list attributes alphabetically and not in source order.
            keys.sort();
            QString s = QLatin1Char('<') + t->name;
            for (const QString &k : keys)
                s += QLatin1Char(' ') + k + QLatin1Char('=') + t->attrs.value(k);
            out << s + (t->selfClosing ? QStringLiteral("/>") : QStringLiteral(">"));
            break;
        }
        }
    }
    return out.join(QLatin1Char('|'));
}

// A tag ends at the first ">", even inside quotes, which is why the title row breaks at "a>". A
// "<" with no ">" after it starts a text token of its own. A comment without its "-->" swallows
// the rest of the input, and "<!-->" does not close itself. Of two attributes with the same name
// the later wins.
TEST(HtmlScanner, SplitsTextAndTags)
{
    struct Case { const char *html; const char *tokens; };
    const Case cases[] = {
        {"", ""},
        {"a<b>c</b>", "t:a|<b>|t:c|</b>"},
        {"<!---->x", "t:x"},
        {"<!-->x<p>y", ""},
        {"<!-- a -- b -->x", "t:x"},
        {"<!DOCTYPE html><?xml version=\"1.0\"?><!---->y", "t:y"},
        {"<![CDATA[a>b]]>", "t:b]]>"},
        {"a < b", "t:a |t:< b"},
        {"< x>", "< x=>"},
        {"<>", "<>"},
        {"</  SPAN  >", "</span>"},
        {"</>", "</>"},
        {"<BR/>", "<br/>"},
        {"<p title=\"a>b\">", "<p title=\"a>|t:b\">"},
        {"<span style='color: Red' data-x=1 hidden>",
         "<span data-x=1 hidden= style=color: Red>"},
        {"<A HREF=\"x&amp;y\" href=z>", "<a href=z>"},
        {"<p a = 'x' b= c=\"unterminated>", "<p a=x b=c=\"unterminated>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tokens(QString::fromUtf8(c.html)), QString::fromUtf8(c.tokens)) << c.html;
}

TEST(HtmlScanner, JoinedDelimitersAreText)
{
    // A "<" carrying a combining mark is one character of the text.
    const QString html = QString::fromUtf8("a<\u0301b>c<i>d");
    EXPECT_EQ(tokens(html), QString::fromUtf8("t:a<\u0301b>c|<i>|t:d"));
    // A ">" carrying one does not end the tag; the next whole one does.
    EXPECT_EQ(tokens(QString::fromUtf8("<b>\u0301x</b>")), QString::fromUtf8("<b>\u0301x</b>"));
}

TEST(HtmlScanner, ManySkippedConstructsAndHugeInputsStayFlat)
{
    // Comments are skipped in a loop, not by recursion: a hundred thousand of
    // them in a row neither exhaust the stack nor take long.
    QString html;
    for (int i = 0; i < 100000; ++i)
        html += QLatin1String("<!--c--><!x>");
    html += QLatin1String("end");
    EXPECT_EQ(tokens(html), QStringLiteral("t:end"));
    // With no ">" anywhere, the whole input must come back as one text token: 200000 characters
    // plus the two of the "t:" prefix. Further tokens would add separators and prefixes to the
    // length.
    EXPECT_EQ(tokens(QString(200000, QLatin1Char('<'))).size(), 200002);
}

// The argument is the part of a tag after its name. An attribute without a value is still present
// in the result, so callers can test for it.
TEST(HtmlScanner, AttributeValuesAreDecodedAndNamesLowerCased)
{
    const auto a = HTMLScanner::attrs(u" Style=\"a&amp;b\" X:Y-z='&lt;' bare");
    EXPECT_EQ(a.value("style"), "a&b");
    EXPECT_EQ(a.value("x:y-z"), "<");
    EXPECT_TRUE(a.contains("bare"));
    EXPECT_EQ(a.size(), 3);
}

// Decoded output is not scanned again: "&amp;lt;" gives "&lt;", not "<". Names are case-sensitive,
// though the x of a hexadecimal reference is not. References to surrogates, to values above
// 0x10FFFF, or to 4294967296, which is 2^32 and would wrap to 0 in 32 bits, stay as written.
TEST(DecodeEntities, ReplacesKnownAndNumericReferencesInOnePass)
{
    struct Case { const char *in; const char *out; };
    const Case cases[] = {
        {"plain", "plain"},
        {"&amp;lt;", "&lt;"},
        {"&lt;&gt;&quot;&apos;&#39;", "<>\"''"},
        {"&nbsp;&mdash;&ndash;&hellip;", "\u00a0\u2014\u2013\u2026"},
        {"&lsquo;&rsquo;&ldquo;&rdquo;", "\u2018\u2019\u201c\u201d"},
        {"&AMP; &Lt;", "&AMP; &Lt;"},
        {"&#65;&#x41;&#X41;&#+65;", "AAAA"},
        {"&#x1F600;", "\U0001F600"},
        {"&#xD800;&#x110000;&#;&#x;&#4294967296;", "&#xD800;&#x110000;&#;&#x;&#4294967296;"},
        {"&abcdefghijk;&hellip", "&abcdefghijk;&hellip"},
        {"&&amp;", "&&"},
        {"a & b; c", "a & b; c"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RichText::decodeEntities(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

} // namespace
} // namespace ink
