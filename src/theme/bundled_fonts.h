#pragma once

namespace ink {

// Registers the fonts delivered with the application for this process, so that
// families such as "Special Elite" and "Public Sans" can be named anywhere.
namespace BundledFonts {
void registerAll();
}

} // namespace ink
