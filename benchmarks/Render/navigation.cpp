// Walking: milliseconds per shortest-path table build for 200 linked
// waypoints (a 20 x 10 grid, each linked to its four neighbours), against a
// plain build of the same sweeps that searches the visited list and the new
// frontier linearly; then microseconds per navigation frame and per
// steering frame on a floor of 10 walkable areas and 10 obstacles.
#include "BenchSupport.h"
#include "Render/LNavigationRKV.h"
#include "Render/LPathFindingWeb.h"
#include "Render/LSteeringRKV.h"
#include "Render/LDrawElement.h"
#include "container/LPropertyList.h"
#include "stdlib/LMemoryStream.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LTimerWinCreator.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 20;
constexpr int kRows = 10;

// Times aRepeats calls together and divides by their number, so that short work is not lost in the
// clock's own cost, then keeps the fastest round. In the smoke pass both counts drop to 1.
template <typename F>
double BestOfFive(int aRepeats, F aWork)
{
    double best = 1e30;
    for (int round = 0; round < bench::Count(5); ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int r = 0; r < bench::Count(aRepeats); ++r)
            aWork();
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / bench::Count(aRepeats));
    }
    return best;
}

// Serves both the waypoint headings and the link lists, which have to spell a name alike.
std::string Name(int aIndex)
{
    return "w" + std::to_string(aIndex);
}

// Numbers the waypoints row by row, 10 units apart. Waypoint 21 (row 1, column 1) gets
// coords=10|10 and links=w20|w22|w1|w41.
std::string GridText()
{
    std::string text;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const int i = r * kColumns + c;
            text += Name(i) + "\n\tcoords=" + std::to_string(c * 10) + "|" + std::to_string(r * 10) + "\n\tlinks=";
            std::vector<int> links;
            // The four tests keep links inside the grid. Without the column tests the end of one
            // row would be linked to the start of the next, such as w19 to w20.
            if (c > 0) links.push_back(i - 1);
            if (c + 1 < kColumns) links.push_back(i + 1);
            if (r > 0) links.push_back(i - kColumns);
            if (r + 1 < kRows) links.push_back(i + kColumns);
            for (size_t l = 0; l < links.size(); ++l)
                text += (l ? "|" : "") + Name(links[l]);
            text += "\n";
        }
    }
    return text;
}

struct PlainPath
{
    // -1 marks a target that has not been reached yet.
    float cost = -1.0f;
    // The waypoints from the source to the target, both included.
    std::vector<int> path;
};

// The same sweeps with linear membership searches and a fresh table.
float PlainBuild(LPathFindingWeb& aWeb)
{
    const int count = aWeb.GetWayPointCount();
    // One entry for each pair, 200 x 200 = 40,000, allocated anew on every call, so the allocation
    // is part of the measured time.
    std::vector<std::vector<PlainPath>> table(count, std::vector<PlainPath>(count));
    for (int s = 0; s < count; ++s) {
        const LWayPoint* source = aWeb.GetWayPoint(s);
        std::vector<PlainPath>& row = table[s];
        // The source costs nothing to reach, so no way back to it can look cheaper.
        row[s].cost = 0.0f;
        row[s].path = {s};
        std::vector<int> visited{s}, frontier;
        // The direct links fill the first frontier, with their own cost and a path of two
        // waypoints.
        for (int l = 0; l < source->fLinkCount; ++l) {
            const int t = source->fpLinks[l];
            frontier.push_back(t);
            row[t].cost = source->fpLinkCosts[l];
            row[t].path = row[s].path;
            row[t].path.push_back(t);
        }
        while (!frontier.empty()) {
            std::vector<int> sweep;
            // Swapping leaves the frontier empty, so it can collect the next sweep while this one
            // is walked.
            sweep.swap(frontier);
            for (int u : sweep) {
                // A waypoint can come up in two sweeps: a neighbour earlier in the same sweep may
                // queue it again before it has been marked. The search keeps it from being listed
                // twice.
                if (std::find(visited.begin(), visited.end(), u) == visited.end())
                    visited.push_back(u);
                const LWayPoint* from = aWeb.GetWayPoint(u);
                for (int l = 0; l < from->fLinkCount; ++l) {
                    const int t = from->fpLinks[l];
                    const float c = row[u].cost + from->fpLinkCosts[l];
                    // The test for -1 has to stand beside the comparison, because -1 is smaller
                    // than any real cost and would never be replaced. On equal costs the path
                    // found first stays.
                    if (row[t].cost == -1.0f || row[t].cost > c) {
                        row[t].cost = c;
                        row[t].path = row[u].path;
                        row[t].path.push_back(t);
                    }
                    // Only waypoints that are neither visited nor queued join the next sweep. As a
                    // sweep marks everything it holds, the frontier runs empty in the end, even
                    // though links lead both ways.
                    if (std::find(visited.begin(), visited.end(), t) == visited.end() &&
                        std::find(frontier.begin(), frontier.end(), t) == frontier.end())
                        frontier.push_back(t);
                }
            }
        }
    }
    // Returned so that main can print it beside the engine's cost for the same two corners.
    return table[0][count - 1].cost;
}

// Lists the corners in order around the rectangle: 0, 0, 4, 2 gives the points (0,0), (4,0), (4,2)
// and (0,2), each number with six decimals.
std::string Coords(float aX0, float aY0, float aX1, float aY1)
{
    auto n = [](float v) { return std::to_string(v); };
    return n(aX0) + "|" + n(aY0) + "|" + n(aX1) + "|" + n(aY0) + "|" + n(aX1) + "|" + n(aY1) + "|" + n(aX0) + "|" +
           n(aY1);
}

} // namespace

int main()
{
    // The engine's log goes to a scratch folder, not the folder started from.
    bench::ScratchFolder scratch;
    LRegistry::Get()->AddCreator(LNEW LTimerWinCreator());
    LPropertyList grid;
    grid.Parse(LString(GridText().c_str()));
    LPathFindingWeb* web = new LPathFindingWeb();
    web->Create(&grid);
    float ourCost = 0.0f, plainCost = 0.0f;
    // Clearing the table makes the lookup build it again. Without that, only the first call would
    // measure a build and the rest a plain read.
    const double oursUs = BestOfFive(3, [&] {
        web->ClearTable();
        ourCost = web->GetShortestPath(0, web->GetWayPointCount() - 1).fCost;
    });
    const double plainUs = BestOfFive(3, [&] { plainCost = PlainBuild(*web); });
    std::printf("table build, %d linked waypoints: %.3f ms (baseline %.3f ms, ratio %.2f); corner to corner %g / %g\n",
                web->GetWayPointCount(), oursUs / 1000.0, plainUs / 1000.0, plainUs / oursUs, ourCost, plainCost);

    // Ten walkable strips of one camera side by side and a square obstacle in each.
    std::string bounds = "positive\n";
    // The strips are 21 units wide but start 20 apart, so neighbours overlap by one unit: strip 0
    // covers x from -1 to 20 and strip 1 from 19 to 40.
    for (int i = 0; i < 10; ++i)
        bounds += "\tPS" + std::to_string(i) + "(WG_Floor)(cam)\n\t\tcoords=" +
                  Coords(i * 20.0f - 1.0f, -1.0f, i * 20.0f + 20.0f, 91.0f) + "\n\t\tground=WG_Floor\n\t\tcamera=cam\n";
    bounds += "negative\n";
    // Each obstacle is 4 units square and lies within its strip: the first covers x 3 to 7 and y
    // 33 to 37.
    for (int i = 0; i < 10; ++i)
        bounds += "\tOB" + std::to_string(i) + "(ground)\n\t\tcoords=" +
                  Coords(i * 20.0f + 3.0f, 33.0f, i * 20.0f + 7.0f, 37.0f) + "\n\t\tground=ground\n";
    LPropertyList boundsList;
    boundsList.Parse(LString(bounds.c_str()));
    LNavigationRKV navigation;
    navigation.Create(&boundsList);
    navigation.SetPathFinding(web);
    // A scene root of one mesh-less frame named after the areas' ground:
    // has-root flag, name hash, name (length, UTF-16 units, 0), no mesh,
    // bind and local matrices, no child, no sibling.
    std::vector<char> bytes;
    auto raw = [&bytes](const void* apData, size_t aSize) {
        bytes.insert(bytes.end(), static_cast<const char*>(apData), static_cast<const char*>(apData) + aSize);
    };
    auto flag = [&bytes](bool aValue) { bytes.push_back(aValue ? 1 : 0); };
    const std::string ground = "WG_Floor";
    // The frame's hash is made by rotating left 7 bits and adding each character; the record
    // carries it in front of the name.
    uint32_t hash = 0;
    for (char c : ground)
        hash = ((hash << 7) | (hash >> 25)) + static_cast<unsigned char>(c);
    flag(true);
    raw(&hash, 4);
    // The number of characters without the closing zero, which follows the name as a unit of its
    // own.
    const uint32_t length = static_cast<uint32_t>(ground.size());
    raw(&length, 4);
    for (char c : ground) {
        const char16_t unit = static_cast<char16_t>(c);
        raw(&unit, 2);
    }
    const char16_t zero = 0;
    raw(&zero, 2);
    flag(false);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    raw(identity, sizeof(identity));
    raw(identity, sizeof(identity));
    flag(false);
    flag(false);
    LMemoryStream stream(4, -1);
    stream.CreateFromBuffer(static_cast<int>(bytes.size()), bytes.data());
    LDrawElement room;
    // The camera name is the one written into the areas above. If any step fails the program
    // stops, since the frames would then measure nothing useful.
    if (!room.Read(stream) || !navigation.SetSceneRoot(&room) ||
        !navigation.SetCamera(LString(u"cam"))) {
        std::printf("could not set up the navigation frames\n");
        return 1;
    }
    // The start lies in the first strip and the target in the last (x 179 to 200), so the way
    // leads across all ten areas.
    navigation.SetPosition(LVector3(2.0f, 2.0f, 0.0f));
    navigation.SetTarget(LVector3(185.0f, 85.0f, 0.0f));
    navigation.SetActive(true);
    const double frameUs = BestOfFive(200, [&] { navigation.OnFrame(); });
    navigation.SetActive(false);
    std::printf("navigation frame, 10 walkable areas and 10 obstacles, 200 waypoints: %.2f us a frame\n", frameUs);

    LSteeringRKV steering;
    steering.SetDefaultGaits();
    steering.SetNavigation(&navigation);
    // Target and next point are moved far beyond the floor, so the walk cannot arrive while it is
    // being timed.
    navigation.SetTarget(LVector3(1e6f, 1e6f, 0.0f));
    navigation.SetPosition(LVector3(2.0f, 2.0f, 0.0f));
    // GetNextPoint gives a reference, so this sets the navigation's own point. It has the same y
    // as the position, which makes the walk run straight along x.
    navigation.GetNextPoint() = LVector3(1e6f, 2.0f, 0.0f);
    steering.SetDirection(LVector2(1.0f, 0.0f));
    steering.SetWalking(true, 1);
    // One frame runs before the timing, so that work done only on the first call stays out of the
    // figures.
    steering.OnFrame();
    // The steering's clock ticks in milliseconds: wait out a tick before each
    // frame so that every timed frame turns, steps and pushes.
    double steerUs = 1e30;
    const int steerFrames = bench::Count(100);
    for (int round = 0; round < bench::Count(5); ++round) {
        double spent = 0.0;
        for (int f = 0; f < steerFrames; ++f) {
            // 1.1 ms is a little more than one tick of the clock, so at least one tick passes in
            // the wait. With two frames inside the same tick, the second would have no time to
            // advance by.
            const auto tick = std::chrono::steady_clock::now() + std::chrono::microseconds(1100);
            while (std::chrono::steady_clock::now() < tick) {
            }
            // Started after the wait, so that only the steering frame itself is counted.
            const auto start = std::chrono::steady_clock::now();
            steering.OnFrame();
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            spent += took.count();
        }
        // Each round gives an average over its frames, and the lowest average is kept.
        steerUs = std::min(steerUs, spent / steerFrames);
    }
    // The distance from the starting x of 2; printing it shows whether the walk really advanced.
    const float moved = navigation.GetPosition().x - 2.0f;
    std::printf("steering frame, advancing and pushed off the same floor's edges: %.2f us a frame (walked %.2f)\n",
                steerUs, moved);
    steering.SetWalking(false, 0);
    delete web;
    return 0;
}
