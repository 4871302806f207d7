/*
 * Answers for the creator name "timer" with a new LTimerWin, whose count starts only when its
 * Initialize runs.
 */
#include "stdlib/LTimerWinCreator.h"

#include "memory/LMemoryManager.h"
#include "stdlib/LTimerWin.h"

LTimerWinCreator::LTimerWinCreator() : LIObjectCreator(LString(u"timer")) {}
LTimerWinCreator::~LTimerWinCreator() = default;

LString LTimerWinCreator::ToString() const
{
    return FormatDump("LTimerWinCreator", this);
}

LIObject* LTimerWinCreator::Create()
{
    return LNEW LTimerWin();
}
