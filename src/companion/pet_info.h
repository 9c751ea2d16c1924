#pragma once

#include <QWidget>

#include "companion/pet_info_details.h"

class QLabel;
class QLineEdit;

namespace ink {

class HueRow;
class PetBar;
class Pill;
class RebuildSlot;
class Store;

// The information column of the companion card: the editable name and level,
// the way to the next stage, how the companion is doing, its colour, four
// statistics, its stages and the panel of its kind. It follows the library in
// place, so the name field keeps its focus and caret while the rest changes.
class PetInfo : public QWidget
{
    Q_OBJECT
public:
    using Details = PetInfoDetails;
    static Details details(const Settings &settings) { return PetInfoDetails::of(settings); }
    // Said after the life line when the companion is hungry or stuffed.
    static QString moodText(const Settings &settings, const QString &mood);

    // What the name field of the active kind shows and asks for.
    struct NameField {
        QString placeholder;
        QString shown;
    };
    static NameField nameField(const Settings &settings);
    // Stores a typed name for the active kind; a name equal to the one shown changes nothing.
    static void writeName(Store &store, const QString &typed);

    explicit PetInfo(Store &store, QWidget *parent = nullptr);

    void refresh();

    QLineEdit *nameEdit() const { return name_; }
    QLabel *lifeLine() const { return life_; }
    HueRow *hueRow() const { return hue_; }
    QWidget *panel() const;
    QWidget *stageChips() const;
    // The values of the four statistics, in order.
    QStringList minis() const;

private:
    Store &store_;
    QLineEdit *name_;
    Pill *level_;
    PetBar *bar_;
    QLabel *life_;
    HueRow *hue_;
    QList<QLabel *> miniValues_;
    RebuildSlot *stages_;
    RebuildSlot *panel_;
};

} // namespace ink
