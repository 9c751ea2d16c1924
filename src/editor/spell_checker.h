#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace ink {

// The desktop's spell checking (Enchant with its installed dictionaries), in
// the system's language, else English. With no dictionary installed it finds
// no word misspelt. Main thread only.
class SpellChecker
{
public:
    struct Word
    {
        qsizetype start = 0;
        qsizetype length = 0;
        bool operator==(const Word &) const = default;
    };

    static SpellChecker &shared();
    ~SpellChecker();

    // Uses the dictionary of a language tag ("en_US"); false, and no
    // dictionary at all, when none is installed for it.
    bool useLanguage(const QString &tag);
    bool isAvailable() const;
    QString language() const { return m_language; }

    bool isCorrect(const QString &word);
    // The misspelt words of a paragraph, in order.
    QList<Word> misspelt(const QString &text);
    QStringList suggestions(const QString &word, int most = 6);
    // Adds the word to the writer's own dictionary for good.
    void addToDictionary(const QString &word);

private:
    SpellChecker();

    // Enchant's broker and the dictionary in use.
    struct Enchant;
    std::unique_ptr<Enchant> m_enchant;
    QString m_language;
    QHash<QString, bool> m_known;
};

} // namespace ink
