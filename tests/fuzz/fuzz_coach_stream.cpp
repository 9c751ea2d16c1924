// Any bytes, cut anywhere, through the line splitter and both stream readers,
// and through both refusal readers: nothing may crash, the answer only grows
// and stays within its limit, and every refusal ends as a failure.

#include "coach/coach_events.h"
#include "coach/line_splitter.h"

#include <QByteArray>
#include <cstdlib>

using namespace ink;

namespace {

void stream(CoachEvents &events, QByteArrayView bytes, quint8 cut)
{
    LineSplitter splitter(CoachEvents::maxLine);
    qsizetype last = 0;
    const qsizetype step = qMax<qsizetype>(1, cut);
    for (qsizetype at = 0; at < bytes.size(); at += step) {
        QByteArrayList lines;
        if (!splitter.feed(bytes.sliced(at, qMin(step, bytes.size() - at)), lines))
            return;
        for (const QByteArray &line : lines) {
            if (line.contains('\n') || line.contains('\r'))
                std::abort();
            const CoachEvents::Step result = events.line(line);
            if (events.answer().size() < last || events.answer().size() > CoachEvents::maxAnswer)
                std::abort();
            last = events.answer().size();
            if (result.error)
                return;
        }
    }
    events.line(splitter.finish());
    (void)events.end();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const quint8 cut = data[0];
    const int status = (data[1] << 8 | data[2]) % 1000;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 3, qsizetype(size - 3));

    BuiltInEvents builtIn;
    stream(builtIn, bytes, cut);
    ClaudeEvents claude;
    stream(claude, bytes, cut);

    for (const CoachEvents *events : {static_cast<const CoachEvents *>(&builtIn), static_cast<const CoachEvents *>(&claude)}) {
        const QByteArray body = bytes.first(qMin<qsizetype>(bytes.size(), events->refusalLimit() + 1)).toByteArray();
        if (!events->refusal(status, body).error)
            std::abort();
    }
    return 0;
}
