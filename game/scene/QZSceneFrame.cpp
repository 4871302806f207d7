// The scene's per-frame work: moving and animating its characters (Update)
// and composing the picture of the viewpoint (Render). Kept apart from the
// scene's loading and input; both run only between Enter and Exit.
#include "scene/QZScene.h"

#include "Gdi/LRenderer.h"
#include "Gdi/LSprite.h"
#include "Render/LCamera.h"
#include "Render/LDrawElement.h"
#include "Render/LIRasterizer.h"
#include "Render/LShadowBuffer.h"
#include "container/LVector.h"
#include "scene/QZAmbientAnimPlayer.h"
#include "scene/QZCharacter.h"
#include "scene/QZHotspot.h"
#include "scene/QZLighting.h"
#include "scene/QZNavigation.h"
#include "scene/QZShadowSimple.h"
#include "script/LScript.h"

namespace {

// The share of the shadow volumes' own darkening; the shadow buffer does the
// darkening that shows.
constexpr float kShadowVolumeShade = 0.25f;

// The frame's work goes through the engine character's operations (the game
// character overrides those it extends).
LCharacter* Engine(QZCharacter* apCharacter)
{
    return apCharacter;
}

bool ShowsPicture(const LSprite* apSprite)
{
    return apSprite != nullptr && (apSprite->GetTextureHandle() != 0 || apSprite->GetTileGroup() != nullptr);
}

} // namespace

int QZScene::Update()
{
    if (!fEntered)
        return 1;
    bool ok = true;
    LCharacter* player = Engine(fpPlayer);
    if (player != nullptr) {
        ok = player->UpdateFromSteering() && ok;
        QZNavigation* navigation = QZNavigation::Get();
        if (navigation != nullptr)
            navigation->UpdateCharacterPosition(player);
        ok = player->Update() && ok;
    }
    // The blob's own answer does not count: without its picture it just
    // stays where it is.
    if (fSimpleShadowOn && fpSimpleShadow != nullptr)
        fpSimpleShadow->Update();
    for (int i = 0; i < fNPCCount; ++i) {
        LCharacter* character = Engine(fppNPCs[i]);
        if (character == nullptr || !character->IsCharacterActive())
            continue;
        // A character the scene gave no steering stands where his data put
        // him: the copy only starts his idle clip, and is no failure.
        const bool copied = character->UpdateFromSteering();
        ok = (copied || !character->HasSteering()) && ok;
        ok = character->Update() && ok;
    }
    return ok ? 1 : 0;
}

int QZScene::Render()
{
    if (!fEntered)
        return 1;
    LCamera* camera = fpCutCamera != nullptr ? fpCutCamera : fpCamera;
    const bool cutCamera = fpCutCamera != nullptr;
    LRenderer* renderer = LRenderer::Get();
    if (renderer == nullptr || camera == nullptr)
        return 0;

    // A cut entry without a background file still holds a sprite, without a
    // picture: that cut shows the viewpoint's background.
    LSprite* cutBackground = ShowsPicture(fpCutBackground) ? fpCutBackground : nullptr;

    // Flat layers under the characters.
    renderer->BeginRender();
    LSprite* background = cutBackground != nullptr ? cutBackground : fpBackground;
    if (background == nullptr || !background->Render(renderer)) {
        renderer->EndRender();
        return 0;
    }
    if (!cutCamera && fpAmbientPlayer != nullptr)
        fpAmbientPlayer->RenderBackground(renderer);
    // Unless a cut shows its own background, each hotspot draws its display
    // member while its display condition holds.
    if (cutBackground == nullptr && fpHotspots != nullptr)
        for (int i = 0; i < fpHotspots->GetCount(); ++i)
            static_cast<QZHotspot*>((*fpHotspots)[i])->Render(renderer);
    renderer->EndRender();

    if (!camera->Apply())
        return 0;

    // The depth mesh fills only the depth buffer: the background stays
    // visible and hides the parts of characters behind its surfaces.
    LIRasterizer* rasterizer = fpRasterizer != nullptr ? fpRasterizer : LIRasterizer::Get();
    if (rasterizer != nullptr) {
        rasterizer->SetColorWriteEnable(false);
        rasterizer->SetAlphaBlendEnable(false);
        rasterizer->SetZBufferEnable(true);
        rasterizer->SetZWriteEnable(true);
        if (fpDepthMesh != nullptr)
            fpDepthMesh->Render();
        rasterizer->SetColorWriteEnable(true);
    }

    LCharacter* player = Engine(fpPlayer);
    if (player != nullptr)
        player->SkinElements();
    for (int i = 0; i < fNPCCount; ++i)
        if (fppNPCs[i] != nullptr)
            Engine(fppNPCs[i])->SkinElements();

    // Only the player casts a shadow.
    if (fSimpleShadowOn && fpSimpleShadow != nullptr) {
        fpSimpleShadow->Render();
    } else if (fpShadowBuffer != nullptr && player != nullptr) {
        fpShadowBuffer->Begin();
        player->UpdateShadows(fpLighting != nullptr ? fpLighting->GetShadowCaster() : nullptr, camera);
        player->RenderShadows(kShadowVolumeShade);
        fpShadowBuffer->Render(fShadowBlend);
    }

    if (!camera->Apply())
        return 0;
    if (fpLighting != nullptr)
        fpLighting->Apply();
    if (player != nullptr)
        player->Render();
    for (int i = 0; i < fNPCCount; ++i)
        if (fppNPCs[i] != nullptr)
            Engine(fppNPCs[i])->Render();

    // Flat layers over the characters.
    renderer->BeginRender();
    if (!cutCamera) {
        for (int i = 0; i < fDecalCount; ++i)
            if (fppDecals[i] != nullptr)
                fppDecals[i]->Render(renderer);
        if (fpAmbientPlayer != nullptr)
            fpAmbientPlayer->RenderForeground(renderer);
    }
    if (fpCutDecals != nullptr) {
        const int count = fpCutDecals->GetCount();
        for (int i = 0; i < count; ++i) {
            LSprite* decal = static_cast<LSprite*>((*fpCutDecals)[i]);
            LScript* condition = nullptr;
            if (fpCutConditions != nullptr && i < fpCutConditions->GetCount())
                condition = static_cast<LScript*>((*fpCutConditions)[i]);
            const bool shown = fpCutConditions == nullptr || (condition != nullptr && condition->Evaluate());
            if (decal != nullptr && shown)
                decal->Render(renderer);
        }
    }
    renderer->EndRender();
    return 1;
}
