#include "puzzles/cigarband/QZCigarBandPiece.h"

#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "LPolygon.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

#include <algorithm>

namespace {

constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 600.0f;

} // namespace

QZCigarBandPiece::QZCigarBandPiece() : fpHitPolygon(nullptr), fWidth(0.0f), fHeight(0.0f) {}

QZCigarBandPiece::~QZCigarBandPiece()
{
    delete fpHitPolygon;
}

void QZCigarBandPiece::Create(const LPropertyList* apEntry)
{
    if (apEntry == nullptr)
        return;
    bool found = false;
    SetId(apEntry->GetString(LString(u"id"), &found));
    SetPosition(apEntry->GetFloat(LString(u"x"), &found), apEntry->GetFloat(LString(u"y"), &found));
    SetRelativeZ(apEntry->GetFloat(LString(u"z"), &found));

    const LVectorFloat points = apEntry->GetVectorFloat(LString(u"polygon"), &found);
    if (found) {
        delete fpHitPolygon;
        fpHitPolygon = LNEW LPolygon();
        for (int i = 0; fpHitPolygon != nullptr && i + 1 < points.GetCount(); i += 2)
            fpHitPolygon->AddPoint(points[i], points[i + 1]);
    }

    LPropertyList* spriteEntry = apEntry->GetList(LString(u"sprite"));
    LSprite* sprite = spriteEntry != nullptr ? LLayoutBuilder::BuildSprite(spriteEntry) : nullptr;
    if (sprite == nullptr) {
        LERROR(u"BuildSprite failed");
        return;
    }

    LPolygon screen;
    if (!sprite->GetBoundaryPolygon(screen))
        LASSERT_FAILURE(u"Create failure.");
    if (screen.GetNumPoints() > 0) {
        LVector2 low = screen.GetPoint(0);
        LVector2 high = low;
        for (int i = 1; i < screen.GetNumPoints(); ++i) {
            const LVector2 point = screen.GetPoint(i);
            low = LVector2(std::min(low.x, point.x), std::min(low.y, point.y));
            high = LVector2(std::max(high.x, point.x), std::max(high.y, point.y));
        }
        fWidth = high.x - low.x;
        fHeight = high.y - low.y;
    }

    if (!AddMember(sprite, true)) {
        LASSERT_FAILURE(u"");
        delete sprite;
        return;
    }
    if (sprite->GetBoundary() != nullptr)
        SetBoundary(sprite->GetBoundary());
}

bool QZCigarBandPiece::HitTest(float aX, float aY)
{
    const LVector2 pointer(aX, aY);
    const LVector2 at = GetGlobalPosition();
    const bool hit = fpHitPolygon != nullptr ? fpHitPolygon->ContainsPoint(pointer - at) : HitTest(pointer);
    if (hit)
        fGrabOffset = at - pointer;
    return hit;
}

void QZCigarBandPiece::Drag(const LVector2& aPointer)
{
    const LVector2 target = aPointer + fGrabOffset;
    const LVector2 at = GetGlobalPosition();
    const bool takeX = target.x > 0.0f && target.x + fWidth < kScreenWidth;
    const bool takeY = target.y > 0.0f && target.y + fHeight < kScreenHeight;
    if (!takeX && !takeY)
        return;
    const LVector2 screen(takeX ? target.x : at.x, takeY ? target.y : at.y);
    // The position is the band's own, inside its group.
    SetPosition(screen - (at - GetPosition()));
}

LString QZCigarBandPiece::ToString() const
{
    return FormatDump("QZCigarBandPiece", this);
}
