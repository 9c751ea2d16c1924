#pragma once

namespace ink {

class SynthBuffer;
struct SoundProfile;

// One recipe a sound: each adds its parts, in a fixed order, into a buffer the
// player made with the right length and seed.
namespace TypeRecipes {

void hum(SynthBuffer &b);
void beep(SynthBuffer &b);
void bell(SynthBuffer &b, double at, double vol);
void carriageReturn(SynthBuffer &b, const SoundProfile &p, bool withBell, double vol, double frac);
void space(SynthBuffer &b, const SoundProfile &p);
void backspace(SynthBuffer &b, const SoundProfile &p);
void shift(SynthBuffer &b, const SoundProfile &p);
// `seed` is the key slot over 17, 0 to 16/17.
void strike(SynthBuffer &b, const SoundProfile &p, double seed);

}  // namespace TypeRecipes

}  // namespace ink
