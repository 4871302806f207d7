// QZHotspotInterviewData: what an interview hotspot reads from its
// "typedata.interview" list: the interview, where its interface opens, the
// witness (the interviewee's name in the scene's character table), the
// bargaining texts and whether the player sits down first.
#pragma once

#include "LVector2.h"
#include "container/LString.h"
#include "scene/QZHotspotTypeData.h"

class QZHotspotInterviewData : public QZHotspotTypeData
{
public:
    LString fInterviewId;
    LVector2 fPosition;
    LString fWitness;
    // One item, or two joined by "|".
    LString fBargainingItem;
    LString fSolvedEvent;
    // Line for item 1, line for item 2, speaker; joined by "|".
    LString fVoiceOvers;
    // One event per item, joined by "|".
    LString fEvents;
    // Line, optional speaker; joined by "|".
    LString fNoItem;
    bool fSeated = false;
};
