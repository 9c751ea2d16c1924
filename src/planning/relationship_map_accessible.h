#pragma once

namespace ink {

// The relationship map paints its people, so screen readers get them from
// here: the map is one group named "Relationship map" whose children are the
// people, each a button "Name, Role" whose press opens the profile.
// Installed once, by the first map.
void installRelationshipMapAccessibility();

} // namespace ink
