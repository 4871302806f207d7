// A character's description: making and deleting it, Create, and the helpers its files share.
#include "scene/QZCharacter.h"

#include "Render/LAnimation.h"
#include "Render/LAnimationSlot.h"
#include "Render/LDrawElement.h"
#include "Render/LGestureAnimManager.h"
#include "Render/LGesturePlayer.h"
#include "Render/LNavigationRKV.h"
#include "Render/LSteeringRKV.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "crt/crt.h"
#include "memory/LMemoryManager.h"
#include "scene/QZNavigation.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"
#include "stdlib/LMemoryStream.h"
#include "util/QZWholeNumber.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>

LPropertyList* QZCharacter::sEyeTable = nullptr;
// Raised by the constructor and lowered by the destructor; reaching 0 is what frees the eye table.
int QZCharacter::sInstanceCount = 0;

namespace {

const char16_t* const kPhoneIdle = u"//animations/Cell-Phone_idle_M.kva1";

// The last character of the path picks the reader: "x.kva1" goes to Read, a path with another
// ending to ReadOlderFormat. The length test keeps an empty path from being indexed at -1.
bool EndsInOne(const LString& aPath)
{
    return aPath.GetLength() > 0 && aPath.GetAt(aPath.GetLength() - 1) == u'1';
}

// A clip file read whole into memory; an unreadable file is reported and
// the clip is read from the empty stream.
LAnimation* ReadClipFile(const LString& aPath)
{
    LMemoryStream stream(1024, -1);
    if (!stream.LoadFromFile(aPath, true))
        LASSERT_FAILURE(LString());
    // Reading has to begin at the first byte, wherever loading left the position.
    stream.SetPosition(0);
    LAnimation* clip = LNEW LAnimation();
    if (EndsInOne(aPath))
        clip->Read(stream);
    else
        clip->ReadOlderFormat(stream, aPath);
    // The clip belongs to the caller; Create stores it in a member that the destructor deletes.
    return clip;
}

} // namespace

// A prop mesh read as ReadClip reads clips.
LDrawElement* QZCharacter::ReadProp(const LString& aPath)
{
    // The caller owns the element that comes back, unlike the clips of SharedClip, which stay with
    // the store.
    LMemoryStream stream(1024, -1);
    if (!stream.LoadFromFile(aPath, true))
        LASSERT_FAILURE(LString());
    stream.SetPosition(0);
    LDrawElement* element = LNEW LDrawElement();
    if (EndsInOne(aPath))
        element->Read(stream);
    else
        element->ReadOlderFormat(stream, 0);
    return element;
}

// The clip of the shared clip store under "//animations"; null when it
// cannot be read.
LAnimation* QZCharacter::SharedClip(const LString& aName)
{
    LGestureAnimManager* clips = LGestureAnimManager::Get();
    if (clips == nullptr)
        return nullptr;
    // The store is shared, so the root is set at each call and the lookup does not depend on what
    // was set before.
    clips->SetRoot(LString(u"//animations"));
    const unsigned int handle = clips->CreateAnimation(aName);
    return handle != 0 ? clips->GetObject(handle) : nullptr;
}

float QZCharacter::Duration(const LAnimationSlot& aSlot)
{
    // An empty slot counts as 0 seconds long; KeyIndex relies on this to avoid dividing by zero.
    return aSlot.clip != nullptr ? aSlot.clip->GetDuration() : 0.0f;
}

// A clip's key count as read from its file, held to what an int holds.
int QZCharacter::KeyCount(const LAnimation* apClip)
{
    const unsigned int keys = apClip != nullptr ? apClip->GetKeyCount() : 0u;
    // A count above INT_MAX could turn negative in the cast, so it is cut to INT_MAX first.
    return keys > static_cast<unsigned int>(INT_MAX) ? INT_MAX : static_cast<int>(keys);
}

// The clip key the slot's time stands at: time / duration x key count,
// held to the int range.
int QZCharacter::KeyIndex(const LAnimationSlot& aSlot)
{
    const float duration = Duration(aSlot);
    if (aSlot.clip == nullptr || duration <= 0.0f)
        return 0;
    // At 0.5 s of a 2 s clip with 40 keys this is 0.25 x 40 = key 10. At the full 2 s it is 40,
    // one past the last key index, as the result is not held to the key count.
    const double key = std::floor(static_cast<double>(aSlot.time) / duration * static_cast<double>(KeyCount(aSlot.clip)));
    int index = 0;
    if (QZWholeNumber(key, index))
        return index;
    // A key that does not fit an int becomes the limit on its own side.
    return key > 0.0 ? INT_MAX : INT_MIN;
}

LSteeringRKV* QZCharacter::PlayerSteering()
{
    // Null while there is no navigation object, so callers have to test the answer.
    QZNavigation* navigation = QZNavigation::Get();
    return navigation != nullptr ? navigation->GetSteering() : nullptr;
}

LNavigationRKV* QZCharacter::PlayerNavigation()
{
    QZNavigation* navigation = QZNavigation::Get();
    return navigation != nullptr ? navigation->GetNavigation() : nullptr;
}

QZCharacter::QZCharacter()
    : fMinInterval(0.0f), fMaxInterval(0.0f), fpGestures(nullptr), fGestureCount(0), fBusy(false),
      fAmbientPaused(false), fNextAmbientTime(0.0f), fTotalWeight(0), fpGesturePlayer(nullptr),
      fpAmbientClip(nullptr), fIsPlayer(false), fpInterviewIdle(nullptr), fpLookAtPoint(nullptr),
      fpDoneLookAtPoint(nullptr), fSeated(false), fpSeatedIdle(nullptr), fpPhoneIdle(nullptr), fTurning(false),
      fpTurnClip(nullptr), fTurnAngle(0.0f), fTurned(0.0f), fTargetFacing(0.0f, 1.0f), fWalkTurn(false),
      fWalkStartKey(0), fWalkTarget(0.0f, 0.0f), fWalkGait(1), fWalkPutOff(false), fAccelerating(false), fLastClipTime(0.0f),
      fRampTime(0.0f), fSpeed(0.0f), fMaxSpeed(48.0f), fpListener(nullptr), fRequestedActionCode(0),
      fIdleDeadline(0.0f), fActionCode(0), fpActionClip(nullptr), fpHandProp(nullptr), fHandPropVisible(false),
      fpBlipSound(nullptr), fpDefaultStep(nullptr), fWalkFootKeys{14, 32}, fRunFootKeys{0, 12}, fFootToggle(true),
      fpAreas(nullptr), fAreaCount(0), fpAreaSounds(nullptr), fPocketPending(false), fPocketPropKind(0),
      fpPocketProp(nullptr), fLookAtActive(false), fpLookAtTarget(nullptr), fLookAtHorizontal(0.0f),
      fLookAtVertical(0.0f), fLookAtBlend(0.0f), fLookAtDirection(1), fLookAtStart(0.0f), fLookAtSpeed(3.0f),
      fpHeadFrame(nullptr), fpNeckFrame(nullptr)
{
    // The table is kept even when loading fails, so later characters find it non-null and do not
    // try the file again.
    if (sEyeTable == nullptr) {
        sEyeTable = LNEW LPropertyList();
        if (!sEyeTable->LoadFromFile(LString(u"//characters/eyes.txt"), true))
            LASSERT_FAILURE(LString());
    }
    ++sInstanceCount;
}

QZCharacter::~QZCharacter()
{
    // The gesture player is stopped before the clips below are deleted. The ambient, action and
    // turn clips are not deleted here, as they belong to the clip store.
    DeleteGesturePlayer();
    delete[] fpGestures;
    fpGestures = nullptr;
    delete fpInterviewIdle;
    delete fpPhoneIdle;
    delete fpLookAtPoint;
    delete fpDoneLookAtPoint;
    DeleteFootsteps();
    delete fpSeatedIdle;
    delete fpHandProp;
    delete fpBlipSound;
    delete fpPocketProp;
    fpLookAtTarget = nullptr;
    fpHeadFrame = nullptr;
    fpNeckFrame = nullptr;
    // Setting the pointer back to null lets the next character constructed load the table again.
    if (--sInstanceCount == 0) {
        delete sEyeTable;
        sEyeTable = nullptr;
    }
}

LString QZCharacter::ToString() const
{
    return FormatDump("QZCharacter", this);
}

float QZCharacter::Now() const
{
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

float QZCharacter::DrawAmbientPause() const
{
    // With intervals 4 and 10 and r at 0.25, the pause is 4 + 0.25 x 6 = 5.5 seconds.
    const float r = static_cast<float>(std::rand()) / 32767.0f;
    return fMinInterval + r * (fMaxInterval - fMinInterval);
}

void QZCharacter::DeleteGesturePlayer()
{
    // Create and the destructor both come through here, so a player that is already gone must be
    // accepted; the null set at the end makes a second call harmless.
    if (fpGesturePlayer == nullptr)
        return;
    fpGesturePlayer->Stop();
    delete fpGesturePlayer;
    fpGesturePlayer = nullptr;
}

// May run again on the same character: it first drops what an earlier description left behind,
// then reads the game keys, and leaves the engine's part to LCharacter::Create.
bool QZCharacter::Create(const LPropertyList& aDescription, const LString* apShadowCachePath)
{
    fSeated = false;
    delete fpSeatedIdle;
    fpSeatedIdle = nullptr;
    delete fpLookAtPoint;
    fpLookAtPoint = nullptr;
    delete fpDoneLookAtPoint;
    fpDoneLookAtPoint = nullptr;
    delete fpInterviewIdle;
    fpInterviewIdle = nullptr;

    std::srand(static_cast<unsigned int>(std::time(nullptr)));

    const float now = Now();
    delete[] fpGestures;
    fpGestures = nullptr;
    // Reset together with the array, as GetGesture checks its index against this count alone.
    fGestureCount = 0;
    fTotalWeight = 0;
    fBusy = false;
    fAmbientPaused = false;
    DeleteGesturePlayer();
    // Only forgotten, not deleted: the clip belongs to the store.
    fpAmbientClip = nullptr;
    fTurning = false;
    fWalkGait = 1;
    fWalkPutOff = false;
    fAccelerating = false;
    fMaxSpeed = 48.0f;
    // With the timer at 42 the deadline is 52, so a new character does not count as idle straight
    // away.
    fIdleDeadline = now + kIdleGrace;
    // Cleared here, so a SetIsPlayer made before Create would be lost.
    fIsPlayer = false;
    fActionCode = 0;
    fpActionClip = nullptr;
    delete fpHandProp;
    fpHandProp = nullptr;
    delete fpPocketProp;
    fpPocketProp = nullptr;
    fPocketPending = false;
    // The same starting keys as in the constructor.
    fWalkFootKeys[0] = 14;
    fWalkFootKeys[1] = 32;
    fRunFootKeys[0] = 0;
    fRunFootKeys[1] = 12;
    fFootToggle = true;
    fLastFootKey = -1;
    fLastFootGait = 0;
    DeleteFootsteps();
    delete fpBlipSound;
    fpBlipSound = nullptr;

    bool found = false;
    // The interview section and each of its keys are optional; what is missing leaves its pointer
    // null and is not reported.
    if (LPropertyList* interview = aDescription.GetList(LString(u"interview"))) {
        const LString idle = interview->GetString(LString(u"idleanim"), &found);
        if (found)
            fpInterviewIdle = ReadClipFile(LString(u"//animations/") + idle);
        LVectorFloat point = interview->GetVectorFloat(LString(u"lookat"), &found);
        // Three elements are read, so the list under this key has to hold at least three numbers;
        // the same goes for "donelookat" below.
        if (found)
            fpLookAtPoint = LNEW LVector3(point[0], point[1], point[2]);
        point = interview->GetVectorFloat(LString(u"donelookat"), &found);
        if (found)
            fpDoneLookAtPoint = LNEW LVector3(point[0], point[1], point[2]);
    }

    if (LPropertyList* ambient = aDescription.GetList(LString(u"animations.ambient"))) {
        fMinInterval = ambient->GetFloat(LString(u"mininterval"), &found);
        if (!found) {
            LASSERT_FAILURE(LString());
            fMinInterval = 0.0f;
        }
        fMaxInterval = ambient->GetFloat(LString(u"maxinterval"), &found);
        if (!found) {
            LASSERT_FAILURE(LString());
            fMaxInterval = 0.0f;
        }
        LPropertyList* gestures = ambient->GetList(LString(u"gestures"));
        if (gestures == nullptr) {
            LASSERT_FAILURE(LString());
        } else {
            // The first pass counts the entries that are lists and the second fills just those, so
            // the array fits exactly: four entries with one that is no list make an array of 3 and
            // end with fGestureCount at 3.
            int lists = 0;
            for (int i = 0; i < gestures->GetCount(); ++i)
                if (gestures->GetListAt(i) != nullptr)
                    ++lists;
            if (lists > 0)
                fpGestures = LNEW QZGestureEntry[static_cast<size_t>(lists)];
            for (int i = 0; i < gestures->GetCount(); ++i) {
                LPropertyList* entry = gestures->GetListAt(i);
                if (entry == nullptr)
                    continue;
                QZGestureEntry& gesture = fpGestures[fGestureCount++];
                gesture.fClipName = entry->GetString(LString(u"gesture"), &found);
                if (!found)
                    LASSERT_FAILURE(LString());
                // A gesture without a weight is reported but keeps its place with weight 0, adding
                // nothing to the total: weights 3, 0 and 5 give 8.
                gesture.fWeight = entry->GetInt(LString(u"weight"), &found);
                if (!found) {
                    LASSERT_FAILURE(LString());
                    gesture.fWeight = 0;
                }
                fTotalWeight += gesture.fWeight;
            }
        }
        // The pause is drawn from both intervals, so it has to follow their reading. It is drawn
        // even when the gesture list is missing.
        fNextAmbientTime = now + DrawAmbientPause();
    }

    // Optional and not reported when missing. Loading the clip does not seat the character;
    // fSeated stays false.
    const LString seated = aDescription.GetString(LString(u"animations.seated.anim01.file"), &found);
    if (found)
        fpSeatedIdle = ReadClipFile(LString(u"//animations/") + seated);

    delete fpPhoneIdle;
    // Read for each character, whatever its description says.
    fpPhoneIdle = ReadClipFile(LString(kPhoneIdle));

    fName = aDescription.GetString(LString(u"name"), &found);
    if (!found) {
        LASSERT_FAILURE(u"'name' not found.");
        // A missing name is reported and left empty; it does not stop the creation.
        fName = LString();
    }

    // This alone decides the result: missing game keys are at most reported and never make Create
    // fail by themselves.
    return LCharacter::Create(aDescription, apShadowCachePath);
}

const QZGestureEntry* QZCharacter::GetGesture(int aIndex) const
{
    // The count is 0 whenever there is no array, so a null fpGestures is never indexed.
    return aIndex >= 0 && aIndex < fGestureCount ? &fpGestures[aIndex] : nullptr;
}
