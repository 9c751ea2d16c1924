#pragma once

namespace ink {

// A stereo-linked peak compressor: above the threshold the level bends
// smoothly toward threshold + head room, so loud overlaps are tamed rather
// than clipped. Audio thread only.
class Compressor
{
public:
    Compressor(double sampleRate, double thresholdDb, double headRoomDb, double attackSeconds, double releaseSeconds);

    void process(float &left, float &right);

private:
    double threshold_;
    double headRoom_;
    double attack_;
    double release_;
    double envelope_ = 0;
};

}  // namespace ink
