#include "util/QZSelectedCase.h"

#include "container/LString.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "util/QZWholeNumber.h"

int QZSelectedCase()
{
    LStateManager* states = LStateManager::Get();
    LIState* state = states != nullptr ? states->GetState(LString(u"sta_selectedcase")) : nullptr;
    if (state == nullptr || state->GetType() != LIState::TYPE_NUMBER || state->GetValue() == nullptr)
        return 0;
    int selected = 0;
    return QZWholeNumber(*static_cast<const float*>(state->GetValue()), selected) ? selected : 0;
}
