/*
 * Builds the manuscript page from the store and the scope alone.
 */
#include "write/write_seams.h"

#include "write/write_manuscript.h"

namespace ink {

QWidget *WriteSeams::manuscript(Store &store, const Project &, const WScope &scope)
{
    return new WriteManuscript(store, scope);
}

} // namespace ink
