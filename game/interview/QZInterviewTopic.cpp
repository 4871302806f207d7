#include "interview/QZInterviewTopic.h"

#include "container/LFloat.h"
#include "container/LPropertyList.h"
#include "container/LVectorString.h"
#include "script/LScriptBuilder.h"
#include "stdlib/LLog.h"

QZInterviewTopic::QZInterviewTopic()
    : fpInterview(nullptr), fRoute(0), fpModes(nullptr), fDelay(0.0f), fGood(false), fBargain(false)
{
}

QZInterviewTopic::~QZInterviewTopic() {}

LString QZInterviewTopic::ToString() const
{
    return FormatDump("QZInterviewTopic", this);
}

int QZInterviewTopic::Create(const LString& aId, const LPropertyList* apRecord)
{
    fId = aId;
    bool found = false;
    fDoneEvent = apRecord != nullptr ? apRecord->GetString(LString(u"doneevent"), &found) : LString();
    fViewedEvent = apRecord != nullptr ? apRecord->GetString(LString(u"viewedevent"), &found) : LString();

    LString dependencies = apRecord != nullptr ? apRecord->GetString(LString(u"dependencies"), &found) : LString();
    if (apRecord == nullptr || !found)
        dependencies = LString(u"script[true]");
    LScriptBuilder* builder = LScriptBuilder::Get();
    if (builder == nullptr || !builder->Build(dependencies, &fDependencies))
        LASSERT_FAILURE(u"Script build failure.");

    fpModes = apRecord != nullptr ? apRecord->GetList(LString(u"modes")) : nullptr;
    if (fpModes == nullptr)
        LASSERT_FAILURE(u"List not found: 'modes'.");

    fBargain = apRecord != nullptr && apRecord->GetBool(LString(u"bargain"), &found);

    fDelayedEvent.Clear();
    fDelay = 0.0f;
    const LString delayed = apRecord != nullptr ? apRecord->GetString(LString(u"delayedevent"), &found) : LString();
    if (apRecord != nullptr && found) {
        LVectorString pieces;
        delayed.Split(LString(u"|"), pieces);
        if (pieces.GetCount() > 0)
            fDelayedEvent = pieces[0];
        if (pieces.GetCount() > 1)
            fDelay = LFloat(pieces[1]).value;
    }
    return 1;
}
