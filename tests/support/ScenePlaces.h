// Where things are in the current scene, read from what the scene made of
// its data, so that the tests click the sample scenes' hotspots wherever the
// sample data places them. Header only: it is compiled with the game's
// tests, which link the game layer.
#pragma once

#include "SampleThings.h"
#include "TestText.h"

#include "LImage.h"
#include "LMeshOctree.h"
#include "LPolygon.h"
#include "LVector2.h"
#include "Render/LPathFindingWeb.h"
#include "Render/LPickRay.h"
#include "Render/LWayPoint.h"
#include "container/LPropertyList.h"
#include "container/LVector.h"
#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "QZScreenManager.h"
#include "multicursor/QZMultiCursor.h"
#include "pda/QZPDAMinimized.h"
#include "scene/QZHotspot.h"
#include "scene/QZNavigation.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZScreenFader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace sceneplaces {

// The current scene shown and taking input: no change of screen under way,
// the picture clear, no action cursor open and no movie playing.
inline bool Settled()
{
    QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
    QZMultiCursor* cursor = QZMultiCursor::GetExisting();
    return scene != nullptr && scene->IsEntered() && scene->IsInputEnabled() && !QZScreenManager::Get()->IsBusy() &&
           QZScreenFader::Get()->IsClear() && (cursor == nullptr || !cursor->IsLocalVisible()) &&
           QZCutScenePlayer::Get()->GetMovie() == nullptr;
}


// The current scene's hotspot of that id at its viewpoint, or null.
inline QZHotspot* Hotspot(const char* apId)
{
    QZScene* scene = QZSceneManager::Get() != nullptr ? QZSceneManager::Get()->GetCurrentScene() : nullptr;
    LVector* hotspots = scene != nullptr ? scene->GetHotspots() : nullptr;
    for (int i = 0; hotspots != nullptr && i < hotspots->GetCount(); ++i) {
        auto* hotspot = static_cast<QZHotspot*>((*hotspots)[i]);
        if (Narrow(hotspot->GetId()) == apId)
            return hotspot;
    }
    return nullptr;
}

// The middle of the hotspot's hit area on the screen (the mean of its
// outline's corners, inside the convex outlines the sample uses); (-1, -1)
// when the viewpoint has no such hotspot.
inline LVector2 Middle(const char* apId)
{
    QZHotspot* hotspot = Hotspot(apId);
    const auto* outline = hotspot != nullptr ? dynamic_cast<const LPolygon*>(hotspot->GetBoundary()) : nullptr;
    if (outline == nullptr || outline->GetNumPoints() == 0)
        return LVector2(-1.0f, -1.0f);
    LVector2 sum;
    for (int i = 0; i < outline->GetNumPoints(); ++i)
        sum = sum + outline->GetPoint(i);
    LVector2 middle(sum.x / outline->GetNumPoints(), sum.y / outline->GetNumPoints());
    if (const LVector2* position = hotspot->GetBoundaryPosition())
        middle = middle + *position;
    return middle;
}

// Where one click reaches the hotspot: the point of a 4-pixel grid over the
// screen inside its hit area that neither aTaken (a predicate on points) nor
// an enabled hotspot listed before it in the scene's list takes (that one
// takes the pointer where they overlap), nearest the middle of all such
// points. False when there is none.
// Where a click on the screen point (aX, aY) meets the current scene, as the
// picker finds it, unless an enabled hotspot or the minimized bar takes the
// point; false where one takes it or the ray meets nothing.
inline bool OpenPick(int aX, int aY, LVector3& aHit)
{
    QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
    LMeshOctree* octree = QZNavigation::Get()->GetMeshOctree();
    if (scene == nullptr || scene->GetCamera() == nullptr || octree == nullptr)
        return false;
    const LVector2 at{static_cast<float>(aX), static_cast<float>(aY)};
    QZPDAMinimized* bar = QZPDAMinimized::GetExisting();
    if (bar != nullptr && bar->Covers(at))
        return false;
    LVector* hotspots = scene->GetHotspots();
    for (int i = 0; i < hotspots->GetCount(); ++i) {
        auto* hotspot = static_cast<QZHotspot*>((*hotspots)[i]);
        if (hotspot->IsEnabled() && hotspot->GetBoundary() != nullptr && hotspot->CheckWithin(at))
            return false;
    }
    LPickRay ray(scene->GetCamera(), aX, aY);
    LPickRay world(ray);
    ray.ToWorld(world);
    LVector3 direction = world.GetDirection();
    direction.NormalizeSelf(0.0001f);
    return octree->Pick(world.GetOrigin(), direction, aHit, 10000.0f);
}

template <class Taken>
inline bool ClickPoint(QZHotspot* apHotspot, LVector* apHotspots, Taken aTaken, LVector2& aPoint)
{
    const auto free = [&](const LVector2& aAt) {
        if (aTaken(aAt) || !apHotspot->CheckWithin(aAt))
            return false;
        for (int i = 0; i < apHotspots->GetCount(); ++i) {
            auto* other = static_cast<QZHotspot*>((*apHotspots)[i]);
            if (other == apHotspot)
                break;
            if (other->IsEnabled() && other->GetBoundary() != nullptr && other->CheckWithin(aAt))
                return false;
        }
        return true;
    };
    // A point is within a polygon only between its leftmost and rightmost
    // corners (an edge counts where it spans the point's x): the columns
    // outside are passed over, in the same order of points.
    const auto* polygon = static_cast<const LPolygon*>(apHotspot->GetBoundary());
    if (polygon == nullptr || polygon->GetNumPoints() < 3)
        return false;
    float left = polygon->GetPointArray()[0].x;
    float right = left;
    for (int i = 1; i < polygon->GetNumPoints(); ++i) {
        left = std::min(left, polygon->GetPointArray()[i].x);
        right = std::max(right, polygon->GetPointArray()[i].x);
    }
    if (apHotspot->GetBoundaryPosition() != nullptr) {
        left += apHotspot->GetBoundaryPosition()->x;
        right += apHotspot->GetBoundaryPosition()->x;
    }
    std::vector<LVector2> found;
    for (int y = 4; y < 600; y += 4)
        for (int x = 4; x < 800; x += 4)
            if (float(x) >= left - 1.0f && float(x) <= right + 1.0f && free(LVector2(float(x), float(y))))
                found.emplace_back(float(x), float(y));
    if (found.empty())
        return false;
    LVector2 sum;
    for (const LVector2& at : found)
        sum = sum + at;
    const LVector2 middle(sum.x / found.size(), sum.y / found.size());
    aPoint = *std::min_element(found.begin(), found.end(), [&](const LVector2& a, const LVector2& b) {
        return std::hypot(a.x - middle.x, a.y - middle.y) < std::hypot(b.x - middle.x, b.y - middle.y);
    });
    return true;
}

// A point of the minimized PDA bar's member ("maximize", "move", "minback")
// on the screen, 10 pixels into it from its top left, wherever the bar's
// layout places it; (-1, -1) without the bar or the member.
inline LVector2 OnBar(const char16_t* apId)
{
    QZPDAMinimized* bar = QZPDAMinimized::Get();
    LDisplayGroup* layout = bar != nullptr ? bar->GetLayout() : nullptr;
    if (layout == nullptr && bar != nullptr) {
        bar->Create();
        layout = bar->GetLayout();
    }
    LIDisplayObject* member = layout != nullptr ? layout->GetMember(LString(apId)) : nullptr;
    if (member == nullptr)
        return LVector2(-1.0f, -1.0f);
    return member->GetGlobalPosition() + LVector2(10.0f, 10.0f);
}

// Where the start waypoint of the current scene's viewpoint lies on the
// walking plane (x, z); far away when the scene names none.
inline LVector2 StartWaypoint(const char16_t* apViewpoint)
{
    QZScene* scene = QZSceneManager::Get() != nullptr ? QZSceneManager::Get()->GetCurrentScene() : nullptr;
    LPropertyList description;
    QZNavigation* navigation = QZNavigation::GetExisting();
    if (scene == nullptr || navigation == nullptr || navigation->GetPathFinding() == nullptr ||
        !description.LoadFromFile(scene->GetFolder() + LString(u"scene.txt"), true))
        return LVector2(-1.0e9f, -1.0e9f);
    bool found = false;
    const LString name =
        description.GetString(LString(u"viewpoints.") + LString(apViewpoint) + LString(u".startwaypoint"), &found);
    const LWayPoint* point = navigation->GetPathFinding()->GetWayPoint(name);
    return point != nullptr ? point->fPosition : LVector2(-1.0e9f, -1.0e9f);
}

// Shows the current scene at its viewpoint whose hotspots list that id (the
// sample data places each thing at one viewpoint); false when none does.
inline bool ShowViewpointOf(const char* apId)
{
    QZScene* scene = QZSceneManager::Get() != nullptr ? QZSceneManager::Get()->GetCurrentScene() : nullptr;
    if (scene == nullptr)
        return false;
    const std::string viewpoint = samplethings::ViewpointOf(Narrow(scene->GetSceneId()), apId);
    if (viewpoint.empty())
        return false;
    const std::u16string wide(viewpoint.begin(), viewpoint.end());
    if (scene->GetViewpoint() == LString(wide.c_str()))
        return true;
    // Put where the viewpoint starts him, as a way there does.
    const LVector2 start = StartWaypoint(wide.c_str());
    if (start.x > -1.0e8f)
        QZSceneManager::Get()->SetPlayerPosition(start);
    scene->SetViewpoint(LString(wide.c_str()));
    return true;
}

// Pixel (x, y) of a picture of the data (a symbolic path) as 0xRRGGBB:
// what a background shows where nothing is drawn over it. 0xDEADBEEF when
// the picture cannot be read.
inline uint32_t PicturePixel(const char16_t* apPath, int aX, int aY)
{
    LImage* image = nullptr;
    if (!LImage::CreateImage(LString(apPath), &image) || image == nullptr || aX < 0 || aY < 0 ||
        aX >= image->GetWidth() || aY >= image->GetHeight()) {
        delete image;
        return 0xDEADBEEF;
    }
    const unsigned char* p = image->GetPixels() + aY * image->GetRowBytes() + aX * image->GetBytesPerPixel();
    const uint32_t pixel = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    delete image;
    return pixel;
}

// A shown, active button of one of the ids (ignoring case) under apObject.
inline LButton* ShownButton(LIDisplayObject* apObject, const std::vector<std::u16string>& aIds)
{
    if (apObject == nullptr || !apObject->IsLocalVisible() || !apObject->IsLocalActive())
        return nullptr;
    if (auto* button = dynamic_cast<LButton*>(apObject))
        for (const std::u16string& id : aIds)
            if (button->GetId().EqualsIgnoreCase(LString(id.c_str())))
                return button;
    auto* group = dynamic_cast<LDisplayGroup*>(apObject);
    for (int i = 0; group != nullptr && i < group->GetMemberCount(); ++i)
        if (LButton* button = ShownButton(group->GetMemberAt(i), aIds))
            return button;
    return nullptr;
}

// The shown back button of a close-up, a puzzle or an overlay, under any of
// the names the screens give it; null when none is shown.
inline LButton* BackButton()
{
    return ShownButton(LDisplayManager::Get()->GetRoot(),
                       {u"back_btn", u"btn_back", u"back", u"backbutton", u"btn_exit", u"exit"});
}

// A point of the screen over the button near its top left corner, tried on
// a 2-pixel grid from aInset pixels into it; false when none is found.
inline bool PointOver(LButton* apButton, LVector2& aPoint, int aInset)
{
    const LVector2 origin = apButton->GetGlobalPosition();
    for (int dy = aInset; dy < 160; dy += 2)
        for (int dx = aInset; dx < 160; dx += 2) {
            const LVector2 at(origin.x + float(dx), origin.y + float(dy));
            if (apButton->IsPointOver(at)) {
                aPoint = at;
                return true;
            }
        }
    return false;
}

} // namespace sceneplaces
