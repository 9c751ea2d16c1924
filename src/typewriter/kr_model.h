#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "typewriter/kr_colors.h"

namespace ink {

// One drawn typewriter model of the catalogue.
struct KRModel {
    QString id;
    QString name;
    QString era;
    std::optional<QString> decal;  // lettered on the body; absent when there is a badge
    std::optional<QString> badge;  // on a badge plate; absent when there is a decal
    QString keys;                  // glass, round, square, flat, electric
    QString body;                  // upright, compact, portable, flat, hood, boxy, plastic, electric, electronic
    QString mech;                  // bar, ball, daisy
    bool trim = false;
    bool windows = false;
    bool electric = false;  // the motor hums in typewriter mode
    bool beep = false;      // the margin signal beeps instead of ringing
    QString about;
    KRColors colors;

    // The thirteen models in catalogue order, built once.
    static const QList<KRModel> &all();
    // The model with that id; the Royal Quiet De Luxe for any id not in the catalogue.
    static const KRModel &get(const QString &id);
    // The decades of the catalogue, oldest first, each once.
    static QStringList eras();

    // The name of the synthesised sound profile of this machine.
    QString soundProfile() const;
};

}  // namespace ink
