#pragma once

#include "model/project.h"

namespace ink {

// The example novel a new library starts with.
namespace Examples {

// A complete small novel with fresh identifiers and times counted back from
// now, marked as the example. Never fails.
Project makeExample();

} // namespace Examples

} // namespace ink
