/*
 * Draws a textured square under the player in place of a real shadow. The constructor builds the
 * square once around its own origin; Update then copies the player's position from the current
 * scene, and Render writes that position into the world matrix and draws. Update should therefore
 * run before Render in a frame, or the square is drawn at its previous place. The position and the
 * matrix are the only state that changes after construction.
 */
#include "scene/QZShadowSimple.h"

#include "LImage.h"
#include "Render/LIRasterizer.h"
#include "Render/LIndexBuffer.h"
#include "Render/LMesh.h"
#include "Render/LMeshSubset.h"
#include "Render/LTextureManager.h"
#include "Render/LVertexBuffer.h"
#include "memory/LMemoryManager.h"
#include "scene/QZCharacter.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"

namespace {

// Position (x, y, z) and texture coordinates (u, v) of the square's corners.
const float kSquare[] = {
    -15.0f, 0.0f, 15.0f, 0.0f, 0.0f,
    15.0f, 0.0f, 15.0f, 1.0f, 0.0f,
    -15.0f, 0.0f, -15.0f, 0.0f, 1.0f,
    15.0f, 0.0f, -15.0f, 1.0f, 1.0f,
};
// Two triangles that share the diagonal from corner 0 to corner 3. Both run round in the same
// direction, so they face the same side; reversing just one would make it face away.
const unsigned int kIndices[] = {0, 3, 2, 1, 3, 0};
constexpr float kOpacity = 0.4f;

} // namespace

QZShadowSimple::QZShadowSimple()
    : fCircleTexture(0), fpMesh(nullptr), fPosition(0.0f, 0.0f, 0.0f), fpRasterizer(nullptr),
      fWorld(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)
{
    LTextureManager* textures = LTextureManager::Get();
    if (textures != nullptr) {
        textures->SetRoot(LString(u"//textures"));
        fCircleTexture = textures->CreateTexture(LString(u"shadow_circle.tga"));
    }
    // Borrowed and kept for the object's life; the destructor does not delete it.
    fpRasterizer = LIRasterizer::Get();
    BuildMesh();
}

QZShadowSimple::~QZShadowSimple()
{
    LTextureManager* textures = LTextureManager::Get();
    // Handle 0 means that no texture was made, so there is nothing to give back.
    if (textures != nullptr && fCircleTexture != 0)
        textures->DestroyTexture(fCircleTexture);
    delete fpMesh;
}

int QZShadowSimple::Update()
{
    if (fCircleTexture == 0)
        return 0;
    QZSceneManager* manager = QZSceneManager::Get();
    QZScene* scene = manager != nullptr ? manager->GetCurrentScene() : nullptr;
    QZCharacter* player = scene != nullptr ? scene->GetPlayer() : nullptr;
    if (player != nullptr) {
        fPosition = player->GetPosition();
        // The square lies flat at height 0 of its own coordinates. Raising it keeps it from
        // sharing the floor's depth: feet at (100, 0, 50) put it at (100, 1, 50).
        fPosition.y += 1.0f;
    }
    return 1;
}

int QZShadowSimple::Render()
{
    if (fpMesh == nullptr)
        return 0;
    if (fpRasterizer == nullptr)
        return 0;
    // Only the translation row is written. The rest stays the identity from the constructor, so
    // the square never turns or scales with the player.
    fWorld.m41 = fPosition.x;
    fWorld.m42 = fPosition.y;
    fWorld.m43 = fPosition.z;
    bool ok = fpRasterizer->SetTransform(LTS_WORLD, fWorld);
    // The call stands before "&& ok" so that it runs even after an earlier failure. With the
    // operands swapped, one failed call would skip the rest, including the reset of the opacity.
    ok = fpRasterizer->SetAlphaBlendEnable(true) && ok;
    ok = fpRasterizer->SetBlendFunc(LBLEND_SRCALPHA, LBLEND_INVSRCALPHA) && ok;
    ok = fpRasterizer->SetBlend(kOpacity) && ok;
    ok = fpMesh->Render() && ok;
    ok = fpRasterizer->SetBlend(1.0f) && ok;
    return ok ? 1 : 0;
}

void QZShadowSimple::BuildMesh()
{
    fpMesh = LNEW LMesh();
    if (fpMesh == nullptr)
        return;
    LVertexBuffer* vertices = LNEW LVertexBuffer();
    if (vertices != nullptr) {
        vertices->Create(3, kSquare, 4);
        fpMesh->SetVertexBuffer(vertices);
    }
    LMeshSubset* subset = LNEW LMeshSubset(2, 4, 0, 0);
    if (subset == nullptr)
        return;
    LIndexBuffer* indices = LNEW LIndexBuffer();
    if (indices != nullptr) {
        indices->Create(2, kIndices, 6);
        subset->SetIndexBuffer(indices);
    }
    LImage* image = nullptr;
    LTextureManager* textures = LTextureManager::Get();
    // The material gets a texture of its own, apart from fCircleTexture, which decides only
    // whether Update follows the player.
    if (LImage::CreateImage(LString(u"//textures/shadow_circle.tga"), &image) && textures != nullptr)
        subset->GetMaterial().fTextureHandle = textures->CreateTexture(LString(u"simpleshadow"), image);
    // The texture holds its own copy of the pixels.
    delete image;
    fpMesh->AddSubset(subset);
    fpMesh->SetFlag(LMesh::kIndexed);
    fpMesh->ClearFlag(LMesh::kWireframe);
}
