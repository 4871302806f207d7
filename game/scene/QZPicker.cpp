/*
 * Turns a clicked pixel into a walk: the pixel becomes a world-space ray, the ray is cast into the
 * mesh tree held by QZNavigation, and the hit goes to QZNavigation::Walk as the target. The picker
 * owns its ray object and only borrows the camera.
 */
#include "scene/QZPicker.h"

#include "LMeshOctree.h"
#include "LVector2.h"
#include "LVector3.h"
#include "Render/LNavigationRKVDisplay.h"
#include "Render/LPickRay.h"
#include "memory/LMemoryManager.h"
#include "scene/QZNavigation.h"
#include "stdlib/LLog.h"

namespace {

constexpr float kPickLength = 10000.0f;

} // namespace

QZPicker::QZPicker(LCamera* apCamera) : fpPickRay(nullptr), fpCamera(apCamera)
{
    if (apCamera == nullptr)
        LERROR(u"QZPicker: NULL arg.");
    fpPickRay = LNEW LPickRay(apCamera);
}

QZPicker::~QZPicker()
{
    delete fpPickRay;
    fpPickRay = nullptr;
    fpCamera = nullptr;
}

bool QZPicker::Pick(int aX, int aY, bool aDoubleClick)
{
    QZNavigation* navigation = QZNavigation::Get();
    if (fpPickRay == nullptr || navigation == nullptr)
        return false;
    fpPickRay->CalculateRay(aX, aY);
    LPickRay world(*fpPickRay);
    fpPickRay->ToWorld(world);
    LVector3 direction = world.GetDirection();
    direction.NormalizeSelf(0.0001f);

    LVector3 hit(0.0f, 0.0f, 0.0f);
    LMeshOctree* octree = navigation->GetMeshOctree();
    // A viewpoint whose depth mesh holds no meshes has no tree to cast into:
    // that is a miss.
    const bool found = octree != nullptr && octree->Pick(world.GetOrigin(), direction, hit, kPickLength);
    // The overlay is told before a miss is handled, so it is updated on a miss too; with no tree,
    // hit is still the origin and (0, 0) is passed.
    LNavigationRKVDisplay* overlay = navigation->GetDisplay();
    if (overlay != nullptr)
        overlay->SetPickPosition(LVector2(hit.x, hit.z));
    if (!found) {
        LASSERT_FAILURE(u"Pick failure.");
        return false;
    }
    // Walk targets lie on the ground plane, so the height is dropped: a hit at (120, 35, -40)
    // gives the target (120, -40).
    return navigation->Walk(LVector2(hit.x, hit.z), true, aDoubleClick ? 2 : 1, true);
}
