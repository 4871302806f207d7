#include "QZScreenManager.h"

#include "QZScreen.h"
#include "QZScreenWork.h"
#include "container/LString.h"
#include "container/LVector.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LLog.h"
#include "ui/QZScreenFader.h"
#include "ui/QZSubtitle.h"
#include "util/QZCleaner.h"
#include "util/QZListenerSwitch.h"

#include <algorithm>

QZScreenManager* QZScreenManager::sInstance = nullptr;

QZScreenRequest QZScreenRequest::Work(QZScreenWork* apWork, int aTag, bool aFade)
{
    QZScreenRequest request;
    request.fade = aFade;
    request.work = apWork;
    request.tag = aTag;
    return request;
}

QZScreenRequest QZScreenRequest::Leave(QZScreen* apScreen)
{
    QZScreenRequest request;
    request.fade = true;
    request.remove = apScreen;
    return request;
}

QZScreenRequest QZScreenRequest::Back(QZScreen* apScreen)
{
    QZScreenRequest request = Leave(apScreen);
    request.back = apScreen;
    return request;
}

namespace {

bool ChangesNothing(const QZScreenRequest& aRequest)
{
    return !aRequest.clear && aRequest.remove == nullptr && !aRequest.pop && aRequest.push == nullptr
           && aRequest.work == nullptr;
}

// The stack as it stands.
std::vector<QZScreen*> Screens(const LVector* apStack)
{
    std::vector<QZScreen*> stack;
    for (int i = 0; apStack != nullptr && i < apStack->GetCount(); ++i)
        stack.push_back(static_cast<QZScreen*>((*apStack)[i]));
    return stack;
}

// The request's changes made to a plain stack (its work is not foreseen).
void Foresee(std::vector<QZScreen*>& aStack, const QZScreenRequest& aRequest)
{
    if (aRequest.clear)
        aStack.clear();
    if (aRequest.remove != nullptr) {
        auto place = std::find(aStack.begin(), aStack.end(), aRequest.remove);
        if (place != aStack.end())
            aStack.erase(place);
    }
    if (aRequest.pop && !aStack.empty() && !(aRequest.fade && aStack.size() < 2))
        aStack.pop_back();
    if (aRequest.push != nullptr)
        aStack.push_back(aRequest.push);
}

// The stack as the waiting requests leave it.
std::vector<QZScreen*> Coming(const LVector* apStack, const std::deque<QZScreenRequest>& aQueue)
{
    std::vector<QZScreen*> stack = Screens(apStack);
    for (const QZScreenRequest& request : aQueue)
        Foresee(stack, request);
    return stack;
}

} // namespace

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
    : fpStack(LNEW LVector()), fpFader(QZScreenFader::Get()), fPhase(kIdle), fNested(0), fCalling(0),
      fPumping(false), fpCalledWork(nullptr), fpShown(nullptr), fpEntering(nullptr), fpArriving(nullptr),
      fEarlier(0), fShownDeactivated(false), fUnsettled(false), fWaitOut(false), fOnFrames(false), fRelay(*this)
{
}

QZScreenManager::~QZScreenManager()
{
    QZSwitchListener(&LFrameManager::GetExisting, static_cast<LFrameListener*>(&fRelay), fOnFrames, false);
    if (fpFader != nullptr && QZScreenFader::GetExisting() == fpFader)
        fpFader->RemoveListener(this);
    delete fpStack;
    fpStack = nullptr;
    if (sInstance == this)
        sInstance = nullptr;
}

// A request is carried out as soon as it is asked when nothing waits before
// it: at black, or, without a fade and without work, while no fade to black
// runs. Work is always called from the manager's own loop.
bool QZScreenManager::CarriedOutNow(const QZScreenRequest& aRequest) const
{
    if (aRequest.work != nullptr)
        return false;
    const bool nothingBefore = fCalling > 0 ? fNested == 0 : fQueue.empty();
    if (!nothingBefore)
        return false;
    if (fPhase == kBlack)
        return true;
    return !aRequest.fade && (fPhase == kIdle || fPhase == kFadingIn);
}

bool QZScreenManager::Ask(const QZScreenRequest& aRequest)
{
    if (ChangesNothing(aRequest))
        return false;
    if (CarriedOutNow(aRequest)) {
        Apply(aRequest);
        return true;
    }
    if (fCalling > 0) {
        fQueue.insert(fQueue.begin() + static_cast<long>(fNested), aRequest);
        ++fNested;
        return true;
    }
    fQueue.push_back(aRequest);
    Pump();
    return true;
}

bool QZScreenManager::Apply(const QZScreenRequest& aRequest, QZScreen** oppPopped)
{
    if (fpStack == nullptr)
        return false;
    QZScreen* top = GetTopScreen();
    bool result = true;
    // A line belongs to the screen that put it up: the player leaving that
    // screen takes it along, so that it fades with the screen.
    if (aRequest.back != nullptr) {
        if (QZSubtitle* bar = QZSubtitle::GetExisting())
            bar->EndLinesOf(aRequest.back);
    }
    if (aRequest.clear)
        fpStack->Clear();
    if (aRequest.remove != nullptr)
        result = fpStack->Remove(aRequest.remove) != 0;
    if (aRequest.pop) {
        if (aRequest.fade && GetCount() < 2) {
            // A faded pop that found no screen to come back to when its turn
            // came: the stack stays as it is.
            LASSERT_FAILURE(u"PopFade failure.");
            result = false;
        } else if (GetCount() > 0) {
            void* item = nullptr;
            result = fpStack->RemoveAt(GetCount() - 1, &item) != 0;
            if (oppPopped != nullptr)
                *oppPopped = static_cast<QZScreen*>(item);
        }
    }
    if (aRequest.push != nullptr) {
        result = fpStack->Add(aRequest.push) != 0;
        if (result && aRequest.push != fpShown)
            fpArriving = aRequest.push;
    }
    if (GetTopScreen() != top || fpShown != GetTopScreen())
        fUnsettled = true;
    // The screen that leaves the top under a fade stops taking input before
    // the picture fades.
    if (aRequest.fade && fpShown != nullptr && fpShown != GetTopScreen() && !fShownDeactivated) {
        fShownDeactivated = true;
        if (fCalling == 0)
            fNested = 0;
        ++fCalling;
        Tell(fpShown, 'D');
        fpShown->Deactivate();
        --fCalling;
    }
    // At black the screen that is no longer the top exits at once (once its
    // own Enter has returned, when the change comes from there); the new top
    // is entered when everything due at this black is done.
    if (fPhase == kBlack && fpShown != nullptr && fpShown != GetTopScreen() && fpShown != fpEntering)
        ExitShown();
    UpdateFrames();
    return result;
}

void QZScreenManager::Pump()
{
    if (fCalling > 0 || fPumping)
        return;
    fPumping = true;
    while (fPhase == kIdle && !fQueue.empty()) {
        const QZScreenRequest request = fQueue.front();
        fQueue.pop_front();
        if (ChangesNothing(request))
            continue;
        if (request.fade) {
            BeginFaded(request);
            continue;
        }
        Apply(request);
        if (request.work != nullptr) {
            CallWork(request);
            // The changes the work made are shown at once, unless more
            // requests wait (the last of them shows them).
            if (fQueue.empty())
                Settle();
            // Nothing faded: the picture is as clear as it was.
            FadeInEnded();
        }
    }
    fPumping = false;
    UpdateFrames();
}

void QZScreenManager::BeginFaded(const QZScreenRequest& aRequest)
{
    // On an empty stack the picture is taken to be black already.
    const bool black = GetCount() == 0;
    fCurrent = aRequest;
    fPhase = kFadingOut;
    Apply(aRequest);
    if (aRequest.work == nullptr && GetTopScreen() == fpShown && !fShownDeactivated) {
        // The screen shown stays the top: there is nothing to fade for.
        fCurrent = QZScreenRequest();
        fPhase = kIdle;
        fUnsettled = false;
        UpdateFrames();
        return;
    }
    if (black)
        AtBlack();
    else
        StartFade(true);
}

void QZScreenManager::StartFade(bool aOut)
{
    if (fpFader == nullptr) {
        if (aOut)
            AtBlack();
        else
            FadeInEnded();
        return;
    }
    if (OtherFadeRuns()) {
        // Another user's fade is let run to its end.
        fPhase = kWaiting;
        fWaitOut = aOut;
        UpdateFrames();
        return;
    }
    fPhase = aOut ? kFadingOut : kFadingIn;
    fpFader->SetListener(this);
    if (aOut)
        fpFader->FadeOut(); // black already: AtBlack runs inside
    else
        fpFader->FadeIn();
}

void QZScreenManager::AtBlack()
{
    fPhase = kBlack;
    // The screen that left the top exits before anything else happens.
    if (fpShown != nullptr && (fpShown != GetTopScreen() || fShownDeactivated))
        ExitShown();
    const QZScreenRequest current = fCurrent;
    fCurrent = QZScreenRequest();
    if (current.work != nullptr)
        CallWork(current);
    // The requests asked during the fade to black are carried out at this
    // black in their order, up to one that would cover a screen pushed for
    // this black before it is entered (or does work, which may): that one,
    // and those after it, wait for the picture to be clear again and each
    // comes with its own fade.
    // So a screen asked for is shown before what was asked after it, never
    // left under it unseen. The requests asked at this black (by a work, an
    // Enter or an Exit) belong to it and are carried out here all the same.
    fEarlier = fQueue.size();
    bool held = false;
    for (;;) {
        while (!fQueue.empty()) {
            const bool earlier = fQueue.size() <= fEarlier;
            if (earlier && (held || Buries(fQueue.front()))) {
                held = true;
                break;
            }
            const QZScreenRequest request = fQueue.front();
            fQueue.pop_front();
            if (earlier)
                --fEarlier;
            Apply(request);
            if (request.work != nullptr)
                CallWork(request);
        }
        Settle();
        if (fQueue.size() <= fEarlier && !fUnsettled)
            break;
    }
    fEarlier = 0;
    StartFade(false);
}

bool QZScreenManager::Buries(const QZScreenRequest& aRequest) const
{
    if (fpArriving == nullptr || fpArriving == fpShown || fpArriving != GetTopScreen())
        return false;
    // What a work does to the stack is not foreseen: it may push a screen
    // over the one arriving (a title card shown by a scene loaded at black).
    if (aRequest.work != nullptr)
        return true;
    std::vector<QZScreen*> stack = Screens(fpStack);
    Foresee(stack, aRequest);
    return !stack.empty() && stack.back() != fpArriving
           && std::find(stack.begin(), stack.end(), fpArriving) != stack.end();
}

void QZScreenManager::FadeInEnded()
{
    if (fpFader != nullptr)
        fpFader->RemoveListener(this);
    fPhase = kIdle;
    // Works asked for during these calls are told at the end of their own
    // fade: only those in the list now are told.
    fTelling.swap(fAfter);
    for (size_t i = 0; i < fTelling.size(); ++i) {
        // A work deleted meanwhile has been withdrawn from the list.
        QZScreenWork* work = fTelling[i].work;
        if (work == nullptr)
            continue;
        if (fCalling == 0)
            fNested = 0;
        ++fCalling;
        work->AfterBlack(fTelling[i].tag);
        --fCalling;
    }
    fTelling.clear();
    Pump();
}

void QZScreenManager::Settle()
{
    fUnsettled = false;
    QZScreen* top = GetTopScreen();
    if (fpShown != nullptr && (fpShown != top || fShownDeactivated))
        ExitShown();
    top = GetTopScreen();
    if (top != nullptr && fpShown == nullptr) {
        fpShown = top;
        if (fpArriving == top)
            fpArriving = nullptr;
        fShownDeactivated = false;
        if (fCalling == 0)
            fNested = 0;
        ++fCalling;
        fpEntering = top;
        Tell(top, 'E');
        top->Enter();
        fpEntering = nullptr;
        --fCalling;
    }
    if (fpShown != GetTopScreen())
        fUnsettled = true;
    UpdateFrames();
}

void QZScreenManager::ExitShown()
{
    QZScreen* shown = fpShown;
    fpShown = nullptr;
    fShownDeactivated = false;
    if (fCalling == 0)
        fNested = 0;
    ++fCalling;
    Tell(shown, 'X');
    shown->Exit();
    --fCalling;
}

void QZScreenManager::CallWork(const QZScreenRequest& aRequest)
{
    QZScreenWork* outer = fpCalledWork;
    fpCalledWork = aRequest.work;
    if (fCalling == 0)
        fNested = 0;
    ++fCalling;
    aRequest.work->AtBlack(aRequest.tag);
    --fCalling;
    // A work deleted during its own call has been withdrawn.
    if (fpCalledWork != nullptr)
        fAfter.push_back({fpCalledWork, aRequest.tag});
    fpCalledWork = outer;
}

void QZScreenManager::ShowTop()
{
    if (fCalling > 0 || !fQueue.empty() || (fPhase != kIdle && fPhase != kFadingIn) || !fUnsettled)
        return;
    Settle();
    Pump();
}

bool QZScreenManager::PushScreen(QZScreen* apScreen)
{
    if (apScreen == nullptr) {
        LASSERT_FAILURE(u"PushScreen failure. NULL arg.");
        return false;
    }
    QZScreenRequest request;
    request.push = apScreen;
    if (CarriedOutNow(request))
        return Apply(request);
    return Ask(request);
}

bool QZScreenManager::PopScreen(QZScreen** oppScreen)
{
    if (oppScreen != nullptr)
        *oppScreen = nullptr;
    QZScreenRequest request;
    request.pop = true;
    if (!CarriedOutNow(request))
        return Ask(request);
    // On an empty stack the container reports the bad index.
    void* item = nullptr;
    const bool removed = fpStack != nullptr && fpStack->RemoveAt(GetCount() - 1, &item);
    if (oppScreen != nullptr)
        *oppScreen = static_cast<QZScreen*>(item);
    if (removed && fpShown != GetTopScreen())
        fUnsettled = true;
    UpdateFrames();
    return removed;
}

bool QZScreenManager::RemoveScreen(QZScreen* apScreen)
{
    if (apScreen == nullptr)
        return false;
    QZScreenRequest request;
    request.remove = apScreen;
    if (CarriedOutNow(request))
        return Apply(request);
    return Ask(request);
}

void QZScreenManager::Clear()
{
    QZScreenRequest request;
    request.clear = true;
    Ask(request);
}

bool QZScreenManager::PutScreen(QZScreen* apScreen, int aIndex)
{
    if (apScreen == nullptr || fpStack == nullptr || aIndex < 0)
        return false;
    const bool added = aIndex < GetCount() ? fpStack->AddAt(aIndex, apScreen) != 0 : fpStack->Add(apScreen) != 0;
    if (fpShown != GetTopScreen())
        fUnsettled = true;
    UpdateFrames();
    return added;
}

bool QZScreenManager::PushFade(QZScreen* apScreen)
{
    if (apScreen == nullptr) {
        LASSERT_FAILURE(u"PushFade failure. NULL arg.");
        return false;
    }
    QZScreenRequest request;
    request.fade = true;
    request.push = apScreen;
    return Ask(request);
}

bool QZScreenManager::PopFade(QZScreen** oppScreen)
{
    if (oppScreen == nullptr || *oppScreen != nullptr) {
        LASSERT_FAILURE(u"Invalid arg.");
        return false;
    }
    QZScreenRequest request;
    request.fade = true;
    request.pop = true;
    const bool now = fCalling > 0 ? fNested == 0 && fPhase == kBlack : fQueue.empty() && fPhase == kIdle;
    if (!now)
        return Ask(request);
    if (GetCount() == 0) {
        LASSERT_FAILURE(u"PopFade failure. NULL arg.");
        LASSERT_FAILURE(u"PopFade failure.");
        return false;
    }
    QZScreen* top = GetTopScreen();
    *oppScreen = top;
    if (GetCount() == 1) {
        // The last screen: taken off and handed out, without a call or a
        // fade; the caller decides what becomes of it.
        fpStack->Remove(top);
        if (fpShown == top) {
            fpShown = nullptr;
            fShownDeactivated = false;
            Tell(top, 'F');
        }
        LASSERT_FAILURE(u"PopFade failure.");
        return false;
    }
    return Ask(request);
}

bool QZScreenManager::LeaveFade(QZScreen* apScreen)
{
    return apScreen != nullptr && Ask(QZScreenRequest::Leave(apScreen));
}

void QZScreenManager::Discard(QZScreen* apScreen)
{
    if (apScreen == nullptr)
        return;
    if (apScreen == fpShown)
        ExitShown();
    Forget(apScreen);
    // What the Exit asked for is not left waiting.
    Pump();
}

void QZScreenManager::Forget(QZScreen* apScreen)
{
    if (apScreen == nullptr)
        return;
    QZScreen* top = GetTopScreen();
    if (fpStack != nullptr)
        fpStack->RemoveAll(apScreen);
    for (QZScreenRequest& request : fQueue) {
        if (request.remove == apScreen)
            request.remove = nullptr;
        if (request.push == apScreen)
            request.push = nullptr;
    }
    if (fCurrent.push == apScreen)
        fCurrent.push = nullptr;
    if (fCurrent.remove == apScreen)
        fCurrent.remove = nullptr;
    if (fpShown == apScreen) {
        fpShown = nullptr;
        fShownDeactivated = false;
        Tell(apScreen, 'F');
    }
    if (fpEntering == apScreen)
        fpEntering = nullptr;
    if (fpArriving == apScreen)
        fpArriving = nullptr;
    if (GetTopScreen() != top || fpShown != GetTopScreen())
        fUnsettled = true;
    UpdateFrames();
}

void QZScreenManager::Withdraw(QZScreenWork* apWork)
{
    if (apWork == nullptr)
        return;
    for (QZScreenRequest& request : fQueue)
        if (request.work == apWork)
            request.work = nullptr;
    if (fCurrent.work == apWork)
        fCurrent.work = nullptr;
    if (fpCalledWork == apWork)
        fpCalledWork = nullptr;
    for (std::vector<Told>* list : {&fAfter, &fTelling})
        for (Told& told : *list)
            if (told.work == apWork)
                told.work = nullptr;
}

QZScreen* QZScreenManager::GetScreenAt(int aIndex) const
{
    return aIndex >= 0 && aIndex < GetCount() ? static_cast<QZScreen*>((*fpStack)[aIndex]) : nullptr;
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

int QZScreenManager::GetCount() const
{
    return fpStack != nullptr ? fpStack->GetCount() : 0;
}

bool QZScreenManager::IsComing(QZScreen* apScreen) const
{
    const std::vector<QZScreen*> stack = Coming(fpStack, fQueue);
    return apScreen != nullptr && std::find(stack.begin(), stack.end(), apScreen) != stack.end();
}

QZScreen* QZScreenManager::GetComingTop() const
{
    const std::vector<QZScreen*> stack = Coming(fpStack, fQueue);
    return stack.empty() ? nullptr : stack.back();
}

bool QZScreenManager::IsBusy() const
{
    return fPhase != kIdle || !fQueue.empty();
}

bool QZScreenManager::IsIdle() const
{
    return !IsBusy() && !fUnsettled && (fpFader == nullptr || !fpFader->IsFading());
}

bool QZScreenManager::OtherFadeRuns() const
{
    return fpFader != nullptr && fpFader->IsFading() && fpFader->GetListener() != this;
}

void QZScreenManager::OnFade(int aCode)
{
    switch (aCode) {
    case 1:
        // Another user made itself the fader's listener while a fade of the
        // manager ran: its end will never come here.
        if (fpFader == nullptr || fpFader->GetListener() == this)
            break;
        if (fPhase == kFadingOut) {
            // Black is reached by a fade of its own once the other has ended.
            fPhase = kWaiting;
            fWaitOut = true;
            UpdateFrames();
        } else if (fPhase == kFadingIn) {
            // The picture is the other user's now: the request is over.
            FadeInEnded();
        }
        break;
    case 2:
        if (fPhase == kFadingOut)
            AtBlack();
        else if (fPhase == kFadingIn)
            FadeInEnded();
        break;
    default:
        break;
    }
}

void QZScreenManager::OnFrame()
{
    if (fPhase == kWaiting) {
        if (OtherFadeRuns())
            return;
        StartFade(fWaitOut);
    } else if (fUnsettled && fCalling == 0 && (fPhase == kIdle || fPhase == kFadingIn) && fQueue.empty()) {
        Settle();
    }
    Pump();
    UpdateFrames();
}

// The frames are heard only while something waits for one.
void QZScreenManager::UpdateFrames()
{
    const bool listen = fPhase == kWaiting || (fUnsettled && (fPhase == kIdle || fPhase == kFadingIn));
    QZSwitchListener(&LFrameManager::Get, static_cast<LFrameListener*>(&fRelay), fOnFrames, listen);
}

LString QZScreenManager::ToString() const
{
    return FormatDump("QZScreenManager", this);
}
