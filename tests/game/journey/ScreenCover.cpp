/*
 * Flattens the display tree into a list of drawn pieces, then reports which buttons, subtitle
 * lines and hotspots have something over them. Walk goes depth first in member order, and each
 * target it makes stores the length of the piece list at that moment. Coverings takes list order
 * as stacking order, so it tests a target only against pieces from that index on. Pieces and
 * targets must therefore come from the same walk. HotspotTarget fills a target outside the walk
 * and leaves that index to its caller.
 */
#include "ScreenCover.h"

#include "TestText.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LIDisplayObject.h"
#include "Gdi/LIFont.h"
#include "Gdi/LSRectangle.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "LPolygon.h"
#include "LRectangle.h"
#include "menu/QZMenuButton.h"
#include "scene/QZHotspot.h"
#include "ui/QZSubtitle.h"

#include <algorithm>
#include <cstdio>

namespace screencover {

namespace {

// Below this blend a piece shows nothing a player can see.
constexpr float kUnseen = 0.02f;
// The grid on which a hotspot's hit area is sampled.
constexpr float kGrid = 4.0f;

Box BoxOf(const LPolygon& aPolygon)
{
    // The bounds start inside out so that the first point replaces all four. A polygon without
    // points returns them unchanged, which is why Visit checks the point count first.
    Box box{1.0e9f, 1.0e9f, -1.0e9f, -1.0e9f};
    for (int i = 0; i < aPolygon.GetNumPoints(); ++i) {
        const LVector2 point = aPolygon.GetPoint(i);
        box.left = std::min(box.left, point.x);
        box.top = std::min(box.top, point.y);
        box.right = std::max(box.right, point.x);
        box.bottom = std::max(box.bottom, point.y);
    }
    return box;
}

// An empty box is skipped rather than merged, so its coordinates can't stretch the result. This
// lets VisitButton start from a default Box.
Box Union(const Box& a, const Box& b)
{
    if (a.Empty())
        return b;
    if (b.Empty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// A null clip means unclipped. A box wholly outside the clip comes back empty, and Add then drops
// it.
Box Clipped(const Box& aBox, const LRectangle* apClip)
{
    if (apClip == nullptr)
        return aBox;
    return aBox.Overlap({apClip->x, apClip->y, apClip->x + apClip->width, apClip->y + apClip->height});
}

// Tests the object's own blend only, not one multiplied down from its parents. A blend of exactly
// kUnseen counts as not drawn.
bool Drawn(LIDisplayObject* apObject)
{
    return apObject->IsActive() && apObject->IsVisible() && apObject->GetBlend() > kUnseen;
}

// Holds references to the caller's two lists and appends to them, so both must outlive it. The
// order of appending carries meaning: a piece added later counts as lying on top.
class Walker
{
public:
    Walker(std::vector<Piece>& aPieces, std::vector<Target>& aTargets) : fPieces(aPieces), fTargets(aTargets) {}

    void Visit(LIDisplayObject* apObject, const std::string& aPath, const LRectangle* apClip,
               LIDisplayObject* apButton, bool aSubtitle)
    {
        // Returning here prunes the whole subtree, so members of a hidden group are never looked
        // at, whatever their own state.
        if (apObject == nullptr || !Drawn(apObject))
            return;
        // A subtitle fading out is a line over: neither read nor in the way.
        if (auto* subtitle = dynamic_cast<QZSubtitle*>(apObject); subtitle != nullptr && !subtitle->IsShowing())
            return;
        const std::string path = aPath.empty() ? Narrow(apObject->GetId()) : aPath + "/" + Narrow(apObject->GetId());
        // The comparison is with the full path, so a group of this name is skipped at the top
        // level, while "panel/cursorgroup" would still be walked.
        if (path == "cursorgroup")
            return;
        // A group's clip rectangle takes the place of its parent's while its
        // members draw.
        LRectangle own;
        // The pointer may refer to the local own, which is valid just while this call runs. That
        // covers the recursion below, but the pointer must not be stored.
        const LRectangle* clip = apObject->GetClipRect(own) ? &own : apClip;
        aSubtitle = aSubtitle || dynamic_cast<QZSubtitle*>(apObject) != nullptr;
        // Buttons are display groups too, so they must be caught before the group walk at the end,
        // or they would yield pieces but no target. A button inside another button does fall
        // through to that walk, and its pieces are credited to the outer one.
        if (auto* button = dynamic_cast<LButton*>(apObject); button != nullptr && apButton == nullptr) {
            VisitButton(button, button, path, clip, button->IsEnabled() && button->IsButtonEnabled());
            return;
        }
        // The menus' buttons take clicks while enabled.
        if (auto* button = dynamic_cast<QZMenuButton*>(apObject); button != nullptr && apButton == nullptr) {
            VisitButton(button, button, path, clip, button->IsEnabled());
            return;
        }
        if (auto* text = dynamic_cast<LTextArea*>(apObject)) {
            VisitText(text, path, clip, apButton, aSubtitle);
            return;
        }
        if (auto* rectangle = dynamic_cast<LSRectangle*>(apObject); rectangle != nullptr &&
                                                                   rectangle->GetRectangle() != nullptr) {
            const LRectangle* shape = rectangle->GetRectangle();
            const LVector2 at = rectangle->GetGlobalPosition();
            Add(apObject, path, Clipped({at.x + shape->x, at.y + shape->y, at.x + shape->x + shape->width,
                                         at.y + shape->y + shape->height},
                                        clip),
                apButton);
            return;
        }
        if (auto* sprite = dynamic_cast<LSprite*>(apObject)) {
            // A sprite with a tile group is represented by that group's members, and its own
            // boundary is not added.
            if (sprite->GetTileGroup() != nullptr) {
                Visit(sprite->GetTileGroup(), path, clip, apButton, aSubtitle);
                return;
            }
            LPolygon boundary;
            if (sprite->GetBoundaryPolygon(boundary) && boundary.GetNumPoints() > 0)
                Add(apObject, path, Clipped(BoxOf(boundary), clip), apButton);
            return;
        }
        // An object that is neither a group nor one of the kinds above adds no piece.
        auto* group = dynamic_cast<LDisplayGroup*>(apObject);
        for (int i = 0; group != nullptr && i < group->GetMemberCount(); ++i)
            Visit(group->GetMemberAt(i), path, clip, apButton, aSubtitle);
    }

private:
    void Add(LIDisplayObject* apObject, const std::string& aPath, const Box& aBox, LIDisplayObject* apButton)
    {
        if (!aBox.Empty())
            fPieces.push_back({apObject, aPath, aBox, apButton});
    }

    // A button draws its shown pictures; taking clicks, it is a target over
    // the union of them.
    void VisitButton(LIDisplayObject* apButton, LDisplayGroup* apGroup, const std::string& aPath,
                     const LRectangle* apClip, bool aTakesClicks)
    {
        // Everything appended from this index on belongs to the button, which lets the union below
        // be taken without a separate list.
        const size_t first = fPieces.size();
        for (int i = 0; i < apGroup->GetMemberCount(); ++i)
            Visit(apGroup->GetMemberAt(i), aPath, apClip, apButton, false);
        Box box;
        for (size_t i = first; i < fPieces.size(); ++i)
            box = Union(box, fPieces[i].box);
        if (box.Empty() || !aTakesClicks)
            return;
        Target target;
        target.name = "button " + aPath;
        target.box = box;
        // Taken after the members were visited, so the button's own pictures lie before the index
        // and can't count as covering it.
        target.after = fPieces.size();
        target.button = apButton;
        fTargets.push_back(target);
    }

    // Each line as wide as its letters and as high as the font's glyphs;
    // a subtitle's lines are targets.
    void VisitText(LTextArea* apText, const std::string& aPath, const LRectangle* apClip,
                   LIDisplayObject* apButton, bool aSubtitle)
    {
        LIFont* font = apText->GetFont();
        if (font == nullptr)
            return;
        const LVector2 at = apText->GetGlobalPosition();
        const LVectorString& lines = apText->GetLines();
        const float height = font->GetSize() * font->GetScale().y;
        for (int i = 0; i < lines.GetCount(); ++i) {
            const LString line = lines[i];
            const float top = at.y + i * apText->GetLineHeight();
            const Box box = Clipped({at.x, top, at.x + font->GetStringWidth(line), top + height}, apClip);
            const size_t index = fPieces.size();
            Add(apText, aPath, box, apButton);
            // Add drops an empty box, so a grown list shows that the line is visible. A line
            // clipped away entirely gets no target.
            if (aSubtitle && fPieces.size() > index) {
                Target target;
                target.name = "subtitle \"" + Narrow(line) + "\"";
                target.box = box;
                target.after = fPieces.size();
                fTargets.push_back(target);
            }
        }
    }

    std::vector<Piece>& fPieces;
    std::vector<Target>& fTargets;
};

} // namespace

// Boxes that don't meet give an inside-out result, for example left 20 and right 10, which is
// replaced by a default Box so callers never see such coordinates.
Box Box::Overlap(const Box& aOther) const
{
    Box box{std::max(left, aOther.left), std::max(top, aOther.top), std::min(right, aOther.right),
            std::min(bottom, aOther.bottom)};
    return box.Empty() ? Box() : box;
}

void Walk(std::vector<Piece>& aPieces, std::vector<Target>& aTargets)
{
    // Cleared before the display is looked up, so a missing display or root leaves both lists
    // empty rather than holding an earlier walk.
    aPieces.clear();
    aTargets.clear();
    LDisplayManager* display = LDisplayManager::Get();
    LDisplayGroup* root = display != nullptr ? display->GetRoot() : nullptr;
    if (root == nullptr)
        return;
    Walker walker(aPieces, aTargets);
    // Starts at the root's members, so the root's id is not part of any path and its own
    // visibility and clip are not consulted.
    for (int i = 0; i < root->GetMemberCount(); ++i)
        walker.Visit(root->GetMemberAt(i), std::string(), nullptr, nullptr, false);
}

// Returns false and leaves aTarget untouched when the hotspot is null, disabled, without a
// boundary, or hit at no sample. On success it sets the name, box and within, but not after or
// button.
bool HotspotTarget(QZHotspot* apHotspot, Target& aTarget)
{
    if (apHotspot == nullptr || !apHotspot->IsEnabled() || apHotspot->GetBoundary() == nullptr)
        return false;
    // The hit area's box, found on the grid.
    Box box{1.0e9f, 1.0e9f, -1.0e9f, -1.0e9f};
    // Samples sit at cell centres, 2, 6, 10 and so on, giving 200 by 150 calls to CheckWithin.
    // Parts of a hotspot beyond 800 by 600 are not seen.
    for (float y = kGrid / 2; y < 600.0f; y += kGrid)
        for (float x = kGrid / 2; x < 800.0f; x += kGrid)
            if (apHotspot->CheckWithin(LVector2(x, y))) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + kGrid);
                box.bottom = std::max(box.bottom, y + kGrid);
            }
    if (box.Empty())
        return false;
    aTarget.name = "hotspot " + Narrow(apHotspot->GetId());
    aTarget.box = box;
    // The lambda keeps the raw pointer, so the hotspot must outlive the target.
    aTarget.within = [apHotspot](const LVector2& aPoint) { return apHotspot->CheckWithin(aPoint); };
    return true;
}

std::vector<std::string> Coverings(const std::vector<Piece>& aPieces, const std::vector<Target>& aTargets,
                                   const std::vector<std::string>& aIgnored)
{
    std::vector<std::string> found;
    for (const Target& target : aTargets) {
        for (size_t i = target.after; i < aPieces.size(); ++i) {
            const Piece& piece = aPieces[i];
            if (target.button != nullptr && piece.button == target.button)
                continue;
            // Ignored entries are plain prefixes of the path, not whole path steps: "menu" also
            // ignores "menubar/item", and an empty entry ignores every piece.
            if (std::any_of(aIgnored.begin(), aIgnored.end(),
                            [&](const std::string& aStart) { return piece.path.rfind(aStart, 0) == 0; }))
                continue;
            const Box overlap = target.box.Overlap(piece.box);
            if (overlap.Empty())
                continue;
            // A hotspot is covered where its hit area lies under the piece.
            if (target.within) {
                bool under = false;
                // The box of an irregular hotspot includes points outside its hit area, so the
                // overlap alone proves nothing. Sampling stops at the first hit. An overlap 2
                // units or less wide or high contains no sample and is not reported.
                for (float y = overlap.top + kGrid / 2; y < overlap.bottom && !under; y += kGrid)
                    for (float x = overlap.left + kGrid / 2; x < overlap.right && !under; x += kGrid)
                        under = target.within(LVector2(x, y));
                if (!under)
                    continue;
            }
            char where[96];
            // Gives the overlap as position and size in rounded units: left 10, top 20, right 60,
            // bottom 50 prints as (10,20 50x30).
            std::snprintf(where, sizeof where, " (%.0f,%.0f %.0fx%.0f)", overlap.left, overlap.top,
                          overlap.right - overlap.left, overlap.bottom - overlap.top);
            found.push_back(target.name + " under " + piece.path + where);
        }
    }
    return found;
}

} // namespace screencover
