#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace ink {

// Tells whether bytes are a JSON document whose top level is an object or an
// array, accepting exactly what JSONValue::parse accepts, without building the
// tree: a save checks megabytes at every keystroke pause, and the tree's
// allocations would cost more than writing the file twice.
class JSONCheck
{
public:
    // Nothing when the bytes are such a document, else why not.
    static std::optional<QString> documentError(QByteArrayView utf8);
};

} // namespace ink
