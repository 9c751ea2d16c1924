#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <utility>

class QWidget;

namespace ink::test {

// What a screen may do on purpose that the layout check would otherwise call a
// fault: pairs of controls (by object name) that are drawn one over the other.
struct LayoutAllowances
{
    QList<std::pair<QString, QString>> overlays;
    // Controls (by the object name of an ancestor) known to be cut off by
    // their container, not yet mended.
    QStringList clipped;
};

// The faults a person would see in the shown widgets under `root`, one line
// each with the widget's object path and the numbers:
//  - cut text: a label, button, chip, tile, pill or wrapped text whose text
//    needs more room than its rectangle gives it (a control that elides on
//    purpose and carries the whole text as its tooltip or accessible name is
//    left alone);
//  - covered controls: two interactive widgets that overlap, neither inside
//    the other, unless the pair is an allowed overlay;
//  - outside: an interactive widget cut off by its window or by a container
//    that cannot scroll to it.
QStringList layoutFaults(const QWidget *root, const LayoutAllowances &allowances = {});

// Success when `root` has no layout faults; otherwise a failure listing them.
::testing::AssertionResult soundLayout(const QWidget *root, const LayoutAllowances &allowances = {});

// Saves `widget`'s grab as screenshots/<name>.png and fails the running test
// with every layout fault of what the grab shows.
void saveScreenshot(QWidget *widget, const QString &name, const LayoutAllowances &allowances = {});

} // namespace ink::test
