/*
 * Reaches the ten optional attributes through keys held as data, and splits, merges and hashes
 * them as a set. Two private lookups turn a key into a pointer to member, one for the bool
 * attributes and one for the text ones. The accessors ask the bool lookup first and turn to the
 * text lookup when it answers null.
 */
#include "model/text_attributes.h"

#include <QHashFunctions>

namespace ink {

namespace {

// Null means that the key holds text. The accessors then use the result of textMember without
// checking it, so every RichKey must stand in one of the two switches; a key in neither would make
// them dereference a null member pointer.
std::optional<bool> TextAttributes::*boolMember(RichKey key)
{
    switch (key) {
    case RichKey::Quote: return &TextAttributes::quote;
    case RichKey::Bold: return &TextAttributes::bold;
    case RichKey::Italic: return &TextAttributes::italic;
    case RichKey::Underline: return &TextAttributes::underline;
    case RichKey::Strike: return &TextAttributes::strike;
    default: return nullptr;
    }
}

std::optional<QString> TextAttributes::*textMember(RichKey key)
{
    switch (key) {
    case RichKey::Block: return &TextAttributes::block;
    case RichKey::Align: return &TextAttributes::align;
    case RichKey::Script: return &TextAttributes::script;
    case RichKey::Color: return &TextAttributes::color;
    case RichKey::Bg: return &TextAttributes::bg;
    default: return nullptr;
    }
}

} // namespace

QString richKeyName(RichKey key)
{
    // Indexed by the enum's number, so the order must be that of RichKey: Script is 7 and yields
    // "krScript".
    static const std::array<QString, richKeyCount> names = {
        QStringLiteral("krBlock"), QStringLiteral("krQuote"), QStringLiteral("krAlign"),
        QStringLiteral("krB"),     QStringLiteral("krI"),     QStringLiteral("krU"),
        QStringLiteral("krS"),     QStringLiteral("krScript"), QStringLiteral("krColor"),
        QStringLiteral("krBg"),
    };
    return names[static_cast<int>(key)];
}

bool TextAttributes::has(RichKey key) const
{
    if (auto member = boolMember(key))
        return (this->*member).has_value();
    return (this->*textMember(key)).has_value();
}

QVariant TextAttributes::value(RichKey key) const
{
    if (auto member = boolMember(key)) {
        const auto &v = this->*member;
        return v ? QVariant(*v) : QVariant();
    }
    const auto &v = this->*textMember(key);
    return v ? QVariant(*v) : QVariant();
}

void TextAttributes::setValue(RichKey key, const QVariant &value)
{
    if (!value.isValid()) {
        remove(key);
        return;
    }
    if (auto member = boolMember(key)) {
        // The type is tested before converting because QVariant would also turn the text "true" or
        // the number 1 into true; here both store false.
        this->*member = value.typeId() == QMetaType::Bool && value.toBool();
        return;
    }
    auto &v = this->*textMember(key);
    if (value.typeId() == QMetaType::QString)
        v = value.toString();
    else
        v.reset();
}

void TextAttributes::remove(RichKey key)
{
    if (auto member = boolMember(key))
        (this->*member).reset();
    else
        (this->*textMember(key)).reset();
}

TextAttributes TextAttributes::paragraphPart() const
{
    TextAttributes p;
    p.block = block;
    p.quote = quote;
    p.align = align;
    return p;
}

TextAttributes TextAttributes::inlinePart() const
{
    // Starting from a full copy means a new inline key is carried along without a change here,
    // whereas a new paragraph key has to be added to all three of these functions.
    TextAttributes i = *this;
    i.block.reset();
    i.quote.reset();
    i.align.reset();
    return i;
}

TextAttributes TextAttributes::withParagraph(const TextAttributes &other) const
{
    TextAttributes r = *this;
    r.block = other.block;
    r.quote = other.quote;
    r.align = other.align;
    return r;
}

size_t qHash(const TextAttributes &a, size_t seed)
{
    // Adding 1 keeps a present value whose own hash is 0 apart from an absent one. The members
    // hashed are the ones operator== compares, so equal attributes hash alike.
    const auto h = [](const auto &entry) -> size_t { return entry ? ::qHash(*entry) + 1 : 0; };
    return qHashMulti(seed, h(a.block), h(a.quote), h(a.align), h(a.bold), h(a.italic),
                      h(a.underline), h(a.strike), h(a.script), h(a.color), h(a.bg));
}

} // namespace ink
