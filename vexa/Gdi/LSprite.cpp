/*
 * Draws a picture through one of two forms: a textured quad handed to the renderer, or a group of
 * smaller tile sprites when the device refuses the image as one texture. SetImage chooses the form
 * with FitsDeviceCaps; SetImage and SetTexture lock the new texture, build the quad and only then
 * call TakeTexture, which lets go of whatever was shown before. CreateTiles finishes a whole new
 * group before it replaces the old form, so a failed attempt leaves the earlier picture in place.
 * While a tile group exists, Render delegates to it, and the property setters and invalidations
 * keep it in step with the sprite.
 */
#include "Gdi/LSprite.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LRenderer.h"
#include "LImage.h"
#include "Render/LIDeviceCapabilities.h"
#include "Render/LITexture.h"
#include "Render/LTextureManager.h"
#include "Render/LVertexBuffer.h"
#include "Render/LVertexTex.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

namespace {

// Tiles are at most this many units a side whatever the device allows, and
// a device that cannot take this many is not tiled at all.
constexpr unsigned int kMaxTileSide = 512;
constexpr unsigned int kMinTileSide = 256;

// Pictures that are made single textures of their own size even where the
// device asks for powers of two or squares.
const char16_t* const kShapeFreeIds[] = {u"MERKO_01.tga", u"MERKO_02.tga", u"L_01.tga", u"L_02.tga",
                                         u"M_01.tga",     u"M_02.tga",     u"M_03.tga", u"M_04.tga",
                                         u"R_01.tga",     u"R_04.tga",     u"HADROW_01.tga", u"handle.tga"};

// A linear search of the short list; SetImage uses a match to skip the shape rules, but the
// device's size limits still apply.
bool IsShapeFree(const LString& aId)
{
    for (const char16_t* id : kShapeFreeIds)
        if (aId.Equals(id, false))
            return true;
    return false;
}

// Clearing the lowest set bit leaves 0 only for a single-bit value: 64 & 63 is 0, while 96 & 95 is
// 64. Zero passes as well.
bool IsPowerOfTwo(unsigned int aValue)
{
    return (aValue & (aValue - 1)) == 0;
}

} // namespace

LSprite::LSprite() : fTextureHandle(0), fpVertexBuffer(nullptr), fpTileGroup(nullptr) {}

LSprite::~LSprite()
{
    // Leaves the parent first, while the tiles and the texture are still there.
    if (GetGroup() != nullptr)
        GetGroup()->RemoveMember(this);
    DeleteTiles();
    if (fTextureHandle != 0) {
        // The texture manager is looked up again and may be gone by now, in which case there is
        // nothing to unlock.
        if (LTextureManager* manager = LTextureManager::Get())
            manager->UnlockTexture(fTextureHandle, true);
        fTextureHandle = 0;
    }
    delete fpVertexBuffer;
    fpVertexBuffer = nullptr;
}

LString LSprite::ToString() const
{
    return FormatDump("LSprite", this);
}

bool LSprite::Render(LRenderer* apRenderer)
{
    // Runs before the state is tested, so that the active and visible tests below follow the
    // update.
    UpdateForRender();
    // A hidden or inactive sprite counts as drawn; false is kept for real failures.
    if (!IsActive() || !IsVisible())
        return true;
    // The tiles replace the quad completely: after CreateTiles there is neither a texture handle
    // nor a vertex buffer to draw here.
    if (fpTileGroup != nullptr)
        return fpTileGroup->Render(apRenderer);
    if (apRenderer == nullptr)
        return false;
    const LRectangle* clip = GetScreenClip();
    if (clip == nullptr)
        return apRenderer->RenderSprite(this);
    // The clip rectangle belongs to the renderer and outlasts this call, so the previous one is
    // put back whether or not the drawing worked. Otherwise the sprites drawn next would be cut to
    // this sprite's area.
    const LRectangle* previous = apRenderer->GetClipRect();
    apRenderer->SetClipRect(clip);
    bool result = apRenderer->RenderSprite(this);
    apRenderer->SetClipRect(previous);
    return result;
}

// The sprite's own call is made first and its result kept. The tile group's call stands on the
// left of the && so that it runs even when the sprite's own call failed; swapping the operands
// would let the two drift apart. The setters below follow the same pattern.
bool LSprite::SetActive(bool aActive)
{
    bool result = LIDisplayObject::SetActive(aActive);
    return (fpTileGroup == nullptr || fpTileGroup->SetActive(aActive)) && result;
}

bool LSprite::SetBlend(float aBlend)
{
    bool result = LIDisplayObject::SetBlend(aBlend);
    return (fpTileGroup == nullptr || fpTileGroup->SetBlend(aBlend)) && result;
}

bool LSprite::SetBoundary(const LIBoundary* apBoundary)
{
    bool result = LIDisplayObject::SetBoundary(apBoundary);
    return (fpTileGroup == nullptr || fpTileGroup->SetBoundary(apBoundary)) && result;
}

bool LSprite::SetCenter(const LVector2& aCenter)
{
    bool result = LIDisplayObject::SetCenter(aCenter);
    return (fpTileGroup == nullptr || fpTileGroup->SetCenter(aCenter)) && result;
}

bool LSprite::SetClipRect(const LRectangle* apRect)
{
    bool result = LIDisplayObject::SetClipRect(apRect);
    return (fpTileGroup == nullptr || fpTileGroup->SetClipRect(apRect)) && result;
}

bool LSprite::SetEnabled(bool aEnabled)
{
    bool result = LIDisplayObject::SetEnabled(aEnabled);
    return (fpTileGroup == nullptr || fpTileGroup->SetEnabled(aEnabled)) && result;
}

bool LSprite::SetPosition(const LVector2& aPosition)
{
    bool result = LIDisplayObject::SetPosition(aPosition);
    return (fpTileGroup == nullptr || fpTileGroup->SetPosition(aPosition)) && result;
}

bool LSprite::SetRotation(float aDegrees)
{
    bool result = LIDisplayObject::SetRotation(aDegrees);
    return (fpTileGroup == nullptr || fpTileGroup->SetRotation(aDegrees)) && result;
}

bool LSprite::SetScale(const LVector2& aScale)
{
    bool result = LIDisplayObject::SetScale(aScale);
    return (fpTileGroup == nullptr || fpTileGroup->SetScale(aScale)) && result;
}

bool LSprite::SetVisible(bool aVisible)
{
    bool result = LIDisplayObject::SetVisible(aVisible);
    return (fpTileGroup == nullptr || fpTileGroup->SetVisible(aVisible)) && result;
}

// Gives the tile group the same parent link, from which it derives its inherited state. The group
// does not become a member of that parent; it is still drawn only through this sprite.
bool LSprite::SetGroup(LDisplayGroup* apGroup)
{
    bool result = LIDisplayObject::SetGroup(apGroup);
    return (fpTileGroup == nullptr || fpTileGroup->SetGroup(apGroup)) && result;
}

void LSprite::ClearGroup()
{
    LIDisplayObject::ClearGroup();
    if (fpTileGroup != nullptr)
        fpTileGroup->ClearGroup();
}

// Only the sprite has a place in the parent's order, so the tile group is not told. The parent
// finds the member by its id; without a parent the value is just stored.
bool LSprite::SetRelativeZ(float aZ)
{
    bool result = LIDisplayObject::SetRelativeZ(aZ);
    if (GetGroup() != nullptr && !GetGroup()->SetMemberRelativeZ(GetId(), aZ))
        result = false;
    return result;
}

void LSprite::InvalidateActive()
{
    LIDisplayObject::InvalidateActive();
    if (fpTileGroup != nullptr)
        fpTileGroup->InvalidateActive();
}

void LSprite::InvalidateBlend()
{
    LIDisplayObject::InvalidateBlend();
    if (fpTileGroup != nullptr)
        fpTileGroup->InvalidateBlend();
}

void LSprite::InvalidateEnabled()
{
    LIDisplayObject::InvalidateEnabled();
    if (fpTileGroup != nullptr)
        fpTileGroup->InvalidateEnabled();
}

void LSprite::InvalidateRotation()
{
    LIDisplayObject::InvalidateRotation();
    if (fpTileGroup != nullptr)
        fpTileGroup->InvalidateRotation();
}

void LSprite::InvalidateScale()
{
    LIDisplayObject::InvalidateScale();
    if (fpTileGroup != nullptr)
        fpTileGroup->InvalidateScale();
}

void LSprite::InvalidateLocalTransform()
{
    LIDisplayObject::InvalidateLocalTransform();
    if (fpTileGroup != nullptr)
        fpTileGroup->InvalidateLocalTransform();
}

void LSprite::InvalidateGlobalTransform()
{
    LIDisplayObject::InvalidateGlobalTransform();
    if (fpTileGroup != nullptr)
        fpTileGroup->InvalidateGlobalTransform();
}

void LSprite::InvalidateVisible()
{
    LIDisplayObject::InvalidateVisible();
    if (fpTileGroup != nullptr)
        fpTileGroup->InvalidateVisible();
}

bool LSprite::Read(LIStream&)
{
    LERROR(u"Read NYI.");
    return false;
}

bool LSprite::Write(LIStream&)
{
    LERROR(u"Write NYI.");
    return false;
}

// Each failure returns before the sprite's texture or tiles are replaced, so the earlier picture
// stays.
bool LSprite::SetImage(const LString& aTextureId, LImage* apImage, const LVector2* apTopLeft,
                       const LVector2* apBottomRight)
{
    if (apImage == nullptr) {
        LERROR(u"NULL arg.");
        return false;
    }
    if (apImage->GetWidth() <= 0 || apImage->GetHeight() < 0) {
        LERROR(u"SetImage failure. Invalid image dimensions.");
        return false;
    }
    // The listed pictures skip only the power-of-two and square rules; one larger than the
    // device's limits is tiled like the others.
    if (!FitsDeviceCaps(apImage, !IsShapeFree(aTextureId)))
        return CreateTiles(aTextureId, apImage);
    LTextureManager* manager = LTextureManager::Get();
    // Without a manager the handle stays 0, and the test below then stops before the manager is
    // used.
    unsigned int handle = manager != nullptr ? manager->CreateTexture(aTextureId, apImage) : 0;
    if (handle == 0 || !manager->LockTexture(handle)) {
        LERROR(LString(u"SetImage failure. Could not create texture: ") + aTextureId);
        return false;
    }
    // The quad is measured in the image's own pixels, so texture coordinates come out as fractions
    // of the image size.
    BuildQuad(static_cast<float>(apImage->GetWidth()), static_cast<float>(apImage->GetHeight()), apTopLeft,
              apBottomRight);
    TakeTexture(handle);
    return true;
}

// Takes a lock of its own on the texture, which TakeTexture or the destructor later gives back.
// The new lock is taken before the old one is released, so setting the handle already shown never
// drops its last lock in between.
bool LSprite::SetTexture(unsigned int aHandle, const LVector2* apTopLeft, const LVector2* apBottomRight)
{
    LTextureManager* manager = LTextureManager::Get();
    LITexture* texture = manager != nullptr && aHandle != 0 ? manager->GetTexture(aHandle) : nullptr;
    if (texture == nullptr || !manager->LockTexture(aHandle)) {
        LERROR(LString(u"SetTexture failure. Invalid texture handle: ") + aHandle);
        return false;
    }
    BuildQuad(static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()), apTopLeft,
              apBottomRight);
    TakeTexture(aHandle);
    return true;
}

// Without device capabilities or an image the answer is false. SetImage then turns to CreateTiles,
// which fails for the same reason, so nothing is shown on a guess.
bool LSprite::FitsDeviceCaps(const LImage* apImage, bool aCheckShape)
{
    LIDeviceCapabilities* caps = LIDeviceCapabilities::Get();
    if (caps == nullptr || apImage == nullptr)
        return false;
    const unsigned int width = static_cast<unsigned int>(apImage->GetWidth());
    const unsigned int height = static_cast<unsigned int>(apImage->GetHeight());
    if (caps->GetMaxTextureWidth() < width || caps->GetMaxTextureHeight() < height)
        return false;
    if (!aCheckShape)
        return true;
    // Both sides are tested separately: 256 x 64 passes this rule but fails the square rule below.
    if (caps->RequiresPow2Textures() && (!IsPowerOfTwo(width) || !IsPowerOfTwo(height)))
        return false;
    if (caps->RequiresSquareTextures() && width != height)
        return false;
    return true;
}

// Works on a local group until every tile is made, and touches the sprite's own fields only at the
// end.
bool LSprite::CreateTiles(const LString& aTextureId, LImage* apImage)
{
    LIDeviceCapabilities* caps = LIDeviceCapabilities::Get();
    LTextureManager* manager = LTextureManager::Get();
    if (caps == nullptr || manager == nullptr || apImage == nullptr)
        return false;
    // The tile side is the larger of the device's two limits, cut to 512; a result below 256 gives
    // up.
    unsigned int side = caps->GetMaxTextureWidth();
    if (caps->GetMaxTextureHeight() > side)
        side = caps->GetMaxTextureHeight();
    if (side > kMaxTileSide)
        side = kMaxTileSide;
    if (side < kMinTileSide)
        return false;

    const int tileSide = static_cast<int>(side);
    const int width = apImage->GetWidth();
    const int height = apImage->GetHeight();
    // The division rounds down, so one more column and row cover the remainder. With a side of
    // 512, a width of 700 gives 2 columns, the second 188 wide. A width of 1024 gives 3, and the
    // third has width 0 and is skipped below.
    const int columns = width / tileSide + 1;
    const int rows = height / tileSide + 1;
    LDisplayGroup* tiles = LNEW LDisplayGroup();
    if (tiles == nullptr)
        return false;
    LImage tileImage;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int x = c * tileSide;
            const int y = r * tileSide;
            const int tileWidth = x + tileSide > width ? width - x : tileSide;
            const int tileHeight = y + tileSide > height ? height - y : tileSide;
            // A tile beyond the picture would show nothing but padding.
            if (tileWidth <= 0 || tileHeight <= 0)
                continue;
            // The cut-out is always tileSide square, even at the right and bottom edges, which
            // lets each tile meet the power-of-two and square rules when the side does.
            apImage->GetSubImage(LRectangle(static_cast<float>(x), static_cast<float>(y),
                                            static_cast<float>(tileWidth), static_cast<float>(tileHeight)),
                                 tileSide, tileSide, tileImage);
            // Column first, then row, so each tile of a picture gets its own id, used both for the
            // texture and for the sprite in the group.
            LString tileId = aTextureId + u"_" + c + u"_" + r;
            unsigned int handle = manager->CreateTexture(tileId, &tileImage);
            LSprite* tile = handle != 0 ? LNEW LSprite() : nullptr;
            // The tile's quad covers its part of the picture, not the
            // padding that fills its texture to a square.
            const LVector2 first(0, 0);
            // Corners are inclusive, hence the minus one: a part 188 wide ends at texel 187, and
            // BuildQuad turns that back into a width of 188.
            const LVector2 last(tileWidth - 1, tileHeight - 1);
            if (tile == nullptr || !tile->SetId(tileId) || !tile->SetTexture(handle, &first, &last)) {
                // The current tile is not yet in the group and has to be deleted by itself; the
                // earlier ones go with the group.
                delete tile;
                delete tiles;
                LERROR(LString(u"SetImage failure. Could not create texture: ") + tileId);
                return false;
            }
            // Positions are relative to the group, in pixels of the picture, so neighbouring tiles
            // meet without a gap.
            tile->SetPosition(static_cast<float>(x), static_cast<float>(y));
            tiles->AddMember(tile, true);
        }
    }

    // The tile group stands for the sprite: it takes the sprite's settings
    // made so far and its place in the tree.
    tiles->SetActive(IsLocalActive());
    // Local values are copied, not inherited ones: the group gets the same parent link below and
    // derives the parent's share itself, so global values would apply it twice.
    tiles->SetVisible(IsLocalVisible());
    tiles->SetEnabled(IsLocalEnabled());
    tiles->SetBlend(GetLocalBlend());
    tiles->SetRotation(GetLocalRotation());
    LVector2 scale;
    GetLocalScale(scale);
    tiles->SetScale(scale);
    tiles->SetCenter(GetCenter());
    tiles->SetPosition(GetLocalPosition());
    if (GetLocalClipRect() != nullptr)
        tiles->SetClipRect(GetLocalClipRect());
    if (GetGroup() != nullptr)
        tiles->SetGroup(GetGroup());

    // Has to come before the new group is stored, because TakeTexture deletes whatever group
    // fpTileGroup holds. It also unlocks the texture of an earlier single quad.
    TakeTexture(0);
    delete fpVertexBuffer;
    fpVertexBuffer = nullptr;
    fpTileGroup = tiles;
    return true;
}

// Builds the quad with its top-left corner at the origin and y running downwards into negative
// values. Both corners are needed; with only one the whole texture is used. For corners (0, 0) and
// (63, 31) on a 128 x 64 texture, the quad is 64 x 32 and its coordinates run from 0 to 0.5 both
// ways.
bool LSprite::BuildQuad(float aWidth, float aHeight, const LVector2* apTopLeft, const LVector2* apBottomRight)
{
    float left = 0.0f, top = 0.0f, right = aWidth, bottom = aHeight;
    if (apTopLeft != nullptr && apBottomRight != nullptr) {
        // Both corners are texels that are shown.
        left = apTopLeft->x;
        top = apTopLeft->y;
        right = apBottomRight->x + 1.0f;
        bottom = apBottomRight->y + 1.0f;
    }
    const float w = right - left;
    const float h = bottom - top;
    const float uL = left / aWidth, uR = right / aWidth, vT = top / aHeight, vB = bottom / aHeight;
    // A triangle strip in matrix sense: bottom-left, top-left, bottom-right,
    // top-right.
    const LVertexTex vertices[] = {LVertexTex(0.0f, -h, 0.0f, uL, vB), LVertexTex(0.0f, 0.0f, 0.0f, uL, vT),
                                   LVertexTex(w, -h, 0.0f, uR, vB), LVertexTex(w, 0.0f, 0.0f, uR, vT)};
    // The buffer is created once and refilled when the picture changes.
    if (fpVertexBuffer == nullptr)
        fpVertexBuffer = LNEW LVertexBuffer();
    if (fpVertexBuffer == nullptr || !fpVertexBuffer->Create(3, vertices, 4))
        return false;
    // A boundary that is already set is kept, even when the new picture has another size. The base
    // class is called directly because a tile group still present here belongs to the old picture.
    if (GetBoundary() == nullptr) {
        const LRectangle area(0.0f, 0.0f, w, h);
        LIDisplayObject::SetBoundary(&area);
    }
    return true;
}

// The caller must already hold a lock on aHandle, or pass 0 for no texture. The old handle is
// unlocked last; when both are the same, the two locks held drop back to one.
void LSprite::TakeTexture(unsigned int aHandle)
{
    const unsigned int previous = fTextureHandle;
    fTextureHandle = aHandle;
    DeleteTiles();
    if (previous != 0) {
        if (LTextureManager* manager = LTextureManager::Get())
            manager->UnlockTexture(previous, true);
    }
}

void LSprite::DeleteTiles()
{
    if (fpTileGroup == nullptr)
        return;
    // Not a member of the parent's table: only the link is cleared.
    LDisplayGroup* tiles = fpTileGroup;
    // The field is cleared first, so that calls reaching the sprite during the deletion no longer
    // find the group.
    fpTileGroup = nullptr;
    if (tiles->GetGroup() != nullptr)
        tiles->ClearGroup();
    delete tiles;
}
