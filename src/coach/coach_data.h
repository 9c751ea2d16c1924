#pragma once

#include "model/examples.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ink {

// The coach's offline material: craft guides, plot structures and idea
// generators. Constant tables built once; nothing here needs the network or a
// novel.
namespace CoachData {

struct Guide {
    struct Section {
        QString heading;
        QStringList bullets;
    };
    QString key;
    QString title;
    QString subtitle; // where in the book it applies
    QList<Section> sections;
};

// A structure's chapters have the shape of a new-novel template's: a title
// and beats of a title and a synopsis (possibly empty).
using Chapters = QList<Examples::Template::ChapterOutline>;

struct Structure {
    QString key;
    QString name;
    QString description;
    Chapters chapters;
};

struct GeneratorLabel {
    QString kind; // the argument of generate()
    QString label;
};

const QList<Guide> &guides();
const QList<Structure> &structures();
const QList<GeneratorLabel> &genLabels();

// A freshly composed idea of the kind; empty for a kind it does not know.
QString generate(const QString &kind);
// The chapters of the new-novel template with exactly this key; empty when
// no template has it.
Chapters templateOf(const QString &key);

} // namespace CoachData

} // namespace ink
