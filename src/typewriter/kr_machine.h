#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "typewriter/kr_motion.h"
#include "typewriter/kr_wrap.h"

namespace ink {

// The key the virtual hands are to strike next. `id` grows with every action,
// so two equal keystrokes in a row are still two actions.
struct KRHandAction {
    QString key;  // the typed character, or "Enter", "Backspace", "Shift"
    QString cap;  // the key cap struck
    int id = 0;

    bool operator==(const KRHandAction &) const = default;
};

// The live state of one drawn typewriter, owned by its surface and read by
// every drawn piece. Setting a field to the value it holds tells nobody;
// pieces react to changes of the counters (strike, lever, bell, fresh), not to
// their values. The moving fields carry the motion they were last set with,
// which the pieces animate along. Main thread only.
class KRMachine : public QObject
{
    Q_OBJECT
public:
    // Holds back the notices of the changes made while it lasts and tells
    // them as one when the last held ends: a key sets many fields, and each
    // notice has every piece look at all of them.
    class Batch
    {
    public:
        explicit Batch(KRMachine &machine);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        KRMachine &m_;
    };

    explicit KRMachine(QObject *parent = nullptr);

    int col() const { return col_; }
    const KRMotion &colMotion() const { return colMotion_; }
    void setCol(int col, const KRMotion &motion);
    int bellLine() const { return bellLine_; }
    void setBellLine(int line);
    double spin() const { return spin_; }
    const KRMotion &spinMotion() const { return spinMotion_; }
    void setSpin(double spin, const KRMotion &motion);
    const QStringList &lines() const { return lines_; }
    void setLines(const QStringList &lines);
    bool cached() const { return cached_; }
    void setCached(bool cached);
    const QSet<QString> &down() const { return down_; }
    void setDown(const QSet<QString> &down);
    int strike() const { return strike_; }
    void setStrike(int strike);
    double barFrom() const { return barFrom_; }
    void setBarFrom(double angle);
    const std::optional<QString> &lift() const { return lift_; }
    void setLift(const std::optional<QString> &cap);
    int lever() const { return lever_; }
    void setLever(int lever);
    int bell() const { return bell_; }
    void setBell(int bell);
    double paperShift() const { return paperShift_; }
    const KRMotion &paperShiftMotion() const { return paperShiftMotion_; }
    void setPaperShift(double shift, const KRMotion &motion);
    int fresh() const { return fresh_; }
    void setFresh(int fresh);
    bool shift() const { return shift_; }
    void setShift(bool held);
    const std::optional<KRHandAction> &hand() const { return hand_; }
    void setHand(const std::optional<KRHandAction> &action);

    // Plain fields no drawing reads.
    QString lastText;
    QHash<QString, int> downTokens;
    KRKeptWrap keptWrap;

    // Draws the cap pressed and lets it up `ms` later, unless it is pressed
    // again in the meantime.
    void press(const QString &cap, int ms);

signals:
    // Any observed field changed.
    void changed();

private:
    template<typename T>
    void assign(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        tell();
    }
    void tell();

    int batches_ = 0;
    bool untold_ = false;

    int col_ = 0;
    KRMotion colMotion_;
    int bellLine_ = -1;
    double spin_ = 0;
    KRMotion spinMotion_;
    QStringList lines_{QString()};
    bool cached_ = false;
    QSet<QString> down_;
    int strike_ = 0;
    double barFrom_ = -78;
    std::optional<QString> lift_;
    int lever_ = 0;
    int bell_ = 0;
    double paperShift_ = 0;
    KRMotion paperShiftMotion_;
    int fresh_ = 0;
    bool shift_ = false;
    std::optional<KRHandAction> hand_;
};

}  // namespace ink
