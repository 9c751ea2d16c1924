/*
 * Holds the catalogue of typewriters and answers questions about it. The machines are written as a
 * compact table of literals, which `buildCatalogue` turns into `KRModel` records the first time
 * `all` is called. `get` and `eras` read that one list, and `soundProfile` works from a single
 * record's fields. Table order matters: it is the order of the list, and `eras` takes its own
 * order from it.
 */
#include "typewriter/kr_model.h"

namespace ink {

namespace {

// One line of the table, filled by position. Many neighbouring fields are plain C strings, so two
// values swapped by mistake still compile, and a new field has to be added at the same place in
// each row.
struct Row {
    const char *id, *name, *era, *decal, *badge, *keys, *body, *mech;
    bool trim, windows, electric, beep;
    const char *about;
    QStringList body_colors;
    std::optional<QList<double>> stops;
    const char *face, *top, *rim, *text, *label;
    QStringList plate;
    const char *plateInk;
};

// Keeps "none" apart from text: a null pointer becomes an empty optional, where a bare conversion
// would give a string that is present but empty. `KRBadgeStyle::of` relies on this through
// `value_or`.
std::optional<QString> optionalText(const char *text)
{
    return text ? std::optional(QString::fromUtf8(text)) : std::nullopt;
}

// Each row sets either a decal or a badge and passes `nullptr` for the other. The body names are
// compared literally in `silhouetteFor`, the lettering styles and `soundProfile`, each with a
// fallback, so a misspelt one raises no error and just gets the default look and sound. Ids matter
// too: `KRBadgeStyle::of` tests for "lettera22" and "valentine", and `get` falls back on
// "royalqdl".
QList<KRModel> buildCatalogue()
{
    // The four flags after `mech` are trim, windows, electric and beep, in that order. Where stops
    // are given there is one for each body colour: "galaxie" pairs four colours with 0, 0.42, 0.42
    // and 1, so each of its two ranges has the same colour at both ends, and "selectric" pairs
    // three with 0, 0.55 and 1.
    const Row rows[] = {
        {"underwood5", "Underwood No. 5", "1920s", "Underwood", nullptr, "glass", "upright", "bar", false, false, false,
         false,
         "The tall black office upright with gold pinstripes, a script decal, round glass-topped keys on long levers, "
         "and type bars you can see.",
         {"#2c2d31", "#0d0d0f", "#050506"}, std::nullopt, "#0e0e10", "#2e2f34", "#d9dde2", "#f5f1e6", "#d9d4c5",
         {"#f4dc8e", "#b58b2d"}, "#2a1d05"},
        {"corona4", "Corona Four", "1920s", "CORONA", nullptr, "glass", "compact", "bar", false, false, false, false,
         "A small, low 1920s portable with a full four-row keyboard of glass keys, made to travel.",
         {"#232325", "#18181a", "#0e0e10"}, std::nullopt, "#111111", "#333333", "#cfd2d6", "#f1ead8", "#d9d4c5",
         {"#f0d48a", "#a8822a"}, "#2a1d05"},
        {"royalqdl", "Royal Quiet De Luxe", "1930s", nullptr, "ROYAL", "glass", "portable", "bar", true, false, false,
         false,
         "A late-1930s portable with a rounded ribbon cover and chrome speed-line trim, much loved by writers.",
         {"#34363c", "#121317", "#0a0a0c"}, std::nullopt, "#121318", "#3b3e46", "#c9cdd3", "#f3ead6", "#d9d4c5",
         {"#f4dc8e", "#b58b2d"}, "#3a2a08"},
        {"smithsilent", "Smith-Corona Silent", "1930s", "SMITH-CORONA", nullptr, "glass", "portable", "bar", false,
         false, false, false, "A 1930s portable with a ribbon cover and glass keys, built for a softer, quieter strike.",
         {"#5a3129", "#2b1511", "#170a08"}, std::nullopt, "#1a0f0c", "#4b2a22", "#d6c7a1", "#f4e9cf", "#d9d4c5",
         {"#e9e2cf", "#a99d7f"}, "#3a2210"},
        {"hermesbaby", "Hermes Baby", "1940s", nullptr, "Hermes Baby", "round", "flat", "bar", false, false, false,
         false, "A tiny, very flat Swiss portable that fits in a briefcase.", {"#a2ada3", "#6f7a70", "#525b53"},
         std::nullopt, "#2c3830", "#4b5a50", "#c3ccc4", "#eef3ee", "#1f2a22", {"#20282a", "#0c1011"}, "#e6ece6"},
        {"royalkmm", "Royal KMM", "1940s", "ROYAL", nullptr, "glass", "upright", "bar", false, true, false, false,
         "A heavy 1940s office desktop with glass side windows onto its works and a fast, solid action.",
         {"#2a2b2f", "#141416", "#0b0b0d"}, std::nullopt, "#0f0f11", "#2a2b30", "#e0e3e7", "#ffffff", "#d9d4c5",
         {"#f4dc8e", "#b58b2d"}, "#3a2a08"},
        {"olympiasm3", "Olympia SM3", "1950s", nullptr, "OLYMPIA", "square", "hood", "bar", false, false, false, false,
         "A precise West German portable with a crinkle-finish hood that hides the type bars.",
         {"#b3bec6", "#7f8b94", "#646f78"}, std::nullopt, "#3a4248", "#58626a", "#9aa4ab", "#f2f4f5", "#1d2428",
         {"#2a3136", "#14181b"}, "#e9eef1"},
        {"hermes3000", "Hermes 3000", "1950s", nullptr, "HERMES 3000", "square", "hood", "bar", false, false, false,
         false, "The late-1950s Swiss portable in seafoam green, with a smooth rounded hood and flat-topped keys.",
         {"#b4dfcb", "#79b39b", "#5c9a81"}, std::nullopt, "#cfe8dc", "#eaf6f0", "#8cbfa9", "#24463a", "#1d3a30",
         {"#f7f7f2", "#c9cfc9"}, "#1d3a30"},
        {"lettera22", "Olivetti Lettera 22", "1950s", nullptr, "olivetti", "flat", "flat", "bar", false, false, false,
         false, "The slim, low Italian portable from 1950 with flat, rounded keys.", {"#d1d4bd", "#a3a88f", "#878c74"},
         std::nullopt, "#e9e6d9", "#f7f5ec", "#b9b8a6", "#2f312a", "#2f312a", {"#3a3d34", "#1e201b"}, "#ecebdf"},
        {"galaxie", "Smith-Corona Galaxie", "1960s", nullptr, "GALAXIE", "square", "boxy", "bar", true, false, false,
         false, "A boxy, space-age American portable with a chrome band.",
         {"#dccba8", "#dccba8", "#6c503b", "#6c503b"}, QList<double>{0, 0.42, 0.42, 1}, "#efe5cf", "#fffaf0",
         "#a68b6c", "#4a3424", "#3a2818", {"#d7d9dc", "#9ea3a9"}, "#3a2818"},
        {"valentine", "Olivetti Valentine", "1960s", nullptr, "olivetti valentine", "flat", "plastic", "bar", false,
         false, false, false, "The red plastic pop-art portable of 1969, with orange ribbon spools.",
         {"#e2342f", "#b8171a", "#8f0f12"}, std::nullopt, "#151515", "#2e2e2e", "#151515", "#ffffff", "#d9d4c5",
         {"#ffffff", "#e6e6e6"}, "#b8171a"},
        {"selectric", "IBM Selectric II", "1970s", nullptr, "IBM", "electric", "electric", "ball", false, false, true,
         false,
         "The 1970s office electric. The paper stays put and a spinning type ball travels across it, with that "
         "famous hum.",
         {"#3b6faa", "#24508a", "#183a66"}, QList<double>{0, 0.55, 1}, "#d9d9d2", "#f3f3ee", "#8b8f93", "#2a2d33",
         "#d9d4c5", {"#e8e8e3", "#b9bab6"}, "#1c3f72"},
        {"wheelwriter", "IBM Wheelwriter", "1980s", nullptr, "IBM Wheelwriter", "electric", "electronic", "daisy",
         false, false, true, true,
         "A 1980s electronic typewriter. A daisy-wheel print head travels across fixed paper, and it beeps at the "
         "margin.",
         {"#ddd7c8", "#bab3a2", "#9f9888"}, std::nullopt, "#e6e1d4", "#f5f2ea", "#a8a292", "#3d3a33", "#3d3a33",
         {"#3a3a3a", "#1e1e1e"}, "#ecebe5"},
    };
    QList<KRModel> models;
    for (const Row &r : rows) {
        KRModel m;
        m.id = QString::fromUtf8(r.id);
        m.name = QString::fromUtf8(r.name);
        m.era = QString::fromUtf8(r.era);
        m.decal = optionalText(r.decal);
        m.badge = optionalText(r.badge);
        m.keys = QString::fromUtf8(r.keys);
        m.body = QString::fromUtf8(r.body);
        m.mech = QString::fromUtf8(r.mech);
        m.trim = r.trim;
        m.windows = r.windows;
        m.electric = r.electric;
        m.beep = r.beep;
        m.about = QString::fromUtf8(r.about);
        // Filled by position as well, so the order must follow the declaration of the colours. The
        // 180 is the same for every machine and therefore has no column in the table.
        m.colors = {r.body_colors, r.stops, 180,
                    QString::fromUtf8(r.face), QString::fromUtf8(r.top), QString::fromUtf8(r.rim),
                    QString::fromUtf8(r.text), QString::fromUtf8(r.label), r.plate, QString::fromUtf8(r.plateInk)};
        models.append(m);
    }
    return models;
}

}  // namespace

const QList<KRModel> &KRModel::all()
{
    // A local static is built on the first call, once even if several threads arrive together, and
    // lasts until the program ends. As the list is const and stays put, the references that `get`
    // hands out remain valid for as long.
    static const QList<KRModel> models = buildCatalogue();
    return models;
}

// Finds a model by its exact id, case included, and always returns one. An unknown or empty id
// gives "royalqdl", so a caller that must know whether the id exists has to compare it with the
// `id` of the result.
const KRModel &KRModel::get(const QString &id)
{
    const QList<KRModel> &models = all();
    for (const KRModel &m : models)
        if (m.id == id)
            return m;
    for (const KRModel &m : models)
        if (m.id == QLatin1String("royalqdl"))
            return m;
    // Reached only if the table has no "royalqdl" row. It needs at least one row, since `front` on
    // an empty list is not allowed.
    return models.front();
}

// Lists each era once, in the order of its first appearance. The thirteen rows give seven eras,
// "1920s" to "1980s". They come out in order of time because the rows do; nothing is sorted here,
// so a 1930s machine placed before the first row would put its era at the front.
QStringList KRModel::eras()
{
    QStringList result;
    for (const KRModel &m : all())
        if (!result.contains(m.era))
            result.append(m.era);
    return result;
}

// The mechanism decides first, and the body counts only for machines with neither a daisy wheel
// nor a ball. Thus "wheelwriter" gives "daisy" and "selectric" gives "electric" whatever their
// bodies are.
QString KRModel::soundProfile() const
{
    if (mech == QLatin1String("daisy"))
        return QStringLiteral("daisy");
    if (mech == QLatin1String("ball"))
        return QStringLiteral("electric");
    // For these three the profile has the same name as the body, so renaming the body kind renames
    // the sound asked for.
    if (body == QLatin1String("upright") || body == QLatin1String("compact") || body == QLatin1String("plastic"))
        return body;
    // Takes in the remaining type-bar bodies: "portable" itself, "flat", "hood" and "boxy".
    return QStringLiteral("portable");
}

}  // namespace ink
