// Waypoint lists: the bytes are parsed as property-list text and read as a
// waypoint graph, whose path table is then built and asked for paths (between
// all pairs of a small graph, along a chain of lookups in a large one). An
// input that starts with byte 0xFF is a compact graph instead, one waypoint
// per byte (position and links from the byte), so that short inputs reach
// tables of thousands of waypoints. Every path found must start and end at
// the asked waypoints and follow links.
#include "FuzzSupport.h"

#include "Render/LPathFindingWeb.h"
#include "container/LPropertyList.h"
#include "container/LString.h"

#include <string>

namespace {

// Larger graphs are only read: a table takes 8 bytes a pair.
constexpr int kMaxTable = 2048;

std::string CompactText(const std::uint8_t* apData, std::size_t aSize)
{
    const int count = static_cast<int>(aSize) - 1;
    std::string text;
    for (int k = 0; k < count; ++k) {
        const unsigned byte = apData[k + 1];
        text += "w" + std::to_string(k) + "\n\tcoords=" + std::to_string((k * 37 + byte) % 101) + "|" +
                std::to_string((k * 11 + byte * 3) % 97) + "\n\tlinks=";
        // Up to three links, near and far, one way or both, to self at times.
        const int links = static_cast<int>(byte & 3u);
        for (int l = 0; l < links; ++l) {
            const int step = l == 0 ? 1 : static_cast<int>((byte >> (2 + 2 * l)) * 13u + static_cast<unsigned>(l));
            text += (l ? "|w" : "w") + std::to_string((k + step) % count);
        }
        text += "\n";
    }
    return text;
}

bool Linked(LPathFindingWeb& aWeb, int aFrom, int aTo)
{
    const LWayPoint* point = aWeb.GetWayPoint(aFrom);
    for (int l = 0; l < point->fLinkCount; ++l)
        if (point->fpLinks[l] == aTo)
            return true;
    return false;
}

void Check(LPathFindingWeb& aWeb, int aFrom, int aTo)
{
    const LShortestPath path = aWeb.GetShortestPath(aFrom, aTo);
    const int length = path.fPath.GetCount();
    if (aFrom < 0 || aFrom >= aWeb.GetWayPointCount() || path.fCost == -1.0f) {
        if (length != 0)
            __builtin_trap();
        return;
    }
    if (length == 0 || path.fPath[0] != aFrom || path.fPath[length - 1] != aTo)
        __builtin_trap();
    for (int i = 1; i < length; ++i)
        if (!Linked(aWeb, path.fPath[i - 1], path.fPath[i]))
            __builtin_trap();
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    const bool compact = aSize > 1 && apData[0] == 0xFF;
    const std::string text = compact ? CompactText(apData, aSize) : fuzz::Text(apData, aSize);
    LPropertyList list;
    list.Parse(LString(text.c_str()));
    LPathFindingWeb web;
    web.Create(&list);
    web.GetClosestWayPoint(LVector2(0.0f, 0.0f));
    const int count = web.GetWayPointCount();
    if (count > kMaxTable)
        return;
    if (count <= 64) {
        for (int from = -1; from <= count; ++from)
            for (int to = 0; to < count; ++to)
                Check(web, from, to);
    } else {
        for (int k = 0; k < count; ++k)
            Check(web, k, (k * 7 + 3) % count);
    }
    if (count > 0) {
        web.GetWayPoint(0)->fEnabled = false;
        web.ClearTable();
        Check(web, count - 1, 0);
        Check(web, count - 1, count / 2);
    }
}

} // namespace

VEXA_FUZZ_TARGET(Step)
