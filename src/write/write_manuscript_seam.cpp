#include "write/write_seams.h"

#include <QWidget>

namespace ink {

// The manuscript page comes with the scene editor; until then the page is empty.
QWidget *WriteSeams::manuscript(Store &, const Project &, const WScope &)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("manuscript"));
    return page;
}

} // namespace ink
