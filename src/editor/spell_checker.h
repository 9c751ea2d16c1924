#pragma once

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace ink {

// The desktop's spell checking (Enchant with its installed dictionaries), in
// the system's language, else English. With no dictionary installed it finds
// no word misspelt. Main thread only, but the dictionary is loaded on a
// thread of its own from the first use on: its load took a turn of the window
// tens of milliseconds long while a long scene's page was first built. What
// asks the dictionary a question waits for it; a check that can come later
// asks `isReady` first.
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

    // Whether the dictionary has been loaded (or found missing).
    bool isReady() const;
    // Runs `then` in `context`'s turn once the dictionary is loaded, unless
    // `context` is gone by then.
    void whenReady(QObject *context, std::function<void()> then);

    // Uses the dictionary of a language tag ("en_US"); false, and no
    // dictionary at all, when none is installed for it.
    bool useLanguage(const QString &tag);
    bool isAvailable();
    QString language();

    bool isCorrect(const QString &word);
    // The misspelt words of a paragraph, in order.
    QList<Word> misspelt(const QString &text);
    QStringList suggestions(const QString &word, int most = 6);
    // Adds the word to the writer's own dictionary for good.
    void addToDictionary(const QString &word);

private:
    SpellChecker();
    // Takes the dictionary the load found, waiting for it.
    void settle();
    bool request(const QString &tag);

    // Enchant's broker and the dictionary in use.
    struct Enchant;
    std::unique_ptr<Enchant> m_enchant;
    QFuture<void> m_loading;
    bool m_settled = false;
    QString m_language;
    QHash<QString, bool> m_known;
};

} // namespace ink
