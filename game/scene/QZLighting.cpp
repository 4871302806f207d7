/*
 * Loads a scene's lights and hands a chosen few to the rasterizer. CreateFromFile fills
 * descriptions and records side by side, and the global light and the four slots refer to both by
 * file index. SelectLights refills the slots for a camera and ends in Apply, which sets up the
 * rasterizer from these indexes alone. Loading comes first, since it clears any selection and
 * shadow caster made before.
 */
#include "scene/QZLighting.h"

#include "Render/LIRasterizer.h"
#include "Render/LLightDesc.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

namespace {

// Three numbers as a colour of alpha 1; missing numbers read as the vector's
// out-of-range answer.
LColor ReadColor(const LPropertyList& aEntry, const char16_t* apKey)
{
    bool found = false;
    const LVectorFloat v = aEntry.GetVectorFloat(LString(apKey), &found);
    return LColor(v[0], v[1], v[2]);
}

LVector3 ReadVector(const LPropertyList& aEntry, const char16_t* apKey, bool* apFound)
{
    const LVectorFloat v = aEntry.GetVectorFloat(LString(apKey), apFound);
    return LVector3(v[0], v[1], v[2]);
}

} // namespace

// The rasterizer is fetched just once: if there is none at this moment, Apply returns 0 for the
// whole life of the object.
QZLighting::QZLighting() : fpRasterizer(LIRasterizer::Get()) {}

QZLighting::~QZLighting()
{
    Clear();
}

// The slots, the global index and the shadow caster all refer into the two vectors, so they are
// reset together with them.
void QZLighting::Clear()
{
    fDescriptions.clear();
    fRecords.clear();
    fLightCount = 0;
    fGlobalLight = -1;
    for (int& slot : fSelected)
        slot = -1;
    fpShadowCaster = nullptr;
}

int QZLighting::CreateFromFile(const LString& aPath, bool aIsVirtualPath)
{
    Clear();
    LPropertyList file;
    if (!file.LoadFromFile(aPath, aIsVirtualPath)) {
        LASSERT_FAILURE(u"CreateFromFile failure.");
    }
    fLightCount = file.GetCount();
    // Both vectors get their full size before the loop, so a light that ends without a description
    // still keeps its index.
    fDescriptions.resize(fLightCount);
    fRecords.resize(fLightCount);

    bool found = false;
    for (int i = 0; i < fLightCount; ++i) {
        Record& record = fRecords[i];
        record.name = file.GetKey(i);
        // A bare property in place of a group reads as a light without keys.
        LPropertyList empty;
        LPropertyList* entry = file.GetListAt(i);
        LPropertyList& keys = entry != nullptr ? *entry : empty;
        keys.SetIgnoreCase(true);

        const LString type = keys.GetString(LString(u"type"), &found);
        if (type.EqualsIgnoreCase(u"directional") || type.EqualsIgnoreCase(u"point")) {
            const bool directional = type.EqualsIgnoreCase(u"directional");
            std::unique_ptr<LLightDesc> light(LNEW LLightDesc(directional ? LLightDesc::kDirectional : LLightDesc::kPoint));
            if (light == nullptr) {
                LASSERT_FAILURE(u"CreateFromFile failure.");
            } else {
                light->fDiffuse = ReadColor(keys, u"diffuse");
                light->fSpecular = ReadColor(keys, u"specular");
                light->fAmbient = ReadColor(keys, u"ambient");
                if (directional) {
                    const LVector3 direction = ReadVector(keys, u"direction", &found);
                    if (!found)
                        LASSERT_FAILURE(u"");
                    light->fDirection = direction.Normalize(0.0001f);
                } else {
                    light->fPosition = ReadVector(keys, u"position", &found);
                    light->fRange = keys.GetFloat(LString(u"startrange"), &found);
                    light->fFalloff = keys.GetFloat(LString(u"endrange"), &found);
                }
                fDescriptions[i] = std::move(light);
            }
        } else {
            LASSERT_FAILURE(u"Spot lights not yet supported.");
        }

        // The first global light in file order wins. A later one is reported, keeps global false
        // in its record and stays an ordinary light that SelectLights may choose.
        const bool global = keys.GetBool(LString(u"global"), &found);
        if (found && global) {
            if (fGlobalLight < 0) {
                record.global = true;
                fGlobalLight = i;
            } else {
                LASSERT_FAILURE(u"Found more than 1 global light.");
            }
        }
        record.on = keys.GetBool(LString(u"on"), &found);
        record.shadowCaster = keys.GetBool(LString(u"shadowcaster"), &found);
        const float blend = keys.GetFloat(LString(u"shadowblend"), &found);
        if (found)
            record.shadowBlend = blend;
        // A light without this key keeps an empty camera list, so SelectLights passes it over; the
        // global light needs no cameras.
        const LVectorString cameras = keys.GetVectorString(LString(u"cameras"), &found);
        if (found)
            record.cameras = cameras;
    }
    if (fGlobalLight < 0) {
        LASSERT_FAILURE(u"Global light not found.");
        return 0;
    }
    return 1;
}

// The global light can take a slot too. If lights 0 (global), 2, 3, 5 and 6 match, the slots hold
// 0, 2, 3 and 5; Apply then uses 2, 3 and 5 as rasterizer lights 2 to 4 and leaves light 1 off.
void QZLighting::SelectLights(const LString& aCameraId)
{
    int count = 0;
    for (int i = 0; i < fLightCount && count < kSelectedCount; ++i) {
        const Record& record = fRecords[i];
        if (!record.on || record.cameras.GetCount() == 0)
            continue;
        // "all" is matched with its case; "All" names no camera.
        if (record.cameras[0] == LString(u"all") || record.cameras.Contains(aCameraId))
            fSelected[count++] = i;
    }
    // Unfilled slots are emptied, or lights of the previous camera would stay on.
    for (int k = count; k < kSelectedCount; ++k)
        fSelected[k] = -1;
    Apply();
}

// The first light of the name wins. The caster is null, though 1 is returned, when that light has
// no description.
int QZLighting::SetShadowCaster(const LString& aName)
{
    for (int i = 0; i < fLightCount; ++i) {
        if (fRecords[i].name == aName) {
            fpShadowCaster = fDescriptions[i].get();
            return 1;
        }
    }
    return 0;
}

int QZLighting::Apply()
{
    if (fpRasterizer == nullptr)
        return 0;
    bool ok = fpRasterizer->SetLightingEnable(true);
    // The call stands before "&& ok" here and below, so a failed step does not keep the later ones
    // from running.
    for (unsigned int n = 0; n < 8; ++n)
        ok = fpRasterizer->SetLightEnable(n, false) && ok;

    // A global light without a description (an unsupported type) leaves
    // light 0 off rather than handing the rasterizer nothing.
    if (fGlobalLight >= 0 && fRecords[fGlobalLight].on && fDescriptions[fGlobalLight] != nullptr) {
        ok = fpRasterizer->SetLight(0, *fDescriptions[fGlobalLight]) && ok;
        ok = fpRasterizer->SetLightEnable(0, true) && ok;
    }
    for (int k = 0; k < kSelectedCount; ++k) {
        const int index = fSelected[k];
        if (index < 0 || index == fGlobalLight || !fRecords[index].on || fDescriptions[index] == nullptr)
            continue;
        ok = fpRasterizer->SetLight(k + 1, *fDescriptions[index]) && ok;
        ok = fpRasterizer->SetLightEnable(k + 1, true) && ok;
    }
    return ok ? 1 : 0;
}
