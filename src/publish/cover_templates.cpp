/*
 * Holds the built-in cover templates and the lists of fonts and ornaments that go with them. Each
 * table row is plain data, which build turns into a CoverDesign and wraps with its key and name.
 * The lists are built on the first call and live until the program ends, so callers share one
 * read-only copy by reference. The parts are tied by spelling: the families and ornament keys in
 * the rows also appear in fonts and ornaments.
 */
#include "publish/cover_templates.h"

namespace ink::CoverTemplates {

namespace {

using Style = CoverDesign::TextStyle;

// Filled by position, so the rows must follow the field order: swapping two fields of one type,
// such as c1 and c2, would still compile and exchange their values. The pointers refer to string
// literals, which build copies into strings.
struct Row
{
    const char *key, *name, *bgType, *c1, *c2;
    double angle;
    Style title, sub, author;
    bool frame;
    const char *frameColor;
    bool band;
    const char *bandColor;
    double bandY;
    const char *ornament;
    bool grain;
};

// Keeps unset apart from an explicit value: the subtitles pass none for upper and spacing, while
// the Literary title passes false and 0. The trailing empty braces give the last member its empty
// initial value.
Style style(const char *font, double size, const char *color, std::optional<bool> upper,
            std::optional<double> spacing, double y)
{
    return Style{QString::fromLatin1(font), size, QString::fromLatin1(color), upper, spacing, y, {}};
}

Template build(const Row &r)
{
    CoverDesign d;
    d.tpl = QString::fromLatin1(r.key);
    // Not a field of Row, so every template gets the same value.
    d.imgDim = 0.35;
    d.bgType = QString::fromLatin1(r.bgType);
    d.c1 = QString::fromLatin1(r.c1);
    d.c2 = QString::fromLatin1(r.c2);
    d.angle = r.angle;
    d.title = r.title;
    d.sub = r.sub;
    d.author = r.author;
    d.frame = r.frame;
    d.frameColor = QString::fromLatin1(r.frameColor);
    // Colour and position are filled in even where the flag is off: Romance carries a white band
    // colour and 0.7 with band false.
    d.band = r.band;
    d.bandColor = QString::fromLatin1(r.bandColor);
    d.bandY = r.bandY;
    d.ornament = QString::fromLatin1(r.ornament);
    d.grain = r.grain;
    // The key is held twice, in the template and as tpl inside its design, so a copy of the design
    // still names its template.
    return Template{d.tpl, QString::fromLatin1(r.name), d};
}

} // namespace

const QList<Template> &all()
{
    const std::nullopt_t none = std::nullopt;
    // The lambda runs on the first call only, and C++ makes that initialisation thread-safe. The
    // finished list owns its strings, so the local rows may go.
    static const QList<Template> templates = [none] {
        const Row rows[] = {
            {"noir", "Typewriter noir", "gradient", "#22304a", "#0d1220", 160,
             style("Special Elite", 150, "#f4ecd8", true, 4, 0.34),
             style("Courier Prime", 48, "#d9cdb4", none, none, 0.5),
             style("Special Elite", 70, "#f4ecd8", true, none, 0.86),
             true, "#f4ecd8", true, "#ad2831", 0.7, "none", true},
            {"literary", "Literary", "solid", "#efe7d6", "#efe7d6", 180,
             style("Libre Baskerville", 130, "#1f2a44", false, 0, 0.3),
             style("Lora", 50, "#5a5446", none, none, 0.44),
             style("Libre Baskerville", 64, "#1f2a44", true, none, 0.85),
             true, "#1f2a44", false, "#1f2a44", 0.7, "rule", true},
            {"thriller", "Thriller", "gradient", "#0a0a0a", "#6e0d12", 180,
             style("Bebas Neue", 300, "#ffffff", true, 6, 0.58),
             style("Oswald", 50, "#f2c94c", none, none, 0.76),
             style("Oswald", 80, "#ffffff", true, none, 0.12),
             false, "#ffffff", false, "#f2c94c", 0.7, "none", true},
            {"romance", "Romance", "gradient", "#ff9a8b", "#ff6a88", 135,
             style("Pacifico", 160, "#ffffff", false, 0, 0.4),
             style("Montserrat", 46, "#fff4f0", none, none, 0.55),
             style("Montserrat", 64, "#ffffff", true, none, 0.87),
             false, "#ffffff", false, "#ffffff", 0.7, "hearts", false},
            {"fantasy", "Fantasy", "gradient", "#2b1055", "#0f5e6e", 165,
             style("Cinzel", 140, "#f2d27a", true, 6, 0.3),
             style("EB Garamond", 52, "#e9dcb8", none, none, 0.43),
             style("Cinzel", 66, "#f2d27a", true, none, 0.88),
             true, "#c9a54a", false, "#c9a54a", 0.7, "stars", false},
            {"scifi", "Science fiction", "gradient", "#05060f", "#1a1f5c", 180,
             style("Oswald", 170, "#7ff3ff", true, 14, 0.78),
             style("Montserrat", 44, "#b9c4ff", none, none, 0.86),
             style("Montserrat", 60, "#ffffff", true, none, 0.1),
             false, "#7ff3ff", false, "#7ff3ff", 0.7, "grid", false},
            {"mystery", "Mystery", "gradient", "#14281f", "#030806", 180,
             style("Playfair Display", 150, "#e9e4d4", false, 0, 0.62),
             style("Lora", 48, "#b8c4b0", none, none, 0.74),
             style("Playfair Display", 64, "#e9e4d4", true, none, 0.9),
             false, "#e9e4d4", false, "#e9e4d4", 0.7, "moon", true},
            {"minimal", "Minimal", "solid", "#fafafa", "#fafafa", 180,
             style("Montserrat", 120, "#111111", false, 0, 0.46),
             style("Montserrat", 40, "#666666", none, none, 0.53),
             style("Montserrat", 52, "#111111", false, none, 0.9),
             false, "#111111", true, "#e85d3a", 0.38, "none", false},
        };
        QList<Template> list;
        for (const Row &row : rows)
            list.append(build(row));
        return list;
    }();
    return templates;
}

const QSet<QString> &regularWeight()
{
    // Looked up by exact spelling, case included; each name here also stands in fonts.
    static const QSet<QString> families{"Bebas Neue", "Oswald", "Abril Fatface", "Pacifico", "Special Elite"};
    return families;
}

const QStringList &fonts()
{
    // A list rather than a set, so callers get the families in this order.
    static const QStringList families{"Special Elite", "Playfair Display", "Abril Fatface", "Bebas Neue",
                                      "Cinzel",        "Libre Baskerville", "Montserrat",   "Pacifico",
                                      "Oswald",        "Lora",              "EB Garamond",  "Courier Prime"};
    return families;
}

const QStringList &ornaments()
{
    // Each key is used by at least one template row; a new ornament in a row belongs here too.
    static const QStringList keys{"none", "rule", "stars", "moon", "hearts", "grid"};
    return keys;
}

} // namespace ink::CoverTemplates
