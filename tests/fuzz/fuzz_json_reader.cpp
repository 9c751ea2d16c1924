// Any bytes through the JSON reader and the library reader: nothing may crash,
// and whatever reads must write back to text that reads as the same value.

#include "model/json_value.h"
#include "model/library.h"

#include <QByteArrayView>
#include <cstdlib>

using namespace ink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::optional<JSONValue> value = JSONValue::parse(bytes)) {
        for (const auto format : {JSONValue::Format::Compact, JSONValue::Format::SortedIndented}) {
            const std::optional<JSONValue> again = JSONValue::parse(value->toJson(format));
            if (!again || *again != *value)
                std::abort();
        }
    }
    if (const std::optional<Library> library = Library::parse(bytes)) {
        // A written library always reads back. The first writing may still
        // normalise (a field that could not be written takes its default when
        // read again); from then on the text is stable.
        const std::optional<Library> second = Library::parse(library->toJSON().toJson());
        if (!second)
            std::abort();
        const QByteArray text = second->toJSON().toJson();
        const std::optional<Library> third = Library::parse(text);
        if (!third || third->toJSON().toJson() != text)
            std::abort();
    }
    return 0;
}
