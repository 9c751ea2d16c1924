// Any reply through the outline reader and any text and limit through the
// UTF-16 cuts: nothing may crash, a cut is a prefix (suffix) no longer than
// the limit, and at most forty chapters come back.

#include "coach/coach_prompt.h"

#include <QString>
#include <cstdlib>
#include <cstring>

using namespace ink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    qint32 limit = 0;
    std::memcpy(&limit, data, sizeof limit);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data) + 4, qsizetype(size - 4));
    // Raw UTF-16 too, so lone surrogates reach the cuts.
    const QString units(reinterpret_cast<const QChar *>(data + 4), qsizetype((size - 4) / 2));

    if (const auto chapters = CoachPrompt::parseOutline(text); chapters && chapters->size() > 40)
        std::abort();
    for (const QString &s : {text, units}) {
        const qsizetype n = limit % 4096;
        const QString head = CoachPrompt::jsSlice(s, n);
        const QString tail = CoachPrompt::jsSliceEnd(s, n);
        const qsizetype most = qMax<qsizetype>(n, 0);
        if (!s.startsWith(head) || !s.endsWith(tail) || head.size() > most || tail.size() > most)
            std::abort();
        if (n >= s.size() && (head != s || tail != s))
            std::abort();
    }
    return 0;
}
