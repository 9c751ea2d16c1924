#pragma once

#include <QList>
#include <QString>

namespace ink {

// One sensory effect mode as the picker shows it.
struct FXMode {
    QString id;
    QString name;
    QString desc;
    QString icon;
};

namespace FXCatalog {

// The six modes in the order of the picker's tiles, "off" first.
const QList<FXMode> &modes();

}  // namespace FXCatalog

}  // namespace ink
