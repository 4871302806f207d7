// The player's footsteps: the ground areas, their sounds and the steps of walk and run.
#include "scene/QZCharacter.h"

#include "LPolygon.h"
#include "Render/LAnimationCtrl.h"
#include "Render/LNavigationRKV.h"
#include "Render/LSteeringRKV.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LHashKeyList.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"
#include "util/QZOptions.h"

#include <string>

namespace {

// The key of a footstep area's sound player: its index in file order.
LString AreaKey(int aIndex)
{
    return LString(std::to_string(aIndex).c_str());
}

} // namespace

void QZCharacter::DeleteFootsteps()
{
    delete fpDefaultStep;
    fpDefaultStep = nullptr;
    for (int i = 0; i < fAreaCount; ++i)
        delete fpAreas[i].fpPolygon;
    delete[] fpAreas;
    fpAreas = nullptr;
    fAreaCount = 0;
    if (fpAreaSounds != nullptr) {
        for (int i = 0; i < fpAreaSounds->GetCount(); ++i)
            delete static_cast<LISoundPlayer*>(fpAreaSounds->GetAt(i));
        delete fpAreaSounds;
        fpAreaSounds = nullptr;
    }
}

void QZCharacter::LoadFootsteps(const LPropertyList& aSounds)
{
    bool found = false;
    const LString defaultId = aSounds.GetString(LString(u"defaultsound"), &found);
    if (!found)
        LASSERT_FAILURE(u"Default footstep sound missing");

    LPropertyList catalogue;
    catalogue.LoadFromFile(LString(u"//sounds/footsteps.txt"), true);

    // The default sound is replaced below, after the areas.
    LISoundPlayer* oldDefault = fpDefaultStep;
    fpDefaultStep = nullptr;
    DeleteFootsteps();
    fpAreaSounds = LNEW LHashKeyList(7, false);

    LISoundManager* sounds = LISoundManager::Get();
    const float volume = QZOptions::Get()->volume;
    LPropertyList* entries = aSounds.GetList(LString(u"sounds"));
    const int count = entries != nullptr ? entries->GetCount() : 0;
    if (count > 0)
        fpAreas = LNEW QZFootstepArea[static_cast<size_t>(count)];
    for (int i = 0; i < count; ++i) {
        LPropertyList* entry = entries->GetListAt(i);
        if (entry == nullptr)
            continue;
        const int index = fAreaCount++;
        QZFootstepArea& area = fpAreas[index];
        area.fSoundId = entry->GetString(LString(u"soundid"), &found);
        if (!found)
            LASSERT_FAILURE(LString());
        const LString file = catalogue.GetString(area.fSoundId, &found);
        if (!found)
            LASSERT_FAILURE(LString());
        LISoundPlayer* player =
            found && sounds != nullptr ? sounds->CreateSample(area.fSoundId, LString(u"//sounds/") + file) : nullptr;
        if (player != nullptr) {
            player->SetVolume(volume);
            fpAreaSounds->Add(AreaKey(index), player, false);
        }
        area.fGroundMesh = entry->GetString(LString(u"groundmesh"), &found);
        if (!found)
            LASSERT_FAILURE(LString());
        const LVectorFloat coords = entry->GetVectorFloat(LString(u"polygon.coords"), &found);
        if (!found)
            LASSERT_FAILURE(LString());
        const bool closed = entry->GetBool(LString(u"polygon.closed"), &found);
        area.fpPolygon = LNEW LPolygon(coords, closed);
    }

    delete oldDefault;
    const LString defaultFile = catalogue.GetString(defaultId, &found);
    fpDefaultStep = found && sounds != nullptr
                        ? sounds->CreateSample(LString(u"leftfoot"), LString(u"//sounds/") + defaultFile)
                        : nullptr;
    if (fpDefaultStep != nullptr)
        fpDefaultStep->SetVolume(volume);
    else
        LASSERT_FAILURE(LString());
}

void QZCharacter::UpdateFootsteps()
{
    if (!fIsPlayer)
        return;
    LSteeringRKV* steering = PlayerSteering();
    const int gait = steering != nullptr ? steering->GetGait() : 0;
    int cycle;
    const int* footKeys;
    if (gait == 2) {
        cycle = 23;
        footKeys = fRunFootKeys;
    } else if (gait == 1 || gait == 3 || gait == 4) {
        cycle = 37;
        footKeys = fWalkFootKeys;
    } else {
        fLastFootKey = -1;
        fLastFootGait = 0;
        return;
    }
    LAnimationCtrl* controller = GetAnimationCtrl();
    if (controller == nullptr)
        return;
    const int key = KeyIndex(*controller->GetSlot(0)) % cycle;
    if (key < 0) {
        fLastFootKey = -1;
        return;
    }
    // A step falls on the update whose key has come to a foot key since the
    // last one: a long frame that carries the clip over a foot key, or over
    // its end and on past the start, still makes the step. On the first
    // update of a walk or of a new gait (whose clip starts anew) the keys
    // before are unknown: the foot key and the one after it count, as when
    // the keys come one by one.
    int last = fLastFootKey;
    if (last < 0 || fLastFootGait != gait)
        last = key - 2;
    fLastFootKey = key;
    fLastFootGait = gait;
    // Key 0 sounds no step of its own: a foot key 0 falls on key 1.
    const auto came = [key, last](int aFootKey) {
        const int foot = aFootKey < 1 ? 1 : aFootKey;
        if (key >= last)
            return last < foot && foot <= key;
        return last < foot || foot <= key; // the clip started over
    };

    bool step = false;
    if (fFootToggle && came(footKeys[0])) {
        step = true;
        fFootToggle = false;
    }
    if (!fFootToggle && came(footKeys[1])) {
        fFootToggle = true;
        step = true;
    }
    if (!step)
        return;

    LNavigationRKV* navigation = PlayerNavigation();
    if (navigation == nullptr)
        return;
    const LVector2 point(navigation->GetPosition().x, navigation->GetPosition().y);
    for (int i = 0; i < fAreaCount; ++i) {
        if (fpAreas[i].fpPolygon == nullptr || !fpAreas[i].fpPolygon->ContainsPoint(point))
            continue;
        LISoundPlayer* player =
            fpAreaSounds != nullptr ? static_cast<LISoundPlayer*>(fpAreaSounds->Find(AreaKey(i))) : nullptr;
        if (player != nullptr)
            player->Play();
        return;
    }
    if (fpDefaultStep != nullptr)
        fpDefaultStep->Play();
}
