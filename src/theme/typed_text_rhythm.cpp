/*
 * Picks the key sound for a typed character and the length of the pause after it, the chance part
 * being handed in by the caller.
 */
#include "theme/typed_text_rhythm.h"

#include <QChar>
#include <QList>
#include <QRandomGenerator>
#include <limits>

namespace ink::TypedTextRhythm {

namespace {

bool isSpace(const QString &character)
{
    return character == u" ";
}

} // namespace

std::optional<QString> keySoundName(const QString &character)
{
    if (character.isEmpty())
        return std::nullopt;
    // Asked before the general test below, which also holds for a plain space and would leave it
    // silent.
    if (isSpace(character))
        return QStringLiteral("space");
    if (QChar::isSpace(character.toUcs4().constFirst()))
        return std::nullopt;
    // Only the first UTF-16 unit counts: "a" is 97, 97 * 37 = 3589, and 3589 % 17 = 2 gives "k2".
    const uint unit = character.at(0).unicode();
    return QStringLiteral("k%1").arg((unit * 37) % 17);
}

double pauseFactor(const QString &character, double random)
{
    return isSpace(character) ? 1.6 : 0.7 + 0.6 * random;
}

double unitRandom()
{
    return double(QRandomGenerator::global()->generate()) / double(std::numeric_limits<quint32>::max());
}

} // namespace ink::TypedTextRhythm
