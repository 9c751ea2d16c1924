#include "store/content_hash.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>

namespace ink {

namespace {

// The same in every process, unlike qHashBits, which mixes in a seed drawn
// anew by each: a run's last save is looked for at the next start. And a
// tenth of a digest's cost, for each save hashes the whole library before it
// takes library.json's name: XXH64 with a seed of 0, four lanes of
// eight-byte words, each multiplied and turned, then folded together and
// mixed.
constexpr quint64 prime1 = 0x9E3779B185EBCA87ULL;
constexpr quint64 prime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr quint64 prime3 = 0x165667B19E3779F9ULL;
constexpr quint64 prime4 = 0x85EBCA77C2B2AE63ULL;
constexpr quint64 prime5 = 0x27D4EB2F165667C5ULL;

quint64 word(const char *at)
{
    return qFromLittleEndian<quint64>(at);
}

quint64 turned(quint64 lane, quint64 word)
{
    return std::rotl(lane + word * prime2, 31) * prime1;
}

quint64 folded(quint64 hash, quint64 lane)
{
    return (hash ^ turned(0, lane)) * prime1 + prime4;
}

} // namespace

ContentHash::ContentHash() : m_lanes{prime1 + prime2, prime2, 0, 0 - prime1}
{
}

void ContentHash::turn(const char *stripe)
{
    for (int i = 0; i < 4; ++i)
        m_lanes[i] = turned(m_lanes[i], word(stripe + 8 * i));
}

void ContentHash::add(QByteArrayView piece)
{
    const char *at = piece.data();
    const char *const end = at + piece.size();
    m_length += quint64(piece.size());
    if (m_tailSize > 0) {
        const qsizetype taken = std::min<qsizetype>(end - at, qsizetype(sizeof m_tail) - m_tailSize);
        std::memcpy(m_tail + m_tailSize, at, size_t(taken));
        m_tailSize += taken;
        at += taken;
        if (m_tailSize < qsizetype(sizeof m_tail))
            return;
        turn(m_tail);
        m_tailSize = 0;
    }
    for (; end - at >= qsizetype(sizeof m_tail); at += sizeof m_tail)
        turn(at);
    std::memcpy(m_tail, at, size_t(end - at));
    m_tailSize = end - at;
}

quint64 ContentHash::value() const
{
    quint64 hash = prime5;
    if (m_length >= sizeof m_tail) {
        hash = std::rotl(m_lanes[0], 1) + std::rotl(m_lanes[1], 7) + std::rotl(m_lanes[2], 12)
               + std::rotl(m_lanes[3], 18);
        for (const quint64 lane : m_lanes)
            hash = folded(hash, lane);
    }
    hash += m_length;
    const char *at = m_tail;
    const char *const end = m_tail + m_tailSize;
    for (; end - at >= 8; at += 8)
        hash = std::rotl(hash ^ turned(0, word(at)), 27) * prime1 + prime4;
    if (end - at >= 4) {
        hash = std::rotl(hash ^ (quint64(qFromLittleEndian<quint32>(at)) * prime1), 23) * prime2 + prime3;
        at += 4;
    }
    for (; at != end; ++at)
        hash = std::rotl(hash ^ (quint64(uchar(*at)) * prime5), 11) * prime1;
    hash ^= hash >> 33;
    hash *= prime2;
    hash ^= hash >> 29;
    hash *= prime3;
    hash ^= hash >> 32;
    return hash;
}

} // namespace ink
