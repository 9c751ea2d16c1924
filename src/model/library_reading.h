#pragma once

#include "model/json_value.h"
#include "model/library.h"

#include <QByteArrayView>
#include <optional>

namespace ink {

// JSON text read as JSONValue::parse does, also telling whether an object in
// it names a key twice: the last one wins, so the value, written back, holds
// less than the text did.
std::optional<JSONValue> parseNotingRepeatedKeys(QByteArrayView utf8, bool &repeatedKeys);

// Library::parse, also telling whether the file names a key twice.
std::optional<Library> parseLibraryNotingRepeatedKeys(QByteArrayView data, bool &repeatedKeys);

} // namespace ink
