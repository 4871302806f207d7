/*
 * Loads the interview settings of a hotspot and runs the trade in which the player hands a person
 * one or two items. Read fills the data that the other methods use. A press reaches Bargain when a
 * bargaining item is set; it opens the action cursor while bargaining is inactive, and otherwise
 * compares the item in the hand with the wanted one. The outcome is recorded as events, and then
 * either the interview begins or a voice line is played.
 */
#include "scene/QZHotspotInterview.h"

#include "Render/LGesturePlayer.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "container/LVectorString.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "scene/QZCharacter.h"
#include "scene/QZHotspotInterviewData.h"
#include "scene/QZScene.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LLog.h"
#include "ui/QZCursor.h"
#include "util/QZOptions.h"

namespace {

// The piece of a "|"-split text, empty when it has fewer pieces.
LString Piece(const LVectorString& aPieces, int aIndex)
{
    // Lets optional pieces be read without a count check at each call. The index must not be
    // negative.
    return aIndex < aPieces.GetCount() ? aPieces[aIndex] : LString();
}

} // namespace

QZHotspotInterview::QZHotspotInterview() {}

QZHotspotInterview::~QZHotspotInterview() {}

// The cast relies on Read having stored this type in fpTypeData; callers still test for null.
QZHotspotInterviewData* QZHotspotInterview::GetInterviewData() const
{
    return static_cast<QZHotspotInterviewData*>(fpTypeData);
}

// Fails when the base class cannot read the entry. Missing interview settings are reported, but
// the hotspot still counts as read.
bool QZHotspotInterview::Read(const LPropertyList& aEntry)
{
    if (!QZHotspot::Read(aEntry))
        return false;
    QZHotspotInterviewData* data = LNEW QZHotspotInterviewData();
    if (data == nullptr)
        return true;
    // Data left by an earlier read is released before the pointer is replaced.
    delete fpTypeData;
    fpTypeData = data;
    // This position stays in force when the entry gives none.
    data->fPosition = LVector2(20.0f, 200.0f);

    const LPropertyList* list = aEntry.GetList(LString(u"typedata.interview"));
    if (list == nullptr) {
        LASSERT_FAILURE(u"'typedata.interview' not found.");
        return true;
    }
    bool found = false;
    LString enabled = list->GetString(LString(u"enabled"), &found);
    if (!found)
        LASSERT_FAILURE(u"'type.interview.enabled' not found.");
    data->fpEnabled = BuildScript(enabled);
    data->fInterviewId = list->GetString(LString(u"interviewid"), &found);

    // The bargaining block is optional. Without it the item stays unset, and an empty item makes a
    // press open the action cursor directly.
    if (const LPropertyList* bargaining = list->GetList(LString(u"bargaining"))) {
        data->fBargainingItem = bargaining->GetString(LString(u"item"), &found);
        if (!found)
            LASSERT_FAILURE(u"");
        data->fSolvedEvent = bargaining->GetString(LString(u"solvedevent"), &found);
        if (!found)
            LASSERT_FAILURE(u"");
        data->fEvents = bargaining->GetString(LString(u"events"), &found);
        data->fVoiceOvers = bargaining->GetString(LString(u"voiceovers"), &found);
        data->fNoItem = bargaining->GetString(LString(u"noitem"), &found);
    }

    LVectorFloat position = list->GetVectorFloat(LString(u"position"), &found);
    if (!found)
        LWARNING(u"'type.interview.position' not found.");
    else
        data->fPosition = LVector2(position.GetCount() > 0 ? position[0] : 0.0f,
                                   position.GetCount() > 1 ? position[1] : 0.0f);
    data->fSeated = list->GetBool(LString(u"seated"), &found);

    // The witness comes from the shared interview list, keyed by the id: "i7" reads "i7.witness".
    // Without a witness, ContinueTalk skips the pose.
    LPropertyList interviews;
    if (interviews.LoadFromFile(LString(u"//interviews/interviews.txt"), true))
        data->fWitness = interviews.GetString(data->fInterviewId + u".witness", &found);
    return true;
}

bool QZHotspotInterview::Read(LIStream&)
{
    LERROR(u"Read NYI.");
    return false;
}

bool QZHotspotInterview::Write(LIStream&)
{
    LERROR(u"Write NYI.");
    return false;
}

// A state named after the interview decides, such as "bargaining_i7_active". A missing state,
// another type or a null value counts as inactive; the type is checked before the value is read as
// a bool.
bool QZHotspotInterview::IsBargainingActive()
{
    const QZHotspotInterviewData* data = GetInterviewData();
    if (data == nullptr || fpStateManager == nullptr)
        return false;
    LIState* state = fpStateManager->GetState(LString(u"bargaining_") + data->fInterviewId + u"_active");
    return state != nullptr && state->GetType() == LIState::TYPE_BOOLEAN && state->GetValue() != nullptr &&
           *static_cast<const bool*>(state->GetValue());
}

// Outside an active trade the ordinary hover cursor applies. During one, a held item is shown
// highlighted over the person, and an item already highlighted is left as it is.
void QZHotspotInterview::UpdateCursor()
{
    const QZHotspotInterviewData* data = GetInterviewData();
    if (fpCursor == nullptr || data == nullptr || data->fBargainingItem.GetLength() == 0 || !IsBargainingActive()) {
        QZHotspot::UpdateCursor();
        return;
    }
    if (!fHovered)
        fpCursor->RestoreCursor(fId);
    else if (fpCursor->GetCurrentKind() == QZCursor::kHeldItem)
        fpCursor->SetCursor(QZCursor::kHeldItemHilight, fId);
    else if (fpCursor->GetCurrentKind() != QZCursor::kHeldItemHilight)
        fpCursor->SetCursor(4, fId);
}

// Two timers with different delays: skill 0 gives 12 and 8, skill 2 gives 48 and 32. An unknown
// skill counts as 1, giving 24 and 16. StartTimerPair sees to it that each starts once per item.
void QZHotspotInterview::StartTimer()
{
    static const float kSurveillance[3] = {12.0f, 24.0f, 48.0f};
    static const float kResearch[3] = {8.0f, 16.0f, 32.0f};
    QZOptions* options = QZOptions::Get();
    int skill = options != nullptr ? options->GetSkill() : 1;
    if (skill < 0 || skill > 2)
        skill = 1;
    StartTimerPair(u"_SU_S", u"_SU_R", kSurveillance[skill]);
    StartTimerPair(u"_RE_S", u"_RE_R", kResearch[skill]);
}

void QZHotspotInterview::Bargain()
{
    const QZHotspotInterviewData* data = GetInterviewData();
    if (data == nullptr || !IsBargainingActive()) {
        OpenActionCursor();
        return;
    }
    // The item in the hand counts wherever the pointer rests when the walk or
    // the turn to the person ends, as for a target.
    if (fpCursor != nullptr && fpCursor->HoldsItem()) {
        // A bar after the first character means two wanted items, as in "a|b", where it is found
        // at index 1.
        if (data->fBargainingItem.Find(u"|", 1) >= 0) {
            BargainTwoItems();
            return;
        }
        // The right item sets the solved event. A wrong one sets nothing, yet the interview begins
        // either way and the hand is emptied.
        if (fpCursor->GetHeldItem() == data->fBargainingItem && fpEventManager != nullptr)
            fpEventManager->AddEvent(data->fSolvedEvent, 0, true);
        fpCursor->SetDefaultCursor(0);
        fpCursor->RestoreCursor(LString());
        BeginInterview(false);
        return;
    }
    // With empty hands the person may have a line to say; without one the press has no effect.
    if (data->fNoItem.GetLength() == 0)
        return;
    LVectorString parts;
    data->fNoItem.Split(LString(u"|"), parts);
    // "x1|guard" plays line x1 spoken by "guard"; plain "x1" falls back to the default speaker.
    PlaySound(Piece(parts, 0), parts.GetCount() >= 2 ? parts[1] : LString(u"tarno"));
}

// Two items may be given in either order. Each has its own event, and the solved event follows
// once both are set.
void QZHotspotInterview::BargainTwoItems()
{
    const QZHotspotInterviewData* data = GetInterviewData();
    if (data == nullptr || fpCursor == nullptr)
        return;
    fpCursor->SetDefaultCursor(0);
    fpCursor->RestoreCursor(LString());

    LVectorString items;
    LVectorString events;
    LVectorString lines;
    data->fBargainingItem.Split(LString(u"|"), items);
    data->fEvents.Split(LString(u"|"), events);
    data->fVoiceOvers.Split(LString(u"|"), lines);
    if (events.GetCount() < 2)
        LASSERT_FAILURE(u"");
    // Three pieces are expected: one line for each item, then the speaker they share.
    if (lines.GetCount() < 3)
        LASSERT_FAILURE(u"");

    const LString held = fpCursor->GetHeldItem();
    // The index of the matching item also picks its event and line, and 1 - given picks the other
    // item's event. For items "a|b" and events "ea|eb", giving b sets eb and then asks for ea.
    for (int given = 0; given < 2; ++given) {
        if (held != Piece(items, given))
            continue;
        const LString own = Piece(events, given);
        const LString other = Piece(events, 1 - given);
        if (fpEventManager != nullptr) {
            fpEventManager->AddEvent(own, 0, true);
            // The other item is still owed: the person says the line for this one and the
            // interview does not begin yet.
            if (!fpEventManager->IsEventSet(other)) {
                PlaySound(Piece(lines, given), Piece(lines, 2));
                return;
            }
            fpEventManager->AddEvent(data->fSolvedEvent, 0, true);
        }
        break;
    }
    fpCursor->SetDefaultCursor(0);
    fpCursor->RestoreCursor(LString());
    BeginInterview(false);
}

// Returns false when no player could be made, in which case no gesture, lip movement or subtitle
// is started either.
bool QZHotspotInterview::PlaySound(const LString& aLineId, const LString& aSpeaker)
{
    // The listener is taken off before the old player is deleted, so its end is not reported as
    // that of the new line.
    if (fpVoicePlayer != nullptr)
        fpVoicePlayer->RemoveListener(this);
    delete fpVoicePlayer;
    fpVoicePlayer = nullptr;
    LISoundManager* sounds = LISoundManager::Get();
    if (sounds != nullptr)
        fpVoicePlayer = sounds->CreateStream(LString(u"bargainVO"), LString(u"//sounds/") + aLineId + u".ogg");
    if (fpVoicePlayer == nullptr) {
        LERROR(u"PlaySound failure. Could not get sound player.");
        return false;
    }
    fpVoicePlayer->SetListener(this);
    if (QZOptions* options = QZOptions::Get())
        fpVoicePlayer->SetVolume(options->volume);

    QZCharacter* speaker = fpScene != nullptr ? fpScene->FindCharacter(aSpeaker) : nullptr;
    StartLineGesture(aLineId, speaker);
    // Lip movement needs the speaker's head type for its path, so it is skipped when the scene has
    // no such character. The sound and subtitle go on without one.
    if (speaker != nullptr)
        StartLineLipSync(aLineId, speaker, LString(u"//dataroot/phonemes/") + speaker->GetHeadType());
    ShowLineSubtitle(aLineId);

    // Gesture, lips and subtitle are set up before the sound starts, the line's motion right after
    // it.
    fpVoicePlayer->Play();
    PlayLineMotion();
    return true;
}
