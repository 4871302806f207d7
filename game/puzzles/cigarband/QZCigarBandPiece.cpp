/*
 * Loads a band from its layout entry, decides whether the pointer is on it and moves it. HitTest
 * stores the grab offset that Drag adds to the pointer, so a successful HitTest has to precede a
 * drag. The width and height measured in Create are what DragInside gets for keeping the band on
 * the screen.
 */
#include "puzzles/cigarband/QZCigarBandPiece.h"

#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "LPolygon.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "memory/LMemoryManager.h"
#include "puzzles/QZScatterStack.h"
#include "stdlib/LLog.h"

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
        // Frees the polygon of an earlier Create; the band owns it.
        delete fpHitPolygon;
        fpHitPolygon = LNEW LPolygon();
        for (int i = 0; fpHitPolygon != nullptr && i + 1 < points.GetCount(); i += 2)
            fpHitPolygon->AddPoint(points[i], points[i + 1]);
    }

    LPropertyList* spriteEntry = apEntry->GetList(LString(u"sprite"));
    LSprite* sprite = spriteEntry != nullptr ? LLayoutBuilder::BuildSprite(spriteEntry) : nullptr;
    // A band without a sprite keeps its id, position and polygon, but its width and height stay at
    // the constructor's 0.
    if (sprite == nullptr) {
        LERROR(u"BuildSprite failed");
        return;
    }

    if (!QZScatterStack::MeasureScreenSize(sprite, fWidth, fHeight))
        LASSERT_FAILURE(u"Create failure.");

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
    // The polygon is relative to the band, so the pointer is shifted first: band at (200, 150),
    // pointer at (215, 160), tested point (15, 10). The fallback calls the inherited overload that
    // takes a vector, not this method.
    const bool hit = fpHitPolygon != nullptr ? fpHitPolygon->ContainsPoint(pointer - at) : HitTest(pointer);
    if (hit)
        fGrabOffset = at - pointer;
    return hit;
}

void QZCigarBandPiece::Drag(const LVector2& aPointer)
{
    QZScatterStack::DragInside(this, aPointer + fGrabOffset, fWidth, fHeight);
}

LString QZCigarBandPiece::ToString() const
{
    return FormatDump("QZCigarBandPiece", this);
}
