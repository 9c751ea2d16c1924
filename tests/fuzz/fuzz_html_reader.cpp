// Feeds arbitrary bytes to the HTML reader as UTF-8 and as UTF-16, and checks
// that whatever it reads is written and read back unchanged.

#include "model/rich_text.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

namespace {

void check(const QString &html)
{
    const ink::AttributedText read = ink::RichText::parse(html);
    const ink::AttributedText again = ink::RichText::parse(ink::RichText::html(read));
    if (again != read)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto *bytes = reinterpret_cast<const char *>(data);
    check(QString::fromUtf8(bytes, qsizetype(size)));
    check(QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2)));
    return 0;
}
