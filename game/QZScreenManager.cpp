#include "QZScreenManager.h"

#include "QZScreen.h"
#include "container/LString.h"
#include "container/LVector.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"
#include "ui/QZScreenFader.h"
#include "util/QZCleaner.h"

QZScreenManager* QZScreenManager::sInstance = nullptr;

QZScreenManager* QZScreenManager::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZScreenManager();
        if (sInstance == nullptr) {
            LERROR(u"QZScreenManager creation failure.");
            return nullptr;
        }
        if (QZCleaner* cleaner = QZCleaner::Get())
            cleaner->AddInstance(sInstance);
    }
    return sInstance;
}

// Fetching the fader first registers it with the cleaner before the
// manager, so the manager is deleted first.
QZScreenManager::QZScreenManager()
    : fpStack(LNEW LVector()), fpFader(QZScreenFader::Get()), fpOutgoing(nullptr), fBusy(false), fFadingOut(false)
{
}

QZScreenManager::~QZScreenManager()
{
    if (fpFader != nullptr && QZScreenFader::Get() == fpFader)
        fpFader->RemoveListener(this);
    delete fpStack;
    fpStack = nullptr;
    if (sInstance == this)
        sInstance = nullptr;
}

bool QZScreenManager::PushScreen(QZScreen* apScreen)
{
    if (apScreen == nullptr) {
        LASSERT_FAILURE(u"PushScreen failure. NULL arg.");
        return false;
    }
    return fpStack != nullptr && fpStack->Add(apScreen);
}

bool QZScreenManager::PopScreen(QZScreen** oppScreen)
{
    void* item = nullptr;
    const bool removed = fpStack != nullptr && fpStack->RemoveAt(fpStack->GetCount() - 1, &item);
    if (oppScreen != nullptr)
        *oppScreen = static_cast<QZScreen*>(item);
    return removed;
}

bool QZScreenManager::RemoveScreen(QZScreen* apScreen)
{
    if (apScreen != nullptr && apScreen == fpOutgoing)
        fpOutgoing = nullptr;
    return fpStack != nullptr && fpStack->Remove(apScreen);
}

void QZScreenManager::Clear()
{
    if (fpStack != nullptr)
        fpStack->Clear();
}

QZScreen* QZScreenManager::GetTopScreen() const
{
    const int count = GetCount();
    return count > 0 ? static_cast<QZScreen*>((*fpStack)[count - 1]) : nullptr;
}

int QZScreenManager::FindScreen(QZScreen* apScreen) const
{
    return fpStack != nullptr ? fpStack->IndexOf(apScreen) : -1;
}

bool QZScreenManager::IsIdle() const
{
    return !fBusy && (fpFader == nullptr || !fpFader->IsFading());
}

int QZScreenManager::GetCount() const
{
    return fpStack != nullptr ? fpStack->GetCount() : 0;
}

bool QZScreenManager::PushFade(QZScreen* apScreen)
{
    if (fBusy)
        return false;
    if (apScreen == nullptr) {
        LASSERT_FAILURE(u"PushFade failure. NULL arg.");
        return false;
    }
    if (QZScreen* top = GetTopScreen()) {
        top->Deactivate();
        fpOutgoing = top;
        bool result = PushScreen(apScreen);
        if (fpFader == nullptr)
            return false;
        fFadingOut = true;
        result = fpFader->SetListener(this) && result;
        result = fpFader->FadeOut() && result;
        return result;
    }
    bool result = PushScreen(apScreen);
    apScreen->Enter();
    if (fpFader == nullptr)
        return false;
    // The start of this fade-in reaches the fader's earlier listener, so the
    // first transition does not set busy.
    result = fpFader->FadeIn() && result;
    result = fpFader->SetListener(this) && result;
    return result;
}

bool QZScreenManager::PopFade(QZScreen** oppScreen)
{
    if (oppScreen == nullptr || *oppScreen != nullptr) {
        LASSERT_FAILURE(u"Invalid arg.");
        return false;
    }
    if (fBusy)
        return false;
    PopScreen(oppScreen);
    if (*oppScreen == nullptr)
        LASSERT_FAILURE(u"PopFade failure. NULL arg.");
    if (GetTopScreen() == nullptr) {
        LASSERT_FAILURE(u"PopFade failure.");
        return false;
    }
    (*oppScreen)->Deactivate();
    fpOutgoing = *oppScreen;
    if (fpFader == nullptr)
        return false;
    fFadingOut = true;
    bool result = fpFader->SetListener(this);
    result = fpFader->FadeOut() && result;
    return result;
}

void QZScreenManager::OnFade(int aCode)
{
    switch (aCode) {
    case 0:
        fBusy = true;
        break;
    case 1:
        fBusy = false;
        break;
    case 2:
        if (fFadingOut) {
            // At black. A screen removed or deleted during the fade-out was
            // forgotten: only what is still known is exited and entered.
            QZScreen* outgoing = fpOutgoing;
            fpOutgoing = nullptr;
            fFadingOut = false;
            if (outgoing != nullptr)
                outgoing->Exit();
            if (QZScreen* top = GetTopScreen())
                top->Enter();
            if (fpFader != nullptr)
                fpFader->FadeIn();
        } else {
            if (fpFader != nullptr)
                fpFader->RemoveListener(this);
            fBusy = false;
        }
        break;
    default:
        break;
    }
}

LString QZScreenManager::ToString() const
{
    return FormatDump("QZScreenManager", this);
}
