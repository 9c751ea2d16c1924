// The reader half of RichText: stored or pasted HTML to attributed text.

#include "model/html_scanner.h"
#include "model/rich_text.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <vector>

namespace ink::RichText {

namespace {

using Token = HTMLScanner::Token;

// What the reader makes of an element, from its lower-case name.
struct TagKind
{
    QString block;          // the paragraph kind of a block element, else null
    bool container = false; // groups blocks without making a paragraph
    bool dropped = false;   // its whole content is skipped
    bool isVoid = false;    // never has content or an end tag
};

// Looks a name up in a table built on first use. Names that are not listed share one default
// entry, which open and close treat as an inline element. Keys are lower case, so the name must be
// too.
const TagKind &tagKind(const QString &name)
{
    static const QHash<QString, TagKind> table = [] {
        QHash<QString, TagKind> t;
        // Many elements fold into few paragraph kinds: h4 to h6 become h3, and a table row becomes
        // p. Cells are containers, so a row with two filled cells gives two paragraphs, one for
        // each cell.
        const std::pair<const char *, const char *> blocks[] = {
            {"p", "p"},   {"div", "p"},     {"pre", "p"},    {"section", "p"},
            {"article", "p"}, {"header", "p"}, {"footer", "p"}, {"address", "p"},
            {"tr", "p"},  {"h1", "h1"},     {"h2", "h2"},    {"h3", "h3"},
            {"h4", "h3"}, {"h5", "h3"},     {"h6", "h3"},    {"li", "li"},
        };
        for (const auto &[tag, kind] : blocks)
            t[QString::fromLatin1(tag)].block = QString::fromLatin1(kind);
        for (const char *tag : {"blockquote", "ul", "ol", "table", "tbody", "thead", "td", "th",
                                "main", "body", "html"})
            t[QString::fromLatin1(tag)].container = true;
        for (const char *tag : {"script", "style", "meta", "link", "title", "head", "img", "svg",
                                "video", "audio", "iframe", "object", "embed", "canvas", "input",
                                "button", "select", "textarea", "template", "noscript"})
            t[QString::fromLatin1(tag)].dropped = true;
        // Runs after the dropped list and adds to the same entries, so img, meta, link and input
        // end up both dropped and void.
        for (const char *tag : {"br", "hr", "img", "meta", "link", "input", "col", "wbr"})
            t[QString::fromLatin1(tag)].isVoid = true;
        return t;
    }();
    static const TagKind inlineElement;
    const auto it = table.constFind(name);
    return it == table.constEnd() ? inlineElement : *it;
}

// Only these three values are kept; left, or anything else, counts as no alignment of its own.
std::optional<QString> acceptedAlignment(const QHash<QString, QString> &style)
{
    const QString a = style.value(QStringLiteral("text-align"));
    if (a == QLatin1String("center") || a == QLatin1String("right") || a == QLatin1String("justify"))
        return a;
    return std::nullopt;
}

// Blanks, tabs and other space separators (no-break spaces among them).
bool isBlankOnly(QStringView t)
{
    // Empty text passes as blank. A line feed is a control character and would not, so the caller
    // turns line feeds into blanks first.
    for (QChar c : t) {
        if (c != QLatin1Char('\t') && c.category() != QChar::Separator_Space)
            return false;
    }
    return true;
}

// Returns only the keys this one element sets; InlineStack combines them with those of the
// elements around it. An inline element that is not named here gives an empty set.
TextAttributes inlineKeysFor(const QString &name, const QHash<QString, QString> &tagAttrs)
{
    TextAttributes a;
    // Parsed on request, so elements that take nothing from their style attribute do not pay for
    // it.
    const auto styleOf = [&] { return parseStyle(tagAttrs.value(QStringLiteral("style"))); };
    if (name == QLatin1String("b") || name == QLatin1String("strong")) {
        a.bold = true;
    } else if (name == QLatin1String("i") || name == QLatin1String("em")
               || name == QLatin1String("cite")) {
        a.italic = true;
    } else if (name == QLatin1String("u") || name == QLatin1String("ins")) {
        a.underline = true;
    } else if (name == QLatin1String("s") || name == QLatin1String("strike")
               || name == QLatin1String("del")) {
        a.strike = true;
    } else if (name == QLatin1String("sup") || name == QLatin1String("sub")) {
        a.script = name;
    } else if (name == QLatin1String("mark")) {
        const auto style = styleOf();
        // A missing or refused colour still marks the text, with the standard highlight.
        a.bg = validColor(style.value(QStringLiteral("background-color")))
                   .value_or(standardHighlight);
    } else if (name == QLatin1String("span") || name == QLatin1String("font")) {
        const auto style = styleOf();
        const QString weight = style.value(QStringLiteral("font-weight"));
        bool numeric = false;
        const int w = weight.toInt(&numeric);
        // Both spellings of weight count: "bold" and "700" set the key, while "500" does not.
        if (weight == QLatin1String("bold") || (numeric && w >= 600))
            a.bold = true;
        if (style.value(QStringLiteral("font-style")) == QLatin1String("italic"))
            a.italic = true;
        // The shorthand wins if both properties are present; the longer name is read only when the
        // shorthand is absent.
        const QString decoration = style.contains(QStringLiteral("text-decoration"))
                                       ? style.value(QStringLiteral("text-decoration"))
                                       : style.value(QStringLiteral("text-decoration-line"));
        // A search within the value rather than a comparison, because one declaration can name
        // both lines, as in "underline line-through".
        if (decoration.contains(QLatin1String("underline")))
            a.underline = true;
        if (decoration.contains(QLatin1String("line-through")))
            a.strike = true;
        // A font element gives its colour in an attribute, a span in its style.
        const auto colorText = name == QLatin1String("font")
                                   ? tagAttrs.value(QStringLiteral("color"))
                                   : style.value(QStringLiteral("color"));
        if (const auto c = validColor(colorText))
            a.color = c;
        if (const auto bg = validColor(style.value(QStringLiteral("background-color"))))
            a.bg = bg;
    }
    return a;
}

// Open inline elements. The effective value of a key is that of the newest
// open element setting it; elements close out of order, so closed entries
// are marked and skipped lazily, keeping every operation amortised O(1)
// however deep or tangled the nesting.
class InlineStack
{
public:
    // Elements without inline keys are pushed as well, so that their end tag finds its own entry.
    // The entry's position is noted under its tag and under each key it sets.
    void push(const QString &tag, const TextAttributes &attrs)
    {
        const int index = int(m_entries.size());
        m_entries.push_back({attrs, true});
        m_byTag[tag].push_back(index);
        for (int k = 0; k < int(inlineKeys.size()); ++k) {
            if (attrs.has(inlineKeys[k]))
                m_byKey[k].push_back(index);
        }
        m_dirty = true;
        m_changed = true;
    }

    // Closes the newest open element with this tag and ignores an end tag that has none. With b
    // and i opened and b closed first, b is only marked dead because i lies above it; closing i
    // then removes both.
    void close(const QString &tag)
    {
        auto it = m_byTag.find(tag);
        if (it == m_byTag.end() || it->empty())
            return;
        m_entries[it->back()].live = false;
        it->pop_back();
        while (!m_entries.empty() && !m_entries.back().live)
            m_entries.pop_back();
        // Positions past the end have to go, because the next push reuses those numbers and a
        // stale one would then point at an unrelated entry. The lists by tag need no such step:
        // each position leaves them when its element closes.
        for (auto &stack : m_byKey) {
            while (!stack.empty() && stack.back() >= int(m_entries.size()))
                stack.pop_back();
        }
        m_dirty = true;
        m_changed = true;
    }

    // True once after the open elements changed.
    bool changed()
    {
        // Reading the flag clears it, so there can be only one consumer; appendToParagraph is that
        // one.
        const bool c = m_changed;
        m_changed = false;
        return c;
    }

    // The merged result is cached until the next push or close. The reference points at that
    // cache, so it shows new values after a later call.
    const TextAttributes &current()
    {
        if (!m_dirty)
            return m_current;
        m_current = {};
        for (int k = 0; k < int(inlineKeys.size()); ++k) {
            auto &stack = m_byKey[k];
            // Dead entries do not come back to life, so they can be dropped for good here. Each
            // position is removed once at most, which keeps the total cost linear.
            while (!stack.empty() && !m_entries[stack.back()].live)
                stack.pop_back();
            if (!stack.empty())
                m_current.setValue(inlineKeys[k], m_entries[stack.back()].attrs.value(inlineKeys[k]));
        }
        m_dirty = false;
        return m_current;
    }

private:
    struct Entry
    {
        TextAttributes attrs;
        bool live;
    };
    std::vector<Entry> m_entries;
    QHash<QString, std::vector<int>> m_byTag;
    // One stack of entry positions for each inline key, newest last, so the value in force is
    // found at the back.
    std::array<std::vector<int>, inlineKeys.size()> m_byKey;
    TextAttributes m_current;
    bool m_dirty = false;
    bool m_changed = false;
};

// An open block or container. The two flags let close tell an element that is still empty, and so
// needs a paragraph of its own, from one whose content was already written.
struct BlockEntry
{
    QString tag;
    QString kind; // the block kind of the tag, null for a container
    std::optional<QString> align;
    // Set as soon as another block or container opens directly inside this one.
    bool hadChild = false;
    // Set when a paragraph opens while this element is the innermost one, even if that paragraph
    // stays empty.
    bool emitted = false;
};

// Builds the text paragraph by paragraph as the tokens arrive. A paragraph
// goes into the result as soon as it opens (its keys are fixed then), so no
// text is copied twice.
class Reader
{
public:
    // Feeds the tokens one by one to the handlers below. The result is moved out and the state is
    // not reset, so a Reader serves for one run only.
    AttributedText run(const QString &html)
    {
        HTMLScanner scanner(html);
        while (const auto token = scanner.next()) {
            switch (token->kind) {
            case Token::Kind::Text: text(token->text); break;
            case Token::Kind::Open: open(*token); break;
            case Token::Kind::Close: close(token->name); break;
            }
        }
        // Input may end without its end tags, so a paragraph still open is finished here.
        finishIfOpen();
        return std::move(m_result);
    }

private:
    // The paragraph keys for a paragraph opening now.
    TextAttributes currentParaAttrs() const
    {
        const BlockEntry *top = m_blocks.empty() ? nullptr : &m_blocks.back();
        // Text directly in a container, or outside all blocks, is treated as a plain paragraph.
        QString kind = top && !top->kind.isNull() ? top->kind : QStringLiteral("p");
        // A list item takes the kind of the innermost list, and counts as a bulleted one if no
        // list is open. A plain paragraph inside a list becomes an item too.
        if (kind == QLatin1String("li"))
            kind = m_lists.empty() ? QStringLiteral("ul") : m_lists.back();
        else if (!m_lists.empty() && kind == QLatin1String("p"))
            kind = m_lists.back(); // a heading inside a list stays a heading
        TextAttributes a;
        a.block = kind;
        if (m_quoteDepth > 0)
            a.quote = true;
        // Of the kinds possible here only ul and ol begin with these letters, so the test keeps
        // alignment off list items.
        if (top && top->align && !kind.startsWith(QLatin1Char('u')) && !kind.startsWith(QLatin1Char('o')))
            a.align = top->align;
        return a;
    }

    // Line feeds stand between paragraphs, not after the last one: a and b give "a", a line feed,
    // "b". The feed carries the keys of the paragraph it ends, and the first call adds none.
    void appendLineFeed()
    {
        if (m_hasParagraph)
            m_result.append(u"\n", m_prevAttrs);
        m_hasParagraph = true;
    }

    // An earlier paragraph must be finished first, because the line feed takes its keys from
    // m_prevAttrs. Held white space is written next, with its own inline keys and the new
    // paragraph's, so it comes before the text that caused the opening.
    void openParagraph()
    {
        m_paraAttrs = currentParaAttrs();
        if (!m_blocks.empty())
            m_blocks.back().emitted = true;
        appendLineFeed();
        m_paraOpen = true;
        // The cached style still holds the last paragraph's keys, so the next text has to merge
        // them again.
        m_styleDirty = true;
        const QString &lead = m_lead.string();
        m_lead.forEachRun(0, lead.size(), [&](qsizetype from, qsizetype n, const TextAttributes &a) {
            m_result.append(QStringView(lead).sliced(from, n), a.withParagraph(m_paraAttrs));
        });
        // Cleared only after the loop, because lead refers to the string inside m_lead.
        m_lead = AttributedText();
    }

    // Writes nothing. It only remembers the keys for the line feed that a later paragraph may add.
    void finishParagraph()
    {
        m_prevAttrs = m_paraAttrs;
        m_pendingBreak = false;
        m_paraOpen = false;
    }

    void finishIfOpen()
    {
        if (m_paraOpen)
            finishParagraph();
    }

    void appendToParagraph(QStringView t)
    {
        // When the first flag is set, changed() is not asked and may stay set. That costs one more
        // merge at the next text and gives the same style.
        if (m_styleDirty || m_inline.changed()) {
            m_style = m_inline.current().withParagraph(m_paraAttrs);
            m_styleDirty = false;
        }
        m_result.append(t, m_style);
    }

    // White space that opens a block of the writer's own output (a tab before
    // a bold word, a paragraph of blanks) is text; white space between the
    // elements of pasted HTML is not. It is held here until the block shows
    // which: text or the block's end keep it, a new block or a break drop it.
    bool mayHoldLead() const
    {
        // White space is worth holding only directly inside a block that has produced nothing yet,
        // neither a child nor a paragraph.
        if (m_blocks.empty())
            return false;
        const BlockEntry &top = m_blocks.back();
        return !top.kind.isNull() && !top.hadChild && !top.emitted;
    }

    void text(QStringView raw)
    {
        if (m_skipDepth > 0)
            return;
        QString decoded;
        QStringView t = raw;
        // Text without entities or line feeds is used as it stands, with no copy made.
        if (raw.contains(QLatin1Char('&')) || raw.contains(QLatin1Char('\n'))) {
            decoded = decodeEntities(raw.toString());
            // The pair is replaced first so that it gives one blank and leaves no carriage return.
            // Both replacements follow the decoding, so a line feed that comes out of it becomes a
            // blank too and cannot pass for a paragraph end.
            decoded.replace(QLatin1String("\r\n"), QLatin1String(" "));
            decoded.replace(QLatin1Char('\n'), QLatin1Char(' '));
            t = decoded;
        }
        if (!m_paraOpen) {
            if (isBlankOnly(t)) {
                // The raw text is asked because t has lost its line feeds by now. White space with
                // a line feed is source layout and is dropped.
                if (!raw.contains(QLatin1Char('\n')) && mayHoldLead())
                    m_lead.append(t, m_inline.current());
                return;
            }
            openParagraph();
        } else if (m_pendingBreak) {
            // A break takes effect only when text follows it: a, br, b gives two paragraphs with
            // the same block keys.
            finishParagraph();
            openParagraph();
        }
        appendToParagraph(t);
        m_pendingBreak = false;
    }

    // Must run before pushBlock, while the parent is still the last entry.
    void markChild()
    {
        if (!m_blocks.empty())
            m_blocks.back().hadChild = true;
    }

    void pushBlock(const QString &tag, const TagKind &kind, std::optional<QString> align)
    {
        // The size before the push is the position of the new entry, so this line has to come
        // first.
        m_blockIndex[tag].push_back(int(m_blocks.size()));
        m_blocks.push_back({tag, kind.block, std::move(align), false, false});
    }

    void truncateBlocks(int size)
    {
        while (int(m_blocks.size()) > size) {
            // Positions rise within each tag's list, so removing entries from the end always takes
            // the last position of the tag. The index stays in step without a search.
            m_blockIndex[m_blocks.back().tag].pop_back();
            m_blocks.pop_back();
        }
    }

    void open(const Token &token)
    {
        const QString &name = token.name;
        const TagKind &kind = tagKind(name);
        // Tested before the skip depth so that nested dropped elements are counted: a style inside
        // an svg takes the depth from 1 to 2, and text returns only after both have ended.
        if (kind.dropped) {
            // A void element such as img has no content and no end tag, so raising the depth for
            // it would swallow the text that follows.
            if (!kind.isVoid && !token.selfClosing)
                ++m_skipDepth;
            return;
        }
        if (m_skipDepth > 0)
            return;
        if (name == QLatin1String("br")) {
            m_lead = AttributedText();
            // The first break in a paragraph is only noted, so one at the very end of a block adds
            // no empty line.
            if (m_paraOpen && !m_pendingBreak) {
                m_pendingBreak = true;
                return;
            }
            // A second break, or one with no paragraph open, makes an empty paragraph. For a, br,
            // br, b the result is a, an empty paragraph and b.
            finishIfOpen();
            openParagraph();
            m_pendingBreak = true;
        } else if (name == QLatin1String("hr")) {
            // The rule becomes a centred paragraph of its own, written whole at once. It takes
            // neither list nor quote keys from the elements around it.
            m_lead = AttributedText();
            finishIfOpen();
            appendLineFeed();
            TextAttributes sceneBreak;
            sceneBreak.block = QStringLiteral("p");
            sceneBreak.align = QStringLiteral("center");
            m_result.append(QStringLiteral("* * *"), sceneBreak);
            // No paragraph is open after this, so the keys are stored by hand for the line feed
            // that comes next.
            m_prevAttrs = m_paraAttrs = sceneBreak;
            m_hasParagraph = true;
            m_pendingBreak = false;
        } else if (kind.container) {
            m_lead = AttributedText();
            finishIfOpen();
            markChild();
            if (name == QLatin1String("blockquote"))
                ++m_quoteDepth;
            // Lists have their own stack because an item needs the innermost list even when other
            // blocks lie between them.
            if (name == QLatin1String("ul") || name == QLatin1String("ol"))
                m_lists.push_back(name);
            pushBlock(name, kind, std::nullopt);
        } else if (!kind.block.isNull()) {
            m_lead = AttributedText();
            // A block that opens inside an open paragraph ends it: a div with the text a and then
            // a p with b gives two paragraphs, not one within the other.
            finishIfOpen();
            markChild();
            pushBlock(name, kind, acceptedAlignment(parseStyle(token.attrs.value(QStringLiteral("style")))));
        } else if (!token.selfClosing && !kind.isVoid) {
            // Self-closing and void elements are kept out, since no end tag is expected to take
            // them off the stack again.
            m_inline.push(name, inlineKeysFor(name, token.attrs));
        }
    }

    void close(const QString &name)
    {
        const TagKind &kind = tagKind(name);
        if (kind.dropped) {
            // A stray end tag at depth 0 must not make the count negative, or the next dropped
            // element would not be skipped.
            m_skipDepth = std::max(0, m_skipDepth - 1);
            return;
        }
        if (m_skipDepth > 0)
            return;
        const bool container = kind.container;
        if (!container && kind.block.isNull()) {
            m_inline.close(name);
            return;
        }
        const auto found = m_blockIndex.find(name);
        if (found != m_blockIndex.end() && !found->empty()) {
            const int i = found->back();
            const BlockEntry &entry = m_blocks[i];
            // An element that ends with no child and no paragraph still gets one, so an empty p
            // remains as an empty line. Opening it also writes the held white space, which keeps a
            // p that holds just a tab. Containers get none.
            if (!m_paraOpen && !entry.hadChild && !entry.emitted && !container) {
                truncateBlocks(i + 1);
                // Has to happen while the element is still on the stack, because its kind and
                // alignment are read from there.
                openParagraph();
                finishParagraph();
            } else {
                m_lead = AttributedText();
                finishIfOpen();
            }
            // Also removes inner elements that were left open: the end of a div takes an unclosed
            // p with it.
            truncateBlocks(i);
            m_pendingBreak = false;
        } else {
            // An end tag without a matching start still ends the current paragraph.
            m_lead = AttributedText();
            finishIfOpen();
        }
        if (name == QLatin1String("blockquote"))
            m_quoteDepth = std::max(0, m_quoteDepth - 1);
        if ((name == QLatin1String("ul") || name == QLatin1String("ol")) && !m_lists.empty())
            m_lists.pop_back();
    }

    AttributedText m_result;
    // White space at the start of a block, held until it is known whether it counts as text.
    AttributedText m_lead;
    bool m_paraOpen = false;
    TextAttributes m_style; // inline keys now, with the open paragraph's
    bool m_styleDirty = true;
    TextAttributes m_paraAttrs;
    // Keys of the last finished paragraph, used for the line feed that follows it.
    TextAttributes m_prevAttrs;
    bool m_hasParagraph = false;
    // A break was seen in the open paragraph but has not split it yet. Text or a second break
    // makes it count; the end of the block drops it.
    bool m_pendingBreak = false;
    std::vector<BlockEntry> m_blocks;
    // For each tag the positions of its open elements in m_blocks, so an end tag finds its partner
    // without a scan.
    QHash<QString, std::vector<int>> m_blockIndex;
    std::vector<QString> m_lists;
    int m_quoteDepth = 0;
    InlineStack m_inline;
    // Number of dropped elements open at the moment; text and other tags are ignored while it is
    // above 0.
    int m_skipDepth = 0;
};

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
           || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Limited to ASCII, whereas QChar::isLetter would let accented letters through as well.
bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// "#" and 3 to 8 hex digits, "rgb(...)"/"rgba(...)" of digits, blanks,
// points, commas and percent signs, or a word of 3 to 20 ASCII letters.
bool isColorShape(QStringView t)
{
    if (t.startsWith(QLatin1Char('#'))) {
        const QStringView digits = t.sliced(1);
        return digits.size() >= 3 && digits.size() <= 8 && std::all_of(digits.begin(), digits.end(), isHexDigit);
    }
    for (const QLatin1String opener : {QLatin1String("rgb("), QLatin1String("rgba(")}) {
        // The length test refuses an empty pair of brackets: "rgb()" has 5 characters, not more
        // than 4 + 1. Without it the empty body would pass, since all_of is true for an empty
        // range.
        if (t.startsWith(opener) && t.endsWith(QLatin1Char(')')) && t.size() > opener.size() + 1) {
            const QStringView body = t.sliced(opener.size(), t.size() - opener.size() - 1);
            return std::all_of(body.begin(), body.end(), [](QChar c) {
                return c.isDigit() || c.isSpace() || c == QLatin1Char('.') || c == QLatin1Char(',')
                       || c == QLatin1Char('%');
            });
        }
    }
    // Only the shape is tested, not whether the word names a colour.
    return t.size() >= 3 && t.size() <= 20 && std::all_of(t.begin(), t.end(), isAsciiLetter);
}

} // namespace

// Narrows the view without copying, so the result is valid only as long as the text it was given.
QStringView trimBlanksAndTabs(QStringView s)
{
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (!s.isEmpty() && blank(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && blank(s.back()))
        s.chop(1);
    return s;
}

AttributedText parse(const QString &html)
{
    // A new Reader for each call, because one run leaves its state behind.
    return Reader().run(html);
}

// Splits the declarations into a table with lower-case property names; values keep their case. A
// property given twice keeps its last value, because insert replaces the earlier one.
QHash<QString, QString> parseStyle(const QString &css)
{
    QHash<QString, QString> out;
    for (QStringView declaration : QStringView(css).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
        // Skips a declaration that has no colon, nothing before it or nothing after it. Only the
        // first colon divides, so a value may contain more of them.
        if (colon <= 0 || colon == declaration.size() - 1)
            continue;
        const QString property = trimBlanksAndTabs(declaration.first(colon)).toString().toLower();
        out.insert(property, trimBlanksAndTabs(declaration.sliced(colon + 1)).toString());
    }
    return out;
}

// Gives back the trimmed text in its own spelling, or nothing when it is missing, empty or not
// shaped like a colour.
std::optional<QString> validColor(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString t = trimBlanksAndTabs(*text).toString();
    if (t.isEmpty())
        return std::nullopt;
    const QString lower = t.toLower();
    // These words name no fixed colour, yet they would pass the shape test as plain words of 3 to
    // 20 letters, so they are sorted out first and in any letter case.
    for (const char *word : {"transparent", "inherit", "initial", "unset", "currentcolor"}) {
        if (lower.contains(QLatin1String(word)))
            return std::nullopt;
    }
    if (!isColorShape(t))
        return std::nullopt;
    return t;
}

} // namespace ink::RichText
