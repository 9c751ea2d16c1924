#pragma once

#include "publish/cover_design.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace ink {

// The fixed catalogue of the cover designer: the eight styles a design starts
// from, and the font and ornament tables the renderer and the controls share.
namespace CoverTemplates {

struct Template
{
    QString key;   // also the `tpl` of its design
    QString name;
    CoverDesign design;
};

// noir, literary, thriller, romance, fantasy, scifi, mystery, minimal.
const QList<Template> &all();
// Families drawn at regular weight; every other family is drawn bold.
const QSet<QString> &regularWeight();
// The twelve families offered for a text box.
const QStringList &fonts();
// The six ornament keys, "none" first.
const QStringList &ornaments();

} // namespace CoverTemplates
} // namespace ink
