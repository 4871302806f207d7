// What covers what the player must reach on the screen: the 2-D display tree
// walked in drawing order (ascending relative z, members of equal z in the
// order they were added), each drawn piece with its box on the screen, and
// every enabled button (topic rows and the menus' buttons among them),
// every subtitle line and every hotspot given tested against the pieces
// drawn after it.
//
// A piece is drawn when it and all its groups are active and visible and
// its blend is above nothing; its box is a sprite's quad (its boundary), a
// text area's lines as wide as their letters, a shape's rectangle, a
// button's shown pictures; a group's clip rectangle cuts the boxes of what
// it holds. The pointer (its group "cursorgroup") is left out: it always
// lies over what it points at.
#pragma once

#include "LVector2.h"

#include <functional>
#include <string>
#include <vector>

class LIDisplayObject;
class QZHotspot;

namespace screencover {

struct Box
{
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool Empty() const { return right - left < 1.0f || bottom - top < 1.0f; }
    // The overlap, empty when they do not overlap by a pixel both ways.
    Box Overlap(const Box& aOther) const;
};

// A piece drawn, in drawing order.
struct Piece
{
    LIDisplayObject* object = nullptr;
    // The path of ids from the root ("subtitle/textGroup/subtitle").
    std::string path;
    Box box;
    // The button it belongs to (the piece itself for a button), or null.
    LIDisplayObject* button = nullptr;
};

// What must stay uncovered: an enabled button or a subtitle line (its
// place in drawing order among the pieces) or a hotspot (drawn under every
// piece of the display tree).
struct Target
{
    std::string name;
    Box box;
    // Index of the first piece drawn after it.
    size_t after = 0;
    // The button itself, so that its own pictures do not count.
    LIDisplayObject* button = nullptr;
    // For a hotspot: its hit test, sampled on a grid inside the box.
    std::function<bool(const LVector2&)> within;
};

// The pieces drawn, in drawing order, and the buttons and subtitle lines
// among them, from the display manager's root.
void Walk(std::vector<Piece>& aPieces, std::vector<Target>& aTargets);

// A hotspot as a target: its hit area's box and its hit test.
bool HotspotTarget(QZHotspot* apHotspot, Target& aTarget);

// Every covering of a target by a piece drawn after it, one line each:
// "<target> under <piece path>"; aIgnored names pieces (by the start of
// their path) that the caller knows lie there by design.
std::vector<std::string> Coverings(const std::vector<Piece>& aPieces, const std::vector<Target>& aTargets,
                                   const std::vector<std::string>& aIgnored = {});

} // namespace screencover
