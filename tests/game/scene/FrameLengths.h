// Frame lengths of the manual clock as players' machines give them. The game
// draws on the processor, so frames of 60 ms and more are common, and a busy
// machine adds a single long one now and then. A pattern plays its lead once
// and then its cycle over and over.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace framelengths {

struct Pattern
{
    std::string name;
    std::vector<int> lead;
    std::vector<int> cycle;

    // The length in milliseconds of frame aFrame (from 0).
    int At(std::size_t aFrame) const
    {
        return aFrame < lead.size() ? lead[aFrame] : cycle[(aFrame - lead.size()) % cycle.size()];
    }
};

// Steady frames from 5 to 150 ms, short frames with a long one among them,
// and frames that change their length all the time.
inline std::vector<Pattern> Varied()
{
    return {
        {"steady 5 ms", {}, {5}},
        {"steady 16 ms", {}, {16}},
        {"steady 33 ms", {}, {33}},
        {"steady 61 ms", {}, {61}},
        {"steady 90 ms", {}, {90}},
        {"steady 150 ms", {}, {150}},
        {"16 ms with a 100 ms one in seven", {}, {16, 16, 16, 16, 16, 16, 100}},
        {"5 and 150 ms in turn", {}, {5, 150}},
        {"mixed 5 to 150 ms", {}, {16, 61, 33, 150, 5, 90, 40, 75}},
    };
}

// 16 ms frames with a single hitch of 150 ms after aShortFrames of them.
inline Pattern Hitch(int aShortFrames)
{
    Pattern pattern{"one 150 ms hitch after " + std::to_string(aShortFrames) + " frames of 16 ms",
                    std::vector<int>(static_cast<std::size_t>(aShortFrames), 16), {16}};
    pattern.lead.push_back(150);
    return pattern;
}

// Varied, then hitches after 0, aStep, 2 x aStep ... short frames, up to
// aLast: over a clip or a walk they fall at every stage of it.
inline std::vector<Pattern> VariedAndHitches(int aLast, int aStep)
{
    std::vector<Pattern> patterns = Varied();
    for (int frames = 0; frames <= aLast; frames += aStep)
        patterns.push_back(Hitch(frames));
    return patterns;
}

} // namespace framelengths
