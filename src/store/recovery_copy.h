#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace ink {

// Where a library goes that could not be saved when the application had to
// end without asking anyone (a quit signal): a dated file in the user's data
// folder, Inkvale/Recovered, and a note that the next start reads to say
// where it is.
namespace RecoveryCopy {

QString folder();
// The copy's path, or nothing when it could not be written either.
std::optional<QString> write(const QByteArray &bytes);
// The copy the last run left and nobody was told of yet; told once.
std::optional<QString> takeUntold();

} // namespace RecoveryCopy

} // namespace ink
