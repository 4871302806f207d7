// QZShadowSimple: the round blob that stands in for the player's stencil
// shadow when the player asks for simple shadows: a 30 x 30 square on the
// ground, textured with "shadow_circle.tga" and drawn at 40 percent opacity.
//
// Callers may rely on: Update answers 0 and leaves the blob where it was when
// the circle image could not be loaded; Render draws the square whatever the
// texture, at the last position Update gave (the origin at first).
#pragma once

#include "LMatrix.h"
#include "LVector3.h"

class LIRasterizer;
class LMesh;

class QZShadowSimple
{
public:
    // Sets the texture manager's root to "//textures", loads the circle and
    // builds the square.
    QZShadowSimple();
    // Destroys the circle texture and deletes the square.
    ~QZShadowSimple();
    QZShadowSimple(const QZShadowSimple&) = delete;
    QZShadowSimple& operator=(const QZShadowSimple&) = delete;

    // Moves the blob to the current scene's player, 1.0 above his feet. 0
    // without the circle texture; 1 otherwise.
    int Update();
    // Draws the blob with alpha blending at opacity 0.4 and sets the opacity
    // back to 1.0. 0 without a square; 1 when every rasterizer call succeeded.
    int Render();

    const LVector3& GetPosition() const { return fPosition; }
    unsigned int GetCircleTexture() const { return fCircleTexture; }
    LMesh* GetMesh() const { return fpMesh; }

private:
    void BuildMesh();

    unsigned int fCircleTexture;
    LMesh* fpMesh;
    LVector3 fPosition;
    LIRasterizer* fpRasterizer;
    LMatrix fWorld;
};
