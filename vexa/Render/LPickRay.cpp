/*
 * Turns a screen pixel into a ray and finds where that ray first meets an element's triangles.
 * CalculateRay sets the ray in view space from the camera's projection, ToWorld gives a copy moved
 * to world space, and Pick tests the ray as it stands. Pick does not look at fSpace, so the caller
 * must bring the ray into the space that the frames' combined matrices lead to.
 */
#include "Render/LPickRay.h"

#include "LLine3.h"
#include "LMatrix.h"
#include "LVector4.h"
#include "Render/LCamera.h"
#include "Render/LDrawElement.h"
#include "Render/LFrame.h"
#include "Render/LIRasterizer.h"
#include "Render/LIndexBuffer.h"
#include "Render/LMesh.h"
#include "Render/LMeshSubset.h"
#include "Render/LVertexBuffer.h"
#include "stdlib/LLog.h"

#include <cmath>

LPickRay::LPickRay(LCamera* apCamera) : fSpace(kViewSpace), fpCamera(apCamera)
{
    if (fpCamera == nullptr)
        LERROR(u"LPickRay(): NULL arg.");
}

LPickRay::LPickRay(LCamera* apCamera, int aX, int aY) : LPickRay(apCamera)
{
    CalculateRay(aX, aY);
}

bool LPickRay::CalculateRay(int aX, int aY)
{
    if (fpCamera == nullptr)
        return false;
    LIRasterizer* rasterizer = LIRasterizer::Get();
    LViewport viewport{};
    if (rasterizer == nullptr || !rasterizer->GetViewport(viewport) || viewport.width == 0 ||
        viewport.height == 0) {
        LERROR(u"CalculateRay failure.");
        return false;
    }
    const LMatrix& projection = fpCamera->GetProjection();
    // Maps the pixel to -1..1 and undoes the projection's scale, giving a point at depth 1. In an
    // 800 x 600 viewport, pixel (600, 150) gives 0.5 and 0.5 before the divisions; y is flipped
    // because rows count downwards.
    const float dx = ((2.0f * float(aX) / float(viewport.width)) - 1.0f) / projection.m11;
    const float dy = (1.0f - 2.0f * float(aY) / float(viewport.height)) / projection.m22;
    fOrigin = LVector3(0.0f, 0.0f, 0.0f);
    fDirection = LVector3(dx, dy, 1.0f);
    fSpace = kViewSpace;
    return true;
}

bool LPickRay::ToWorld(LPickRay& aOut) const
{
    if (fpCamera == nullptr)
        return false;
    // Copied first, so aOut holds the view-space ray when the matrix has no inverse and the call
    // fails.
    aOut = *this;
    if (fSpace == kWorldSpace)
        return true;
    LMatrix inverse;
    if (MatrixInverse(&inverse, &fpCamera->GetView()) == nullptr)
        return false;
    aOut.fSpace = kWorldSpace;
    Vec3TransformCoord(&aOut.fOrigin, &inverse, &fOrigin);
    LVector3 direction;
    // The direction goes through the normal transform, which leaves out translation; the camera's
    // position must move the origin alone.
    Vec3TransformNormal(&direction, &inverse, &fDirection);
    aOut.fDirection = direction.NormalizeSelf(0.0f);
    return true;
}

bool LPickRay::Pick(LDrawElement* apElement, LVector3& aOut) const
{
    if (apElement == nullptr) {
        LASSERT_FAILURE(u"Pick failure. NULL arg.");
        return false;
    }
    const LLine3 ray(fOrigin, fOrigin + fDirection, LLine3::kRay);
    bool found = false;
    float nearest = 0.0f;
    LVector3 best;
    for (int f = 0; f < apElement->GetFrameCount(); ++f) {
        LFrame* frame = apElement->GetFrame(f);
        LMesh* mesh = frame != nullptr ? frame->GetMesh() : nullptr;
        if (mesh == nullptr || mesh->GetVertexBuffer() == nullptr || mesh->GetIndexBuffer() == nullptr)
            continue;
        LVertexBuffer* vertices = mesh->GetVertexBuffer();
        const long long vertexCount = vertices->GetCount();
        const LMatrix& combined = frame->GetCombinedMatrix();
        for (int s = 0; s < mesh->GetSubsetCount(); ++s) {
            const LMeshSubset* subset = mesh->GetSubset(s);
            const LIndexBuffer* indices = subset != nullptr ? subset->GetIndexBuffer() : nullptr;
            if (indices == nullptr)
                continue;
            // Each subset's own list holds its faces from its first index;
            // its indices count from the subset's vertex start.
            long long faces = subset->GetFaceCount();
            // Limits the faces to whole triangles in the list: ten indices allow three.
            if (faces > indices->GetCount() / 3)
                faces = indices->GetCount() / 3;
            const long long base = subset->GetVertexStart();
            for (long long face = 0; face < faces; ++face) {
                LVector3 corner[3];
                bool inside = true;
                for (int k = 0; k < 3; ++k) {
                    // With base 100, face 2 and corner 1 read list position 7; a stored 5 there
                    // means vertex 105. One index past the buffer drops the whole face.
                    const long long index = base + indices->GetIndex(int(face * 3 + k));
                    if (index >= vertexCount) {
                        inside = false;
                        break;
                    }
                    const LVector3* position = static_cast<const LVector3*>(vertices->GetItem(int(index)));
                    Vec3TransformCoord(&corner[k], &combined, position);
                }
                LVector3 hit;
                if (!inside || !IntersectTriangle(ray, corner[0], corner[1], corner[2], hit))
                    continue;
                const LVector3 offset = hit - fOrigin;
                // The squared distance from the origin is enough to rank hits and does not depend
                // on the direction's length; on a tie the first hit stays.
                const float distance = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
                if (!found || distance < nearest) {
                    found = true;
                    nearest = distance;
                    best = hit;
                }
            }
        }
    }
    // Without a hit the caller's value stays untouched.
    if (found)
        aOut = best;
    return found;
}
