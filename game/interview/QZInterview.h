// QZInterview: one witness or expert interview, handed out by
// QZInterviewManager. The scene reads its witness and becomes its listener
// while it runs over the scene.
#pragma once

#include "container/LString.h"
#include "object/LBase.h"

class LVector2;
class QZHotspot;
class QZInterviewListener;

class QZInterview : public LBase
{
public:
    // The name of the witness character (empty for none).
    LString GetWitness();
    void SetListener(QZInterviewListener* apListener);
    // Screen position of the interview interface.
    void SetPosition(const LVector2& aPosition);

    // The interview hotspot the player sat down on (not owned); when the
    // interview ends the player stands up with it as listener. A hotspot
    // that is deleted clears it when it is itself.
    QZHotspot* fpSeatHotspot = nullptr;
};
