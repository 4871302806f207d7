// QZHotspotInterview: the hotspot on a character that can be interviewed.
// Besides the general actions it offers talk, which turns the interviewee
// toward the player, seats the player for a seated interview and starts the
// interview over the scene. While the interview's bargaining state
// ("bargaining_" + interview id + "_active") is true, a click asks for the
// bargaining item (or two items) first. Analyze starts the surveillance and
// research timers.
#pragma once

#include "scene/QZHotspot.h"

class QZHotspotInterviewData;

class QZHotspotInterview : public QZHotspot
{
public:
    QZHotspotInterview();
    ~QZHotspotInterview() override;

    using QZHotspot::PlaySound;
    using QZHotspot::Read;

    // QZHotspot::Read, then "typedata.interview"; true.
    bool Read(const LPropertyList& aEntry) override;
    // Target cursor (held item: held item with hilight) while bargaining is
    // active, else the general hover cursor.
    void UpdateCursor() override;
    // "_SU_" and "_RE_" pairs of the operating item.
    void StartTimer() override;
    // Not supported: "Read NYI." / "Write NYI.", false.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;

    // The click while a bargaining item is set: the action cursor when
    // bargaining is not active, else the held item is given (or the no-item
    // line plays).
    void Bargain();
    void BargainTwoItems();
    // Plays a bargaining line spoken by the scene character aSpeaker; false
    // (after "PlaySound failure. Could not get sound player.") without a
    // sound player.
    bool PlaySound(const LString& aLineId, const LString& aSpeaker);
    // Whether the bargaining state of the interview exists and is true.
    bool IsBargainingActive();

    QZHotspotInterviewData* GetInterviewData() const;
};
