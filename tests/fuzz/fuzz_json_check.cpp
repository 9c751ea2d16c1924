// The quick check of library bytes must accept exactly what the reader
// accepts as a document (an object or an array at the top level).
#include "model/json_value.h"
#include "store/json_check.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto value = ink::JSONValue::parse(bytes);
    const bool reads = value && (value->isObject() || value->isArray());
    if (reads != !ink::JSONCheck::documentError(bytes))
        std::abort();
    return 0;
}
