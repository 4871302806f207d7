// The floor safe's cubes as a player learns them from the screen: how a
// cube's faces turn when it rolls, which cubes roll together at each skill,
// and the shortest presses from the cubes' start to the safe's combination.
// Shared by the puzzle's tests and the sample's journey.
#pragma once

#include "puzzles/floorsafe/QZFloorSafePuzzle.h"

#include <array>
#include <map>
#include <queue>
#include <vector>

namespace floorsafe {

// A cube's faces: top, north, east, south, west, bottom.
using Faces = std::array<int, 6>;
constexpr Faces kStart = {1, 2, 5, 4, 6, 3};
const char* const kDirections[4] = {"up", "down", "left", "right"};

// The rolls and the coupling, as a player learns them from the screen.
inline Faces Rolled(const Faces& f, int aDirection)
{
    const int t = f[0], n = f[1], e = f[2], s = f[3], w = f[4], b = f[5];
    switch (aDirection) {
    case 0: return {n, b, e, t, w, s};
    case 1: return {s, t, e, b, w, n};
    case 2: return {w, n, t, s, b, e};
    default: return {e, n, b, s, t, w};
    }
}
inline std::vector<int> Coupled(int aCube, int aSkill)
{
    switch (aCube) {
    case 1: return {1, 2};
    case 2: return aSkill != 0 ? std::vector<int>{1, 2, 5} : std::vector<int>{2, 5};
    case 3: return aSkill != 0 ? std::vector<int>{1, 3, 4} : std::vector<int>{1, 3};
    case 4: return aSkill == 2 ? std::vector<int>{3, 4, 5} : std::vector<int>{4, 5};
    default: return {5};
    }
}

struct Move {
    int cube;
    int direction;
};

// The shortest presses from the start to the combination (breadth first
// over the five cubes' orientations), or none when it is out of reach
// within aDepth presses.
inline bool FindPresses(int aSkill, int aDepth, std::vector<Move>& aPath)
{
    using State = std::array<Faces, 5>;
    std::map<State, std::pair<State, Move>> from;
    std::map<State, int> depth;
    State start;
    start.fill(kStart);
    std::queue<State> open;
    open.push(start);
    depth[start] = 0;
    while (!open.empty()) {
        const State state = open.front();
        open.pop();
        bool solved = true;
        for (int i = 0; i < 5; ++i)
            solved = solved && state[i][0] == QZFloorSafePuzzle::kCombination[i];
        if (solved) {
            aPath.clear();
            for (State at = state; at != start; at = from[at].first)
                aPath.insert(aPath.begin(), from[at].second);
            return true;
        }
        if (depth[state] == aDepth)
            continue;
        for (int cube = 1; cube <= 5; ++cube)
            for (int direction = 0; direction < 4; ++direction) {
                State next = state;
                for (int rolled : Coupled(cube, aSkill))
                    next[rolled - 1] = Rolled(next[rolled - 1], direction);
                if (depth.count(next) != 0)
                    continue;
                depth[next] = depth[state] + 1;
                from[next] = {state, {cube, direction}};
                open.push(next);
            }
    }
    return false;
}

} // namespace floorsafe
