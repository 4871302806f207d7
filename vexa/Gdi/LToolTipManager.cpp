#include "Gdi/LToolTipManager.h"

#include "Gdi/LDisplayManager.h"
#include "Gdi/LToolTip.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

LToolTipManager* LToolTipManager::sInstance = nullptr;

LToolTipManager* LToolTipManager::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    sInstance = LNEW LToolTipManager();
    if (sInstance == nullptr)
        LERROR(u"LToolTipManager creation failure.");
    return sInstance;
}

LToolTipManager::LToolTipManager() : fToolTips(7, false)
{
}

LToolTip* LToolTipManager::CreateToolTip(LIFont* apFont, const LString& aId, float aRelativeZ)
{
    if (fToolTips.IndexOf(aId) >= 0) {
        LERROR(LString(u"CreateToolTip failure. Duplicate id:") + aId);
        return nullptr;
    }
    LToolTip* tip = LNEW LToolTip();
    if (tip == nullptr)
        return nullptr;
    tip->SetId(aId);
    tip->SetRelativeZ(aRelativeZ);
    tip->Create(apFont);
    if (!fToolTips.Insert(aId, tip)) {
        LERROR(u"Add failure.");
        delete tip;
        return nullptr;
    }
    LDisplayManager* display = LDisplayManager::Get();
    if (display == nullptr || !display->AddMember(tip)) {
        LERROR(LString(u"AddGroup failure:") + aId);
        // The root refused the tooltip, most likely for a top-level group of
        // the same id: only the tooltip leaves again, that group stays.
        if (!RemoveToolTip(aId, nullptr))
            LASSERT_FAILURE(u"");
        delete tip;
        return nullptr;
    }
    return tip;
}

LToolTip* LToolTipManager::GetToolTip(const LString& aId) const
{
    return static_cast<LToolTip*>(fToolTips.Find(aId));
}

bool LToolTipManager::RemoveToolTip(const LString& aId, LToolTip** oppToolTip)
{
    void* value = nullptr;
    if (!fToolTips.Remove(aId, &value))
        return false;
    LToolTip* tip = static_cast<LToolTip*>(value);
    if (oppToolTip != nullptr)
        *oppToolTip = tip;
    // The tooltip leaves the root by object, and only when it is a member
    // there: a top-level group of the same id is not the tooltip's, and a
    // tooltip the root is deleting (at shut-down) has left its table already.
    if (tip == nullptr || tip->GetGroup() == nullptr)
        return true;
    LDisplayManager* display = LDisplayManager::Get();
    if (display == nullptr || tip->GetGroup() != display->GetRoot() || !display->RemoveMember(tip))
        LASSERT_FAILURE(u"");
    return true;
}
