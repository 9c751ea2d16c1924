#include "editor/unshaped_text.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QMutex>
#include <QRawFont>
#include <QSet>
#include <QTextCharFormat>
#include <cctype>
#include <clocale>
#include <cstring>
#include <memory>

namespace ink {

namespace {

// The features a shaper applies only when asked for them (or, for the
// fraction forms, around a fraction slash, which no plain text holds).
bool appliedOnlyWhenAsked(const QByteArray &tag)
{
    static const QSet<QByteArray> features = {
        "aalt", "afrc", "c2pc", "c2sc", "case", "cswh", "dlig", "dnom", "frac", "fwid", "hist", "hlig",
        "hwid", "ital", "jalt", "lnum", "nalt", "numr", "onum", "ordn", "ornm", "palt", "pcap", "pnum",
        "pwid", "qwid", "ruby", "salt", "sinf", "smcp", "subs", "sups", "swsh", "titl", "tnum", "twid",
        "unic", "zero",
    };
    if (features.contains(tag))
        return true;
    // Stylistic sets and character variants.
    const bool numbered = tag.size() == 4 && std::isdigit(uchar(tag[2])) && std::isdigit(uchar(tag[3]));
    return numbered && (tag.startsWith("ss") || tag.startsWith("cv"));
}

// The shaper picks a font's language rules by the locale's language: an
// English one, or none, meets only the rules every language gets (and
// English's own); any other may meet those of any language the font names.
bool languageMayMatter(const QByteArray &languageTag)
{
    const char *locale = std::setlocale(LC_CTYPE, nullptr);
    const bool english = !locale || std::strcmp(locale, "C") == 0 || std::strncmp(locale, "C.", 2) == 0
                         || std::strcmp(locale, "POSIX") == 0 || std::strncmp(locale, "en", 2) == 0;
    return !english || languageTag == "ENG ";
}

class Table
{
public:
    explicit Table(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    bool has(qsizetype at, qsizetype length) const { return at >= 0 && at + length <= m_bytes.size(); }
    quint16 u16(qsizetype at) const
    {
        return has(at, 2) ? quint16(uchar(m_bytes[at]) << 8 | uchar(m_bytes[at + 1])) : 0;
    }
    QByteArray tag(qsizetype at) const { return has(at, 4) ? m_bytes.mid(at, 4) : QByteArray(); }

private:
    QByteArray m_bytes;
};

// Whether every substitution the font's GSUB table offers through a
// language the writer's text may be in waits to be asked for. A table
// that cannot be read counts as one that may change the text.
bool substitutesOnlyWhenAsked(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return true;
    const Table gsub(bytes);
    if (!gsub.has(0, 10))
        return false;
    // A variable font's table may swap in other features at other axes.
    if (gsub.u16(2) > 0 && (gsub.u16(10) || gsub.u16(12)))
        return false;
    const qsizetype scripts = gsub.u16(4);
    const qsizetype features = gsub.u16(6);
    const quint16 featureCount = gsub.u16(features);
    const auto langSysAsks = [&](qsizetype langSys) {
        if (!gsub.has(langSys, 6) || gsub.u16(langSys + 2) != 0xFFFF)
            return false;
        const quint16 count = gsub.u16(langSys + 4);
        for (quint16 i = 0; i < count; ++i) {
            const quint16 index = gsub.u16(langSys + 6 + 2 * i);
            const qsizetype record = features + 2 + 6 * qsizetype(index);
            if (index >= featureCount || !gsub.has(record, 6) || !appliedOnlyWhenAsked(gsub.tag(record)))
                return false;
        }
        return true;
    };
    const quint16 scriptCount = gsub.u16(scripts);
    for (quint16 s = 0; s < scriptCount; ++s) {
        const qsizetype script = scripts + gsub.u16(scripts + 2 + 6 * s + 4);
        if (!gsub.has(script, 4))
            return false;
        if (const quint16 defaultLangSys = gsub.u16(script); defaultLangSys && !langSysAsks(script + defaultLangSys))
            return false;
        const quint16 langSysCount = gsub.u16(script + 2);
        for (quint16 l = 0; l < langSysCount; ++l) {
            const qsizetype record = script + 4 + 6 * l;
            if (languageMayMatter(gsub.tag(record)) && !langSysAsks(script + gsub.u16(record + 4)))
                return false;
        }
    }
    return true;
}

QMutex &factsGuard()
{
    static QMutex guard;
    return guard;
}

} // namespace

// What one font, at one size, draws alike: its rules once, each character
// the first time it is met.
class UnshapedText::Facts
{
public:
    explicit Facts(const QFont &font)
        : m_raw(QRawFont::fromFont(font)), m_characters(0x10000, char(unknown))
    {
        // Positioning, kerning and the older layout tables of other systems
        // all move glyphs from their own advances.
        static const char *const moving[] = {"GPOS", "kern", "kerx", "morx", "mort", "trak"};
        m_plainRules = m_raw.isValid();
        for (const char *table : moving)
            m_plainRules = m_plainRules && m_raw.fontTable(table).isEmpty();
        m_plainRules = m_plainRules && substitutesOnlyWhenAsked(m_raw.fontTable("GSUB"));
    }

    bool drawsAlike(QStringView text)
    {
        if (!m_plainRules)
            return false;
        char *known = m_characters.data();
        for (const QChar c : text) {
            char &state = known[c.unicode()];
            if (state == unknown)
                state = char(printsPlainly(c) ? plain : shaped);
            if (state == shaped)
                return false;
        }
        return true;
    }

private:
    enum : char { unknown, plain, shaped };

    bool printsPlainly(QChar c) const
    {
        const QChar::Category category = c.category();
        const bool mark = category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
                          || category == QChar::Mark_Enclosing;
        const bool separator = category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
        const bool script = c.script() == QChar::Script_Latin || c.script() == QChar::Script_Common;
        return c.isPrint() && !mark && !separator && !c.isSurrogate() && script && c.unicode() != 0x2044
               && m_raw.supportsCharacter(c);
    }

    QRawFont m_raw;
    bool m_plainRules = false;
    QByteArray m_characters;
};

UnshapedText::UnshapedText(const QFont &font)
{
    // Keyed by the font itself: its key is a string spelt out number by
    // number, made again for each scene an editor loads.
    static QHash<QFont, std::shared_ptr<Facts>> fonts;
    QFont shaped = font;
    shaped.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() & ~QFont::PreferNoShaping));
    const QMutexLocker lock(&factsGuard());
    std::shared_ptr<Facts> &facts = fonts[shaped];
    if (!facts)
        facts = std::make_shared<Facts>(shaped);
    m_facts = facts;
}

bool UnshapedText::drawsAlike(QStringView text) const
{
    const QMutexLocker lock(&factsGuard());
    return m_facts->drawsAlike(text);
}

bool UnshapedText::skipsShaper(const QTextCharFormat &format)
{
    return format.fontStyleStrategy() & QFont::PreferNoShaping;
}

void UnshapedText::setSkipsShaper(QTextCharFormat &format, bool skips)
{
    const int strategy = format.fontStyleStrategy();
    const int wanted = skips ? strategy | QFont::PreferNoShaping : strategy & ~QFont::PreferNoShaping;
    if (wanted != strategy)
        format.setFontStyleStrategy(QFont::StyleStrategy(wanted));
}

} // namespace ink
