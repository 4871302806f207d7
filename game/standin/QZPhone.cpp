// Stand-in, replaced by the PDA issue: made and registered as the real one, with no behaviour.
#include "pda/QZPhone.h"

QZPhone* QZPhone::Get()
{
    // Never deleted, like the real one; kept out of the heap so that the
    // leak report stays about the game's own blocks.
    static QZPhone sInstance;
    return &sInstance;
}

void QZPhone::Clear() {}
