/*
 * Draws the mouse pointer as a display group in the root of the display tree. Construction names
 * the group, enters it in the root, registers for mouse moves and shows it; a move then
 * repositions the group. The state table maps ids to objects that the group owns, so adding or
 * removing a state has to change both, while switching states only sets active flags.
 */
#include "Gdi/LCursor.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Input/LMouse.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LLog.h"

LCursor* LCursor::sInstance = nullptr;
bool LCursor::sDestroyed = false;

namespace {
const float kCursorZ = 10000.0f;
const float kMouseOrder = -1000.0f;
} // namespace

LCursor* LCursor::Get()
{
    if (sInstance != nullptr || sDestroyed)
        return sInstance;
    sInstance = LNEW LCursor();
    if (sInstance == nullptr) {
        LERROR(u"LCursor creation failure.");
        return nullptr;
    }
    if (LCleaner* cleaner = LCleaner::Get())
        cleaner->AddInstance(sInstance);
    return sInstance;
}

LCursor::LCursor() : fStates(7, false), fpGroup(LNEW LDisplayGroup()), fShown(false), fInTree(false)
{
    if (fpGroup != nullptr) {
        // Id and z come before the insertion: a group refuses a member with an empty id, and picks
        // the member's place from the z it has at that moment.
        fpGroup->SetId(LString(u"cursorgroup"));
        fpGroup->SetRelativeZ(kCursorZ);
        if (LDisplayManager* display = LDisplayManager::Get())
            fInTree = display->AddMember(fpGroup);
    }
    if (LMouse* mouse = LMouse::Get())
        mouse->AddListener(this, kMouseOrder);
    // fShown starts false, so this counts as a change and really activates the group and puts it
    // at the pointer.
    Show(true);
}

LCursor::~LCursor()
{
    // At shut-down the mouse may be gone already; it is not made again.
    if (LMouse* mouse = LMouse::GetExisting())
        mouse->RemoveListener(this);
    // A display manager destroyed first has deleted the group with its tree.
    if (!fInTree || LDisplayManager::Get() != nullptr)
        delete fpGroup;
    fpGroup = nullptr;
    if (sInstance == this) {
        sInstance = nullptr;
        sDestroyed = true;
    }
}

LString LCursor::ToString() const
{
    return FormatDump("LCursor", this);
}

bool LCursor::AddState(const LString& aId, LIDisplayObject* apObject)
{
    if (apObject == nullptr || fpGroup == nullptr) {
        LERROR(u"AddState failure. Invalid arg.");
        return false;
    }
    const bool entered = fStates.Insert(aId, apObject);
    if (!entered)
        LASSERT_FAILURE(u"");
    if (fpGroup->AddMember(apObject, true))
        return true;
    // The group does not own the object: the table must not name it.
    if (entered) {
        // Reached only when this call made the entry; after a refused duplicate id the entry
        // belongs to an earlier object and stays.
        void* removed = nullptr;
        fStates.Remove(aId, &removed);
    }
    return false;
}

bool LCursor::SetState(const LString& aId)
{
    // The id is looked up before any object is touched, so an unknown id leaves the present state
    // as it is. With three states and index 1 the loop passes false, true, false.
    const int index = fStates.IndexOf(aId);
    if (index < 0) {
        LERROR(LString(u"SetState failure. Invalid id:") + aId);
        return false;
    }
    bool ok = true;
    for (int i = 0; i < fStates.GetCount(); ++i) {
        auto* object = static_cast<LIDisplayObject*>(fStates.GetAt(i));
        if (!object->SetActive(i == index))
            ok = false;
    }
    return ok;
}

bool LCursor::RemoveState(const LString& aId, LIDisplayObject** oppObject)
{
    void* value = nullptr;
    if (!fStates.Remove(aId, &value))
        return false;
    auto* object = static_cast<LIDisplayObject*>(value);
    if (fpGroup != nullptr)
        fpGroup->RemoveMember(object);
    if (oppObject != nullptr)
        *oppObject = object;
    return true;
}

bool LCursor::Show(bool aShow)
{
    if (aShow == fShown)
        return true;
    fShown = aShow;
    if (fpGroup == nullptr)
        return false;
    fpGroup->SetActive(aShow);
    if (LMouse* mouse = LMouse::Get())
        fpGroup->SetPosition(mouse->GetPosition());
    return true;
}

bool LCursor::SetRelativeZ(float aZ)
{
    LDisplayManager* display = LDisplayManager::Get();
    LDisplayGroup* root = display != nullptr ? display->GetRoot() : nullptr;
    // The root finds the group by the id set in the constructor and inserts it again, since a new
    // z alone would not change its drawing place.
    return root != nullptr && root->SetMemberRelativeZ(LString(u"cursorgroup"), aZ);
}

void LCursor::OnMouseMove(const LVector2& aPosition)
{
    if (fpGroup != nullptr)
        fpGroup->SetPosition(aPosition);
}
