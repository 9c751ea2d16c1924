#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

namespace ink {

class FXCanvas;
class SensoryFX;
struct FXSettings;

// The sensory effects behind the overlay: bubbles, a garden, fairies and the
// holiday lights with their scenery. Stepped once a displayed frame by fixed
// amounts (never scaled by the frame's duration) and drawn in the same pass.
// Time and chance are injected so that tests can fix both. Main thread only.
class FXSim
{
public:
    using Random = std::function<double()>;  // uniform in [0, 1)
    using Clock = std::function<double()>;   // seconds

    // A particle: 0 bubble, 1 droplet, 2 sparkle, 3 snowflake.
    struct Part {
        int k = 0;
        double x = 0, y = 0, vx = 0, vy = 0, r = 0, hue = 0, life = 0, age = 0, w = 0;
        int pop = 0;
        double ph = 0;
    };
    struct Leaf {
        int i = 0;
        double side = 1, s = 0, hue = 0;
    };
    struct Flower {
        int i = 0;
        double s = 0, hue = 0, side = 1, rot = 0;
    };
    struct Vine {
        QList<QPointF> pts;
        QList<Leaf> leaves;
        QList<Flower> flowers;
    };
    struct Fairy {
        double x = 0, y = 0, tx = 0, ty = 0, side = 1, hue = 0, ph = 0;
        bool loop = false;
        double la = 0;
    };
    struct Bulb {
        double x = 0, y = 0;
        QColor c;
        double f = 0, twinkle = 0;
        double glow = -1;        // its brightness this frame
        double glowBefore = -1;  // and the frame before, drawn or not
    };
    struct Bat {
        double x = 0, y = 0, vx = 0, ph = 0;
    };

    explicit FXSim(SensoryFX &mailbox, Random random = {}, Clock clock = {});

    // One display frame as the overlay drives it: settings, the overlay's
    // place in the window and size, the mailbox's keys, then the mode's drawing.
    void frame(FXCanvas &canvas, const FXSettings &fx, QPointF origin, QSizeF size, bool calm);
    // How many pulses of the screen each drawn frame of `mode` stands for.
    // The holiday lights of christmas move slowly (snow about a pixel a pulse,
    // a lit bulb fading over forty): drawn every other pulse, and moved unseen
    // on the pulse between, they fall and fade as fast and cost half the repaints.
    static int pulsesPerFrame(const QString &mode);
    // A frame of such a mode moved but not drawn.
    void frameUnseen(const FXSettings &fx, QPointF origin, QSizeF size, bool calm);

    void reset(const QString &mode);
    void measure(QSizeF size);
    void key(const QString &k);
    double speed();
    double inMargin(double side);

    void bubble(double r, std::optional<QPointF> at);
    void gardenInit();
    void bloom();
    void fairiesInit();
    void lightsInit();
    void bat();

    void drawBubbles(FXCanvas &c, double t, double idle, bool calm);
    void drawGarden(FXCanvas &c, double t, bool calm);
    void drawFairies(FXCanvas &c, double t, double sp, bool calm);
    void drawSparkles(FXCanvas &c, double t);
    void moveLights(double t, double sp, double idle, bool calm);
    void drawLights(FXCanvas &c, double t, double sp, bool calm);

    // The amount as the effects use it: within the slider's 0.4 to 1.8.
    double effectAmount() const;
    double now() const { return clock_(); }

    QString mode;
    double W = 0, H = 0, textL = 0, textR = 0, gutL = 0, gutR = 0;
    double t0 = 0, idleSince = 0;
    QList<Part> parts;
    std::optional<QList<Vine>> vines;
    double grow = 40, gust = 0;
    QList<Fairy> fairies;
    std::optional<QList<Bulb>> lights;
    QList<Bat> bats;
    int chase = 0, words = 0;
    double dim = 0, star = 0;
    QPointF origin;
    double amount = 1;
    bool margins = false;

private:
    // The clock as a frame sees it: since the mode began, the typing speed,
    // and since the last key.
    struct Moment {
        double t = 0, sp = 0, idle = 0;
    };
    Moment begin(const FXSettings &fx, QPointF at, QSizeF size);
    bool lit() const;
    double U(double a, double b) { return a + random_() * (b - a); }
    bool coin() { return random_() < 0.5; }
    int index(qsizetype n) { return std::min(int(random_() * double(n)), int(n) - 1); }
    std::optional<QPointF> localCaret() const;
    // A key name of exactly one character (the space included).
    static bool single(const QString &k) { return k.size() == 1; }
    Vine makeVine(double side);
    void keyBubbles(const QString &k, std::optional<QPointF> caret);
    void keyGarden(const QString &k);
    void keyFairies(const QString &k);
    void keyLights(const QString &k);
    void moveSnow(double t, double sp);
    void drawSnow(FXCanvas &c);
    void drawWire(FXCanvas &c);
    void moveBulbs(double t, double idle, bool calm);
    void drawBulbs(FXCanvas &c);
    void drawStar(FXCanvas &c);
    void drawPumpkin(FXCanvas &c, double sp, QPointF &at);
    void drawCobweb(FXCanvas &c, QPointF pumpkin);
    void moveBats(double t);
    void drawBats(FXCanvas &c, double t);

    SensoryFX &mailbox_;
    Random random_;
    Clock clock_;
};

}  // namespace ink
