// QZLighting: the lights of one scene from its "lights_low.txt". One light is
// the global light, used as light 0 in every viewpoint; up to four more are
// chosen per viewpoint camera and used as lights 1 to 4. One named light may
// be the shadow caster, read by the scene's shadow pass.
//
// Callers may rely on: a light of an unsupported type has no description and
// never reaches the rasterizer; a light that is not "on" is never switched on.
#pragma once

#include "container/LString.h"
#include "container/LVectorString.h"

#include <memory>
#include <vector>

class LIRasterizer;
class LLightDesc;

class QZLighting
{
public:
    static constexpr int kSelectedCount = 4;

    QZLighting();
    ~QZLighting();
    QZLighting(const QZLighting&) = delete;
    QZLighting& operator=(const QZLighting&) = delete;

    // Reads the lights of the file (replacing any read before). 1 when the
    // file defined a global light, else 0 (the scene load then fails).
    int CreateFromFile(const LString& aPath, bool aIsVirtualPath);
    // Chooses, in file order, up to four lights that are on and name the
    // camera (or "all" first) in "cameras", then applies them.
    void SelectLights(const LString& aCameraId);
    // Makes the light of that name (case kept) the shadow caster: 1; 0 and
    // the shadow caster unchanged when no light has the name.
    int SetShadowCaster(const LString& aName);
    // Lighting on, lights 0 to 7 off, then the global light as light 0 and the
    // selected lights as 1 to 4. 1 when every rasterizer call succeeded.
    int Apply();

    const LLightDesc* GetShadowCaster() const { return fpShadowCaster; }
    int GetLightCount() const { return fLightCount; }
    int GetGlobalLight() const { return fGlobalLight; }
    int GetSelected(int aSlot) const { return fSelected[aSlot]; }
    const LLightDesc* GetDescription(int aIndex) const { return fDescriptions[aIndex].get(); }

    struct Record
    {
        LString name;
        bool global = false;
        bool on = false;
        bool shadowCaster = false;
        float shadowBlend = 0.0f;
        LVectorString cameras;
    };
    const Record& GetRecord(int aIndex) const { return fRecords[aIndex]; }

private:
    void Clear();

    int fLightCount = 0;
    std::vector<std::unique_ptr<LLightDesc>> fDescriptions;
    std::vector<Record> fRecords;
    int fGlobalLight = -1;
    int fSelected[kSelectedCount] = {-1, -1, -1, -1};
    LIRasterizer* fpRasterizer = nullptr;
    const LLightDesc* fpShadowCaster = nullptr;
};
