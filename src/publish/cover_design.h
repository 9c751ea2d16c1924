#pragma once

#include "model/json_value.h"

#include <QSet>
#include <QString>
#include <optional>

namespace ink {

// A novel's designed e-book cover, stored in Project::coverDesign as a JSON
// object that other editions of the app read too. Reading never fails: a key
// that is missing or holds another JSON kind takes its default, and keys the
// record does not know are carried through unchanged. The record holds any
// value; the renderer bounds what it draws.
struct CoverDesign
{
    // The style and height of one text box on the cover.
    struct TextStyle
    {
        QString font;
        double size = 0;                 // design units of a cover 1600 wide
        QString color;
        std::optional<bool> upper;       // absent stays distinct from false
        std::optional<double> spacing;   // absent stays distinct from 0
        double y = 0;                    // centre as a fraction of the height
        JSONValue::Object extra;

        // A missing value or a non-object gives the fallback whole; an object
        // without "upper" or "spacing" leaves those absent.
        static TextStyle fromJSON(const JSONValue *value, const TextStyle &fallback);
        JSONValue json() const;
        bool operator==(const TextStyle &) const = default;
    };

    QString tpl;
    std::optional<QString> img;          // a JPEG data URL
    double imgDim = 0;
    QString bgType;
    QString c1;
    QString c2;
    double angle = 0;
    TextStyle title;
    TextStyle sub;
    TextStyle author;
    bool frame = false;
    QString frameColor;
    bool band = false;
    QString bandColor;
    double bandY = 0;
    QString ornament;
    bool grain = false;
    QString titleText;
    QString subText;
    QString authorText;
    JSONValue::Object extra;

    // The design of the first template, the start of every new design.
    static CoverDesign defaults();
    static CoverDesign fromJSON(const std::optional<JSONValue> &value);
    // Always an object holding the twenty field keys; "img" is null when absent.
    JSONValue json() const;
    // The keys the record reads itself, "name" included: a stored "name" is
    // neither read nor carried on.
    static const QSet<QString> &keys();

    bool operator==(const CoverDesign &) const = default;
};

} // namespace ink
