/*
 * Looks the state up again at every call, so a changed case shows at once.
 */
#include "util/QZSelectedCase.h"

#include "container/LString.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "util/QZWholeNumber.h"

int QZSelectedCase()
{
    int selected = 0;
    QZReadSelectedCase(selected);
    return selected;
}

bool QZReadSelectedCase(int& aCase)
{
    aCase = 0;
    LStateManager* states = LStateManager::Get();
    LIState* state = states != nullptr ? states->GetState(LString(u"sta_selectedcase")) : nullptr;
    if (state == nullptr)
        return false;
    // Another type or a null value ends here as true with 0; 3.7 gives 3, NaN gives false.
    return state->GetType() != LIState::TYPE_NUMBER || state->GetValue() == nullptr
           || QZWholeNumber(*static_cast<const float*>(state->GetValue()), aCase);
}
