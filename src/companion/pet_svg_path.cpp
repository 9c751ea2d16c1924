/*
 * Turns SVG path data into a list of elements and a QPainterPath, and keeps both in a cache under
 * their text. A text is first cut into letters and numbers; Builder then walks these tokens,
 * carrying the current point, the subpath start and the last control point from command to
 * command. Relative coordinates become absolute, shorthand curves get their missing control point,
 * and arcs become cubics or a line. The cache is shared between threads, so its table is touched
 * under one mutex, while the parsing itself runs outside the lock.
 */
#include "companion/pet_svg_path.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>

namespace ink {

namespace {

struct Token {
    char letter = 0; // 0 for a number
    double number = 0;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// A number's text in the C locale; anything unreadable or not finite is 0.
double readNumber(const char *begin, const char *end)
{
    // from_chars accepts a leading minus but not a plus.
    if (begin != end && *begin == '+')
        ++begin;
    double value = 0;
    const auto [ptr, error] = std::from_chars(begin, end, value, std::chars_format::general);
    // The whole text has to be used up: "1e+" stops after the 1 and gives 0, and so does "1e999",
    // which is out of range.
    if (error != std::errc() || ptr != end)
        return 0;
    return finiteOrZero(value);
}

// Numbers need no separator: a sign or a second point starts a new one, so "10-5.5.5" gives 10,
// -5.5 and 0.5. Characters that fit neither a letter nor a number, such as commas, are skipped.
QList<Token> tokenize(const QByteArray &bytes)
{
    QList<Token> tokens;
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const char c = data[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // An e can only be part of an exponent, so it never becomes a command; one met outside a
        // number is skipped.
        if (letter && c != 'e' && c != 'E') {
            tokens.append({c, 0});
            ++i;
            continue;
        }
        if (c == '+' || c == '-' || c == '.' || isDigit(c)) {
            const qsizetype start = i;
            if (c == '+' || c == '-')
                ++i;
            while (i < size && isDigit(data[i]))
                ++i;
            if (i < size && data[i] == '.') {
                ++i;
                while (i < size && isDigit(data[i]))
                    ++i;
            }
            if (i + 1 < size && (data[i] == 'e' || data[i] == 'E')
                && (isDigit(data[i + 1]) || data[i + 1] == '+' || data[i + 1] == '-')) {
                i += 2;
                while (i < size && isDigit(data[i]))
                    ++i;
            }
            tokens.append({0, readNumber(data + start, data + i)});
            continue;
        }
        ++i;
    }
    return tokens;
}

QPointF finitePoint(double x, double y)
{
    return {finiteOrZero(x), finiteOrZero(y)};
}

class Builder
{
public:
    explicit Builder(const QList<Token> &tokens) : tokens_(tokens) {}

    PetPath build()
    {
        // Every turn moves index_ forward, so the loop ends. A number in the place of a letter
        // repeats the last command: "L 1 2 3 4" draws two lines. Numbers before the first letter
        // are dropped, as previous_ is still 0.
        while (index_ < tokens_.size()) {
            const Token &token = tokens_[index_];
            if (token.letter) {
                command_ = token.letter;
                ++index_;
            } else if (!previous_) {
                ++index_;
                continue;
            }
            run();
            previous_ = command_;
        }
        // path_ is a member and would be copied without the move; a builder is therefore good for
        // one build().
        return std::move(path_);
    }

private:
    // A missing number reads as 0. The index advances regardless and can pass the end of the list,
    // so checks on it must be less-than, not inequality.
    double next()
    {
        double value = 0;
        if (index_ < tokens_.size() && !tokens_[index_].letter)
            value = tokens_[index_].number;
        ++index_;
        return value;
    }

    // Also moves current_, so a case must work out all that depends on the old point before it
    // calls this.
    void add(PetPath::Kind kind, QPointF to, QPointF c1 = {}, QPointF c2 = {})
    {
        path_.elements.append({kind, c1, c2, to});
        current_ = to;
    }

    bool previousIn(const char *family) const
    {
        for (const char *c = family; *c; ++c)
            if (previous_ == *c)
                return true;
        return false;
    }

    // The last control point mirrored through the current point: with current_ (10, 10) and
    // control_ (8, 6) it is (12, 14).
    QPointF reflected() const
    {
        return finitePoint(2 * current_.x() - control_.x(), 2 * current_.y() - control_.y());
    }

    void run()
    {
        // Clearing bit 0x20 makes an ASCII letter upper case; a letter changed by this was lower
        // case, which means relative coordinates.
        const char upper = char(command_ & ~0x20);
        const bool relative = command_ != upper;
        const double ox = relative ? current_.x() : 0;
        const double oy = relative ? current_.y() : 0;
        auto point = [&](double x, double y) { return finitePoint(ox + x, oy + y); };
        switch (upper) {
        case 'M': {
            // Separate declarations fix the reading order; two next() calls as arguments of one
            // function could run in either order.
            const double x = next(), y = next();
            add(PetPath::Kind::Move, point(x, y));
            start_ = current_;
            // Further pairs after a move are lines: "m 1 1 2 2" moves to (1, 1) and draws to (3,
            // 3).
            command_ = relative ? 'l' : 'L';
            break;
        }
        case 'L': {
            const double x = next(), y = next();
            add(PetPath::Kind::Line, point(x, y));
            break;
        }
        case 'H':
            add(PetPath::Kind::Line, finitePoint(ox + next(), current_.y()));
            break;
        case 'V':
            add(PetPath::Kind::Line, finitePoint(current_.x(), oy + next()));
            break;
        case 'C': {
            const double x1 = next(), y1 = next(), x2 = next(), y2 = next(), x = next(), y = next();
            const QPointF c1 = point(x1, y1), c2 = point(x2, y2);
            add(PetPath::Kind::Cubic, point(x, y), c1, c2);
            control_ = c2;
            break;
        }
        case 'S': {
            const double x2 = next(), y2 = next(), x = next(), y = next();
            // control_ may be left over from a much earlier curve, so it counts only when the
            // command just before was of the same family.
            const QPointF c1 = previousIn("CcSs") ? reflected() : current_;
            const QPointF c2 = point(x2, y2);
            add(PetPath::Kind::Cubic, point(x, y), c1, c2);
            control_ = c2;
            break;
        }
        case 'Q': {
            const double x1 = next(), y1 = next(), x = next(), y = next();
            const QPointF c = point(x1, y1);
            add(PetPath::Kind::Quad, point(x, y), c);
            control_ = c;
            break;
        }
        case 'T': {
            const double x = next(), y = next();
            const QPointF c = previousIn("QqTt") ? reflected() : current_;
            add(PetPath::Kind::Quad, point(x, y), c);
            control_ = c;
            break;
        }
        case 'A': {
            const double rx = next(), ry = next(), rotation = next(), large = next(), sweep = next();
            const double x = next(), y = next();
            arc(rx, ry, rotation, large != 0, sweep != 0, point(x, y));
            break;
        }
        case 'Z':
            // Closing brings current_ back to the subpath start. The command takes no numbers, so
            // one that follows is stepped over here; otherwise build() would repeat the close on
            // it forever.
            add(PetPath::Kind::Close, start_);
            if (index_ < tokens_.size() && !tokens_[index_].letter)
                ++index_;
            break;
        default:
            ++index_;
            break;
        }
    }

    // Finds the ellipse's centre and the angle swept from start to end, then lays cubics of at
    // most a quarter turn along it. From (10, 0) to (0, 10) with both radii 10, large off and
    // sweep on, the centre comes out at (0, 0), theta is 0 and delta a quarter turn: one cubic.
    void arc(double rx, double ry, double rotation, bool large, bool sweep, QPointF end)
    {
        const QPointF from = current_;
        // A zero radius, or an end that meets the start, would lead to divisions by zero below.
        if (rx == 0 || ry == 0 || end == from) {
            add(PetPath::Kind::Line, end);
            return;
        }
        const double phi = rotation * std::numbers::pi / 180;
        const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
        const double dx = (from.x() - end.x()) / 2, dy = (from.y() - end.y()) / 2;
        const double x1 = cosPhi * dx + sinPhi * dy;
        const double y1 = cosPhi * dy - sinPhi * dx;
        const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
        rx = std::abs(rx);
        ry = std::abs(ry);
        // Radii too small to span the two points grow until they just do: for points 20 apart and
        // radii of 5, lambda is 4 and the radii become 10.
        if (lambda > 1) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double rx2 = rx * rx, ry2 = ry * ry;
        double q = (rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1) / (rx2 * y1 * y1 + ry2 * x1 * x1);
        // After that scaling q should be 0, but rounding can push it below, and its root would be
        // NaN.
        if (q < 0)
            q = 0;
        double c = std::sqrt(q);
        if (large == sweep)
            c = -c;
        const double cxp = c * rx * y1 / ry;
        const double cyp = -c * ry * x1 / rx;
        const double cx = cosPhi * cxp - sinPhi * cyp + (from.x() + end.x()) / 2;
        const double cy = sinPhi * cxp + cosPhi * cyp + (from.y() + end.y()) / 2;
        const double ux = (x1 - cxp) / rx, uy = (y1 - cyp) / ry;
        const double vx = (-x1 - cxp) / rx, vy = (-y1 - cyp) / ry;
        const double theta = std::atan2(uy, ux);
        // atan2 gives the shorter way round; sweep then decides the sign. With sweep off, a
        // quarter turn becomes minus three quarters.
        double delta = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
        if (!sweep && delta > 0)
            delta -= 2 * std::numbers::pi;
        else if (sweep && delta < 0)
            delta += 2 * std::numbers::pi;
        // Numbers near the double limit overflow on the way: such an arc is
        // drawn as its chord rather than as a count of pieces nobody can make.
        if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(delta) || !std::isfinite(theta)) {
            add(PetPath::Kind::Line, end);
            return;
        }
        const int pieces = std::max(1, int(std::ceil(std::abs(delta) / (std::numbers::pi / 2))));
        const double step = delta / pieces;
        // Length of the control arms as a share of the tangent, about 0.552 for a quarter turn. It
        // is negative when step is, which turns the arms to suit the direction.
        const double k = 4.0 / 3.0 * std::tan(step / 4);
        auto at = [&](double a) {
            return QPointF(cx + cosPhi * rx * std::cos(a) - sinPhi * ry * std::sin(a),
                           cy + sinPhi * rx * std::cos(a) + cosPhi * ry * std::sin(a));
        };
        auto tangent = [&](double a) {
            return QPointF(-cosPhi * rx * std::sin(a) - sinPhi * ry * std::cos(a),
                           -sinPhi * rx * std::sin(a) + cosPhi * ry * std::cos(a));
        };
        double a = theta;
        for (int i = 0; i < pieces; ++i) {
            const double b = a + step;
            const QPointF p0 = at(a), p1 = at(b);
            const QPointF c1 = p0 + k * tangent(a), c2 = p1 - k * tangent(b);
            add(PetPath::Kind::Cubic, finitePoint(p1.x(), p1.y()), finitePoint(c1.x(), c1.y()),
                finitePoint(c2.x(), c2.y()));
            a = b;
        }
        // The arc ends exactly where it was asked to.
        path_.elements.last().to = end;
        current_ = end;
    }

    // Only a reference: the list must outlive the builder. In entryFor() the temporary list lasts
    // until the end of the full expression, so build() has to stay in it.
    const QList<Token> &tokens_;
    PetPath path_;
    qsizetype index_ = 0;
    char command_ = 'M';
    char previous_ = 0;
    QPointF current_, start_, control_;
};

struct Entry {
    PetPath path;
    QPainterPath painterPath;
};

QMutex &cacheLock()
{
    static QMutex lock;
    return lock;
}

QHash<QString, Entry> &cache()
{
    static QHash<QString, Entry> entries;
    return entries;
}

// Looks the text up, and parses it with the lock released so that other threads are not held up.
// Two threads may then parse the same text at once; the later insertion just replaces an equal
// entry. Results leave as copies, since a reference into the table would not survive a clear.
Entry entryFor(const QString &text)
{
    {
        QMutexLocker locker(&cacheLock());
        auto found = cache().constFind(text);
        if (found != cache().constEnd())
            return *found;
    }
    Entry entry;
    entry.path = Builder(tokenize(text.toUtf8())).build();
    entry.painterPath = entry.path.toPainterPath();
    QMutexLocker locker(&cacheLock());
    // The test comes before the insertion, so the table peaks at cacheLimit + 1 entries.
    if (cache().size() > PetSVGPath::cacheLimit)
        cache().clear();
    cache().insert(text, entry);
    return entry;
}

} // namespace

QPainterPath PetPath::toPainterPath() const
{
    QPainterPath path;
    // SVG fills by the nonzero rule unless told otherwise, while QPainterPath starts with
    // odd-even.
    path.setFillRule(Qt::WindingFill);
    for (const Element &element : elements) {
        switch (element.kind) {
        case Kind::Move:
            path.moveTo(element.to);
            break;
        case Kind::Line:
            path.lineTo(element.to);
            break;
        case Kind::Quad:
            path.quadTo(element.c1, element.to);
            break;
        case Kind::Cubic:
            path.cubicTo(element.c1, element.c2, element.to);
            break;
        case Kind::Close:
            path.closeSubpath();
            break;
        }
    }
    return path;
}

PetPath PetSVGPath::parse(const QString &text)
{
    return entryFor(text).path;
}

QPainterPath PetSVGPath::painterPath(const QString &text)
{
    return entryFor(text).painterPath;
}

qsizetype PetSVGPath::cacheSize()
{
    QMutexLocker locker(&cacheLock());
    return cache().size();
}

void PetSVGPath::clearCache()
{
    QMutexLocker locker(&cacheLock());
    cache().clear();
}

} // namespace ink
