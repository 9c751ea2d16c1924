/*
 * Keeps the state of a typewriter and turns its changes into `changed` notices. Setters store a
 * value only when it differs and then call `tell`, which emits at once or, while a `Batch` is
 * alive, leaves one notice for the last batch to send.
 */
#include "typewriter/kr_machine.h"

#include <algorithm>
#include <utility>

#include "platform/later.h"

namespace ink {

KRMachine::Batch::Batch(KRMachine &machine) : m_(machine) { ++m_.batches_; }

KRMachine::Batch::~Batch()
{
    // The flag is cleared before the emit, so a slot that opens a batch of its own starts with
    // nothing owed.
    if (--m_.batches_ == 0 && std::exchange(m_.untold_, false))
        emit m_.changed();
}

KRMachine::KRMachine(QObject *parent) : QObject(parent) {}

void KRMachine::tell()
{
    if (batches_ > 0)
        untold_ = true;
    else
        emit changed();
}

void KRMachine::setCol(int col, const KRMotion &motion)
{
    // Stored ahead of the column, since `assign` may emit at once and listeners then read the
    // motion. With an unchanged column the motion is still replaced, silently.
    colMotion_ = motion;
    assign(col_, col);
}

void KRMachine::setBellLine(int line) { assign(bellLine_, line); }

void KRMachine::setSpin(double spin, const KRMotion &motion)
{
    spinMotion_ = motion;
    assign(spin_, spin);
}

void KRMachine::setLines(const QStringList &lines)
{
    // A keystroke changes the last line: compared from the end, a long sheet
    // is not read through to find that out.
    if (lines.size() == lines_.size() && std::equal(lines.rbegin(), lines.rend(), lines_.rbegin()))
        return;
    lines_ = lines;
    tell();
}
void KRMachine::setCached(bool cached) { assign(cached_, cached); }
void KRMachine::setDown(const QSet<QString> &down) { assign(down_, down); }
void KRMachine::setStrike(int strike) { assign(strike_, strike); }
void KRMachine::setBarFrom(double angle) { assign(barFrom_, angle); }
void KRMachine::setLift(const std::optional<QString> &cap) { assign(lift_, cap); }
void KRMachine::setLever(int lever) { assign(lever_, lever); }
void KRMachine::setBell(int bell) { assign(bell_, bell); }

void KRMachine::setPaperShift(double shift, const KRMotion &motion)
{
    paperShiftMotion_ = motion;
    assign(paperShift_, shift);
}

void KRMachine::setFresh(int fresh) { assign(fresh_, fresh); }
void KRMachine::setShift(bool held) { assign(shift_, held); }
void KRMachine::setHand(const std::optional<KRHandAction> &action) { assign(hand_, action); }

void KRMachine::press(const QString &cap, int ms)
{
    if (!down_.contains(cap)) {
        down_.insert(cap);
        tell();
    }
    // Each press takes a new number, which makes earlier releases stale. Pressed for 100 ms at 0
    // and again at 60, a cap ignores the release at 100, which carries 1 while the count is 2, and
    // rises at 160.
    const int token = downTokens.value(cap) + 1;
    downTokens.insert(cap, token);
    // Bound to the machine: a release for a machine that is gone never runs.
    Later::after(ms, this, [this, cap, token] {
        // `remove` is false when `setDown` has already let the cap up, so no needless notice goes
        // out.
        if (downTokens.value(cap) == token && down_.remove(cap))
            tell();
    });
}

}  // namespace ink
