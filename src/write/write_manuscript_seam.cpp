#include "write/write_seams.h"

#include "write/write_editor_host.h"

namespace ink {

// Until the manuscript pages are built, the scenes of the scope in a column
// of editors.
QWidget *WriteSeams::manuscript(Store &store, const Project &, const WScope &scope)
{
    return new WriteEditorHost(store, scope.scenes());
}

} // namespace ink
