// LSprite: the display object that shows a picture, one textured quad cut
// from a texture of the texture manager, placed, scaled, rotated, blended
// and clipped like every display object. Its position places the top-left
// corner of the picture (with centre (0, 0)).
//
// Corners name the first and the last texel shown, both inclusive: (0, 0)
// to (63, 31) shows 64 x 32 texels. Without both corners the whole texture
// is shown. The sprite holds one lock on its texture while it shows it.
//
// An image the device cannot take as one texture is cut into square tiles
// (256 to 512 a side) drawn by a tile group. The tile group follows the
// sprite: its settings, its parent link and the invalidations it receives.
#pragma once

#include "Gdi/LIDisplayObject.h"

class LDisplayGroup;
class LImage;
class LVertexBuffer;

class LSprite : public LIDisplayObject
{
public:
    LSprite();
    // Leaves its group, deletes its tiles and releases its texture.
    ~LSprite() override;

    // "[LSprite <address>]"
    LString ToString() const override;
    bool Render(LRenderer* apRenderer) override;

    // Each applies to the sprite and then to its tile group, if any; true
    // only when both succeeded.
    bool SetActive(bool aActive) override;
    bool SetBlend(float aBlend) override;
    bool SetBoundary(const LIBoundary* apBoundary) override;
    using LIDisplayObject::SetCenter;
    bool SetCenter(const LVector2& aCenter) override;
    bool SetClipRect(const LRectangle* apRect) override;
    bool SetEnabled(bool aEnabled) override;
    using LIDisplayObject::SetPosition;
    bool SetPosition(const LVector2& aPosition) override;
    bool SetRotation(float aDegrees) override;
    using LIDisplayObject::SetScale;
    bool SetScale(const LVector2& aScale) override;
    bool SetVisible(bool aVisible) override;
    bool SetGroup(LDisplayGroup* apGroup) override;
    void ClearGroup() override;
    // Stores the value and re-sorts the sprite in its parent.
    bool SetRelativeZ(float aZ) override;

    // Passed on to the tile group as well, so its tiles derive anew.
    void InvalidateActive() override;
    void InvalidateBlend() override;
    void InvalidateEnabled() override;
    void InvalidateRotation() override;
    void InvalidateScale() override;
    void InvalidateLocalTransform() override;
    void InvalidateGlobalTransform() override;
    void InvalidateVisible() override;

    // Not implemented: "Read NYI." / "Write NYI.", false.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;

    // Registers the image (which stays the caller's) as a texture under the
    // id and shows it, or tiles it when the device cannot take it whole.
    bool SetImage(const LString& aTextureId, LImage* apImage, const LVector2* apTopLeft,
                  const LVector2* apBottomRight);
    // Shows part or all of a texture the texture manager holds. An unknown
    // handle is reported and leaves the sprite as it was.
    bool SetTexture(unsigned int aHandle, const LVector2* apTopLeft, const LVector2* apBottomRight);
    // Whether the device takes the image as one texture; aCheckShape adds
    // the power-of-two and square rules.
    bool FitsDeviceCaps(const LImage* apImage, bool aCheckShape);
    // Cuts the image into tile sprites; false when the device's larger
    // texture side is below 256.
    bool CreateTiles(const LString& aTextureId, LImage* apImage);
    // The quad for a texture of that size, from the corners or whole.
    bool BuildQuad(float aWidth, float aHeight, const LVector2* apTopLeft, const LVector2* apBottomRight);

    unsigned int GetTextureHandle() const { return fTextureHandle; }
    LVertexBuffer* GetVertexBuffer() const { return fpVertexBuffer; }
    LDisplayGroup* GetTileGroup() const { return fpTileGroup; }

private:
    // Shows the locked texture aHandle from now on: the earlier texture is
    // unlocked and the tiles are gone.
    void TakeTexture(unsigned int aHandle);
    // Deletes the tile group and its tiles.
    void DeleteTiles();

    unsigned int fTextureHandle;
    LVertexBuffer* fpVertexBuffer;
    LDisplayGroup* fpTileGroup;
};
