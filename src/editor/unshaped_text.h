#pragma once

#include <QStringView>
#include <memory>

class QFont;
class QTextCharFormat;

namespace ink {

// Qt hands each run of text to its shaper (HarfBuzz), which applies the
// font's typographic rules: ligatures, kerning, marks placed on their
// letters, forms a language asks for. Where the font has no rule the text
// can meet, the shaper gives back each character's own glyph at its own
// advance, which Qt's layout finds by itself at a fraction of the cost; a
// long scene spends most of its layout in the shaper. Text such a font
// draws alike either way is laid out without it, and looks the same.
//
// What one font draws alike; fonts are looked into once, shared by all.
class UnshapedText
{
public:
    explicit UnshapedText(const QFont &font);

    // Whether `text` is drawn the same with or without the shaper: the font
    // has no rule the shaper would apply unasked (for the writer's
    // language), and every character is one of its own, printed plainly (no
    // marks to place, no invisible or joining characters, no fraction slash).
    bool drawsAlike(QStringView text) const;

    // The same font, looked into once.
    bool operator==(const UnshapedText &other) const = default;

    static bool skipsShaper(const QTextCharFormat &format);
    static void setSkipsShaper(QTextCharFormat &format, bool skips);

private:
    class Facts;
    std::shared_ptr<Facts> m_facts;
};

} // namespace ink
