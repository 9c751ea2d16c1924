/*
 * Builds the fixed table of effect modes once and lends it out by constant reference.
 */
#include "feedback/fx_catalog.h"

namespace ink {

const QList<FXMode> &FXCatalog::modes()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good. The ids "halloween" and "christmas" are also compared as literals in fx_lights.cpp.
    static const QList<FXMode> list{
        {"off", "Off", "No effects", QString(QChar(0x25CB))},
        {"bubbles", "Bubbles", "See-through bubbles float up from your words and pop", QString(QChar(0x25CC))},
        {"garden", "Garden", "Vines grow up the margins as you write; flowers bloom at the end of sentences",
         QString(QChar(0x2766))},
        {"fairies", "Fairies", "Fairies flit in the margins and leave sparkles. Type faster and they dance",
         QString(QChar(0x2727))},
        {"halloween", "Halloween",
         "Orange and purple lights chase your keystrokes, with bats and a jack-o'-lantern",
         QString(QChar(0x263E))},
        {"christmas", "Christmas", "Twinkle lights blink as you type, with gentle snow in the margins",
         QString(QChar(0x2726))},
    };
    return list;
}

}  // namespace ink
