/*
 * Puts spelling questions to one Enchant dictionary held for the whole program. The constructor
 * starts a pool thread that opens the broker and tries language tags in turn. Public calls that
 * need the dictionary go through `settle` first, which waits for that thread. Verdicts on single
 * words are then kept in `m_known` until another dictionary takes over.
 */
#include "editor/spell_checker.h"

#include <QLocale>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QtConcurrent/QtConcurrentRun>

#include <enchant.h>

namespace ink {

struct SpellChecker::Enchant
{
    // The dictionary comes from the broker, so it is given back before the broker is freed.
    EnchantBroker *broker = enchant_broker_init();
    EnchantDict *dict = nullptr;
    ~Enchant()
    {
        if (dict)
            enchant_broker_free_dict(broker, dict);
        if (broker)
            enchant_broker_free(broker);
    }
};

SpellChecker &SpellChecker::shared()
{
    static SpellChecker checker;
    return checker;
}

SpellChecker::SpellChecker()
{
    const QString system = QLocale::system().name();
    // The first tag with a dictionary wins: a system of de_AT tries de_AT, then de, then the
    // English ones.
    const QStringList tags{system, system.section(QLatin1Char('_'), 0, 0), QStringLiteral("en_US"),
                           QStringLiteral("en_GB"), QStringLiteral("en")};
    // Nothing here touches the broker or the dictionary until the load is settled.
    m_loading = QtConcurrent::run([this, tags] {
        m_enchant = std::make_unique<Enchant>();
        for (const QString &tag : tags) {
            if (request(tag))
                break;
        }
    });
}

SpellChecker::~SpellChecker()
{
    // The load writes to members through `this`, so they must outlive it.
    m_loading.waitForFinished();
}

bool SpellChecker::isReady() const
{
    return m_loading.isFinished();
}

void SpellChecker::whenReady(QObject *context, std::function<void()> then)
{
    m_loading.then(context, [guard = QPointer<QObject>(context), then = std::move(then)] {
        if (guard)
            then();
    });
}

void SpellChecker::settle()
{
    // Once set, the flag spares each later word a look at the future.
    if (m_settled)
        return;
    m_loading.waitForFinished();
    m_settled = true;
}

QString SpellChecker::language()
{
    settle();
    return m_language;
}

bool SpellChecker::isAvailable()
{
    settle();
    return m_enchant->dict != nullptr;
}

bool SpellChecker::useLanguage(const QString &tag)
{
    settle();
    return request(tag);
}

// Also runs on the loading thread, so it must not call `settle`: the load would wait for itself.
bool SpellChecker::request(const QString &tag)
{
    if (!m_enchant->broker)
        return false;
    const QByteArray name = tag.toUtf8();
    if (name.isEmpty() || name == "C" || !enchant_broker_dict_exists(m_enchant->broker, name.constData()))
        return false;
    EnchantDict *dict = enchant_broker_request_dict(m_enchant->broker, name.constData());
    if (!dict)
        return false;
    // The old dictionary is let go only once the new one is in hand, so a failed request leaves it
    // in use.
    if (m_enchant->dict)
        enchant_broker_free_dict(m_enchant->broker, m_enchant->dict);
    m_enchant->dict = dict;
    m_language = tag;
    // These verdicts came from the dictionary just replaced.
    m_known.clear();
    return true;
}

bool SpellChecker::isCorrect(const QString &word)
{
    settle();
    if (!m_enchant->dict)
        return true;
    const auto found = m_known.constFind(word);
    if (found != m_known.constEnd())
        return *found;
    const QByteArray utf8 = word.toUtf8();
    // Enchant takes the length in UTF-8 bytes; any result but 0, an error included, counts as
    // misspelt.
    const bool correct = enchant_dict_check(m_enchant->dict, utf8.constData(), utf8.size()) == 0;
    m_known.insert(word, correct);
    return correct;
}

QList<SpellChecker::Word> SpellChecker::misspelt(const QString &text)
{
    settle();
    QList<Word> out;
    if (!m_enchant->dict)
        return out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() >= 0) {
        const qsizetype end = finder.position();
        // Boundaries fall on both sides of a word. In "Teh cat" they come at 3, 4 and 7: 3 ends
        // "Teh" (start 0, length 3), 4 only closes the space, 7 ends "cat".
        if (finder.boundaryReasons() & QTextBoundaryFinder::EndOfItem) {
            const QString word = text.mid(start, end - start);
            // Numbers and words with digits in them are not words to check.
            bool letters = false;
            bool digits = false;
            for (QChar c : word) {
                letters = letters || c.isLetter();
                digits = digits || c.isDigit();
            }
            if (letters && !digits && !isCorrect(word))
                out.append({start, end - start});
        }
        start = end;
    }
    return out;
}

QStringList SpellChecker::suggestions(const QString &word, int most)
{
    settle();
    QStringList out;
    if (!m_enchant->dict)
        return out;
    const QByteArray utf8 = word.toUtf8();
    size_t count = 0;
    char **list = enchant_dict_suggest(m_enchant->dict, utf8.constData(), utf8.size(), &count);
    for (size_t i = 0; i < count && out.size() < most; ++i)
        out.append(QString::fromUtf8(list[i]));
    // The list is Enchant's allocation and goes back whole, however few entries were copied.
    if (list)
        enchant_dict_free_string_list(m_enchant->dict, list);
    return out;
}

void SpellChecker::addToDictionary(const QString &word)
{
    settle();
    if (!m_enchant->dict)
        return;
    const QByteArray utf8 = word.toUtf8();
    enchant_dict_add(m_enchant->dict, utf8.constData(), utf8.size());
    // Replaces a verdict of misspelt kept from before, which `isCorrect` would otherwise go on
    // returning.
    m_known.insert(word, true);
}

} // namespace ink
