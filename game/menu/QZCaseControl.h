// QZCaseControl: closes cases. It watches every event; a case's final event
// ends the case being played ("sta_selectedcase" 0) and raises its closed
// event, and once the first three cases are closed "evt_cases123_solved"
// is raised, once. Created by Get, which registers it.
#pragma once

#include "event/LEventListener.h"
#include "object/LBase.h"

class QZCaseControl : public LBase, public LEventListener
{
public:
    // Created on first call, owned by QZCleaner and listening at priority 0.
    static QZCaseControl* Get();

    // Withdraws the event listener.
    ~QZCaseControl() override;

    void OnEvent(LEvent* apEvent) override;

    LString ToString() const override;

private:
    QZCaseControl();

    static QZCaseControl* sInstance;
};
