#include "QZScreenManager.h"

#include "QZScreen.h"
#include "container/LString.h"
#include "container/LVector.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LLog.h"
#include "ui/QZScreenFader.h"
#include "util/QZCleaner.h"
#include "util/QZListenerSwitch.h"

#include <algorithm>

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
    : fpStack(LNEW LVector()), fpFader(QZScreenFader::Get()), fpOutgoing(nullptr), fBusy(false), fFadingOut(false),
      fWaiting(WAIT_NONE), fWaitListening(false), fWaitRelay(*this), fChanges(0)
{
}

QZScreenManager::~QZScreenManager()
{
    QZSwitchListener(&LFrameManager::GetExisting, static_cast<LFrameListener*>(&fWaitRelay), fWaitListening, false);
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
    if (fpStack == nullptr || !fpStack->Add(apScreen))
        return false;
    ++fChanges;
    return true;
}

bool QZScreenManager::PopScreen(QZScreen** oppScreen)
{
    void* item = nullptr;
    const bool removed = fpStack != nullptr && fpStack->RemoveAt(fpStack->GetCount() - 1, &item);
    if (removed) {
        ++fChanges;
        // PopFade pops the screen it still has to exit at black.
        if (item != fpOutgoing)
            Forget(static_cast<QZScreen*>(item));
    }
    if (oppScreen != nullptr)
        *oppScreen = static_cast<QZScreen*>(item);
    return removed;
}

bool QZScreenManager::RemoveScreen(QZScreen* apScreen)
{
    if (apScreen != nullptr && apScreen == fpOutgoing)
        fpOutgoing = nullptr;
    Forget(apScreen);
    if (fpStack == nullptr || !fpStack->Remove(apScreen))
        return false;
    ++fChanges;
    return true;
}

void QZScreenManager::Clear()
{
    if (fWaiting != WAIT_NONE && fpOutgoing != nullptr) {
        Forget(fpOutgoing);
        fpOutgoing = nullptr;
    }
    if (fpStack != nullptr && fpStack->GetCount() > 0) {
        for (int i = 0; i < fpStack->GetCount(); ++i)
            if ((*fpStack)[i] != fpOutgoing)
                Forget(static_cast<QZScreen*>((*fpStack)[i]));
        fpStack->Clear();
        ++fChanges;
    }
}

bool QZScreenManager::EnterScreen(QZScreen* apScreen)
{
    if (apScreen == nullptr || IsEntered(apScreen))
        return false;
    // The screens below are covered now: no longer on top, they are entered
    // again when they come back there.
    for (int i = FindScreen(apScreen) - 1; i >= 0; --i)
        Forget(static_cast<QZScreen*>((*fpStack)[i]));
    fEntered.push_back(apScreen);
    apScreen->Enter();
    return true;
}

bool QZScreenManager::IsEntered(QZScreen* apScreen) const
{
    return apScreen != nullptr && std::find(fEntered.begin(), fEntered.end(), apScreen) != fEntered.end();
}

void QZScreenManager::Forget(QZScreen* apScreen)
{
    fEntered.erase(std::remove(fEntered.begin(), fEntered.end(), apScreen), fEntered.end());
}

void QZScreenManager::ExitOutgoing(QZScreen* apScreen)
{
    if (apScreen == nullptr)
        return;
    Forget(apScreen);
    apScreen->Exit();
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
        return StartFadeOut() && result;
    }
    const bool result = PushScreen(apScreen);
    if (fpFader == nullptr) {
        EnterScreen(apScreen);
        return false;
    }
    if (OtherFadeRuns()) {
        // Entered when that fade has ended, and faded in from there.
        fBusy = true;
        Wait(WAIT_ENTER);
        return result;
    }
    return EnterAndFadeIn(false) && result;
}

bool QZScreenManager::PopFade(QZScreen** oppScreen)
{
    if (oppScreen == nullptr || *oppScreen != nullptr) {
        LASSERT_FAILURE(u"Invalid arg.");
        return false;
    }
    if (fBusy)
        return false;
    // The screen popped stays known as entered: it is exited at black.
    fpOutgoing = GetTopScreen();
    PopScreen(oppScreen);
    if (*oppScreen == nullptr)
        LASSERT_FAILURE(u"PopFade failure. NULL arg.");
    if (GetTopScreen() == nullptr) {
        LASSERT_FAILURE(u"PopFade failure.");
        Forget(fpOutgoing);
        fpOutgoing = nullptr;
        return false;
    }
    (*oppScreen)->Deactivate();
    if (fpFader == nullptr)
        return false;
    fFadingOut = true;
    return StartFadeOut();
}

bool QZScreenManager::OtherFadeRuns() const
{
    return fpFader != nullptr && fpFader->IsFading() && fpFader->GetListener() != this;
}

bool QZScreenManager::StartFadeOut()
{
    if (OtherFadeRuns()) {
        // The stack has changed already; the fade to black follows the
        // other fade. Meanwhile the switch counts as running.
        fBusy = true;
        Wait(WAIT_FADE_OUT);
        return true;
    }
    bool result = fpFader->SetListener(this);
    result = fpFader->FadeOut() && result;
    return result;
}

// On an empty stack: the new screen is entered and fades in from black.
// Asked for on an idle fader, the start of this fade-in reaches the fader's
// earlier listener, so the first transition does not set busy. After a wait
// for another user's fade the manager listens first: that user has heard
// the end of its own fade and hears nothing of this one.
bool QZScreenManager::EnterAndFadeIn(bool aListenFirst)
{
    EnterScreen(GetTopScreen());
    if (fpFader == nullptr)
        return false;
    bool result = !aListenFirst || fpFader->SetListener(this);
    result = fpFader->FadeIn() && result;
    if (!aListenFirst)
        result = fpFader->SetListener(this) && result;
    return result;
}

void QZScreenManager::Wait(Waiting aWaiting)
{
    fWaiting = aWaiting;
    QZSwitchListener(&LFrameManager::Get, static_cast<LFrameListener*>(&fWaitRelay), fWaitListening,
                     aWaiting != WAIT_NONE);
}

bool QZScreenManager::NothingLeftToDo() const
{
    QZScreen* top = GetTopScreen();
    const bool exitLeft = fpOutgoing != nullptr && IsEntered(fpOutgoing);
    const bool enterLeft = top != nullptr && !IsEntered(top);
    return !exitLeft && !enterLeft;
}

void QZScreenManager::TakeWaitingFade()
{
    if (fWaiting == WAIT_NONE || OtherFadeRuns())
        return;
    const Waiting waiting = fWaiting;
    Wait(WAIT_NONE);
    // The stack may have changed under the other user's fade: what that
    // user did is not done again.
    if (NothingLeftToDo()) {
        fpOutgoing = nullptr;
        fFadingOut = false;
        fBusy = false;
        return;
    }
    if (waiting == WAIT_ENTER) {
        // Busy again from the start of the fade-in, whose end sets the
        // stack idle.
        fBusy = false;
        EnterAndFadeIn(true);
    } else {
        StartFadeOut();
    }
}

void QZScreenManager::SwapAtBlack()
{
    // A screen removed or deleted during the fade-out was forgotten: only
    // what is still known is exited and entered.
    QZScreen* outgoing = fpOutgoing;
    fpOutgoing = nullptr;
    fFadingOut = false;
    ExitOutgoing(outgoing);
    EnterScreen(GetTopScreen());
    if (fpFader == nullptr)
        return;
    if (OtherFadeRuns()) {
        // The screen entered started a fade of its own: the picture is left
        // to it, and the switch is over.
        fBusy = false;
        return;
    }
    fpFader->SetListener(this);
    fpFader->FadeIn();
}

void QZScreenManager::EndTakenSwitch()
{
    QZScreen* outgoing = fpOutgoing;
    const bool swap = fFadingOut;
    fpOutgoing = nullptr;
    fFadingOut = false;
    fBusy = false;
    if (!swap)
        return;
    ExitOutgoing(outgoing);
    EnterScreen(GetTopScreen());
}

void QZScreenManager::OnFade(int aCode)
{
    switch (aCode) {
    case 0:
        fBusy = true;
        break;
    case 1:
        // Another user made itself the fader's listener while this switch
        // faded: its end will never come here.
        if (fBusy && fWaiting == WAIT_NONE && fpFader != nullptr && fpFader->GetListener() != this)
            EndTakenSwitch();
        else
            fBusy = false;
        break;
    case 2:
        if (fFadingOut) {
            SwapAtBlack();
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
