#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <optional>

namespace ink {

// The tokenizer of the HTML reader: text runs, start tags with their
// attributes and end tags; comments, declarations and processing
// instructions are skipped. It never fails and never looks back, so any
// input, however malformed or large, is tokenized in time linear in its
// length and in constant stack depth.
//
// Delimiters count only as whole characters: a "<" or ">" that a combining
// mark (or a prepended sign) joins into one character belongs to the text.
class HTMLScanner
{
public:
    struct Token
    {
        enum class Kind { Text, Open, Close };

        Kind kind = Kind::Text;
        QStringView text;             // Text: raw, references not decoded
        QString name;                 // Open, Close: lower case
        QHash<QString, QString> attrs; // Open: lower-case name -> decoded value
        bool selfClosing = false;     // Open
    };

    // The scanner reads `input` in place: text tokens point into it.
    explicit HTMLScanner(QStringView input) : m_input(input) {}

    std::optional<Token> next();

    // The attributes of a start tag, from the text after its name.
    static QHash<QString, QString> attrs(QStringView text);

private:
    bool isAt(qsizetype i, char16_t c) const;
    qsizetype find(char16_t c, qsizetype from) const;
    qsizetype commentEnd(qsizetype from) const;
    Token tag(QStringView inner) const;

    QStringView m_input;
    qsizetype m_pos = 0;
};

} // namespace ink
