#pragma once

#include <array>
#include <vector>

namespace ink {

// A small-room stereo reverb (four damped combs and two all-passes a side)
// mixed in at a fixed wet share. Audio thread only; allocates only when made.
class RoomReverb
{
public:
    RoomReverb(double sampleRate, double wetShare);

    // Adds the room to one stereo frame in place.
    void process(float &left, float &right);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float damped = 0;
        float run(float in, float feedback, float damp);
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t at = 0;
        float run(float in);
    };
    struct Side {
        std::array<Comb, 4> combs;
        std::array<AllPass, 2> allPasses;
        float run(float in, float feedback, float damp);
    };

    Side left_;
    Side right_;
    float wet_;
};

}  // namespace ink
