/*
 * Builds a group holding a text and an optional box, and drives its blend from the timer. A fade
 * is stored as a span between two times: FadeIn and FadeOut set the span and register for frames,
 * and OnFrame turns the current time into a blend and unregisters at the end. Between calls at
 * most one fading flag is set, and that flag also stands for being registered, so code that ends a
 * fade must also unregister. Create comes first, because the text and the box both live in the
 * inner group.
 */
#include "Gdi/LToolTip.h"

#include "Gdi/LIFont.h"
#include "Gdi/LSRectangle.h"
#include "Gdi/LTextArea.h"
#include "Gdi/LToolTipManager.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"

#include <algorithm>

LToolTip::LToolTip()
    : fpInner(nullptr), fpText(nullptr), fpFont(nullptr), fBlend(0.0f), fStartTime(0.0f), fFadeLength(0.25f),
      fEndTime(0.0f), fFadingIn(false), fFadingOut(false), fpTimer(LITimer::Get()), fpBackground(nullptr)
{
}

LToolTip::~LToolTip()
{
    // At shut-down the frame manager may be gone already; it is not made again.
    // It listens to the frames only while it fades.
    if (fFadingIn || fFadingOut)
        if (LFrameManager* frames = LFrameManager::GetExisting())
            frames->RemoveListener(this);
    // Only its own entry: a tooltip taken out earlier may share its id with
    // a newer one, which stays in the table and the tree.
    LToolTipManager* manager = LToolTipManager::Get();
    if (manager != nullptr && manager->GetToolTip(GetId()) == this)
        manager->RemoveToolTip(GetId(), nullptr);
    fpFont = nullptr;
    fpTimer = nullptr;
    // Only the inner group is deleted here. The text and the box joined it as members, so their
    // pointers are merely cleared.
    delete fpInner;
    fpInner = nullptr;
    fpText = nullptr;
    fpBackground = nullptr;
}

bool LToolTip::Create(LIFont* apFont)
{
    fpInner = LNEW LDisplayGroup();
    if (fpInner == nullptr)
        return false;
    fpInner->SetId(LString(u"tooltipgroup"));
    const bool added = AddMember(fpInner, true);
    CreateText(apFont);
    return added;
}

bool LToolTip::CreateText(LIFont* apFont)
{
    fpFont = apFont;
    fpText = LNEW LTextArea();
    if (fpText == nullptr)
        return false;
    fpText->SetId(LString(u"tooltiptext"));
    // Create sets the text area's defaults, line height included, so the setters have to follow
    // it.
    fpText->Create(apFont);
    fpText->SetFitToWidth(false);
    fpText->SetMultiLine(false);
    fpText->SetLineHeight(28.0f);
    fpText->SetPosition(2.0f, 2.0f);
    if (fpInner == nullptr || !fpInner->AddMember(fpText, true)) {
        delete fpText;
        fpText = nullptr;
        return false;
    }
    return true;
}

bool LToolTip::SetText(const LString& aText)
{
    // Stored first because BoxRect measures fText. A box made later picks the text up from there
    // too.
    fText = aText;
    if (fpText != nullptr)
        fpText->SetText(aText);
    if (fpBackground != nullptr)
        fpBackground->SetRectangle(BoxRect());
    return true;
}

LRectangle LToolTip::BoxRect()
{
    // The extra 4 leaves 2 units on each side of the text, matching its position at (2, 2): a text
    // 60 wide in a font of size 16 gets a box of 64 by 20.
    const float width = fpFont != nullptr ? fpFont->GetStringWidth(fText) : 0.0f;
    const float height = fpFont != nullptr ? fpFont->GetSize() : 0.0f;
    return LRectangle(0.0f, 0.0f, width + 4.0f, height + 4.0f);
}

void LToolTip::MakeBackground()
{
    if (fpBackground != nullptr || fpInner == nullptr)
        return;
    fpBackground = LNEW LSRectangle();
    if (fpBackground == nullptr)
        return;
    fpBackground->SetId(LString(u"tooltip_bg"));
    fpBackground->SetRelativeZ(-10.0f);
    fpBackground->SetRectangle(BoxRect());
    // After a failed join the pointer is null again, so the next colour call makes a new attempt.
    if (!fpInner->AddMember(fpBackground, true)) {
        delete fpBackground;
        fpBackground = nullptr;
    }
}

bool LToolTip::SetBackgroundColor(const LColor& aColour)
{
    MakeBackground();
    if (fpBackground != nullptr) {
        fpBackground->SetFillColor(aColour);
        fpBackground->SetFilled(true);
    }
    return true;
}

bool LToolTip::SetBorderColor(const LColor& aColour)
{
    MakeBackground();
    if (fpBackground != nullptr) {
        fpBackground->SetStrokeColor(aColour);
        fpBackground->SetStroked(true);
    }
    return true;
}

bool LToolTip::SetFadeLength(float aSeconds)
{
    // The end time is already fixed and OnFrame divides by the length, so a change now would make
    // the blend jump: 0.1 s into a fade-in, 0.25 gives 0.4 but 0.5 gives 0.2.
    if (fFadingIn || fFadingOut) {
        LERROR(u"SetFadeLength failure. Currently fading.");
        return false;
    }
    fFadeLength = aSeconds;
    return true;
}

float LToolTip::Now() const
{
    return fpTimer != nullptr ? fpTimer->GetTime() : 0.0f;
}

// Moves the span so that the opposite fade starts at the present blend and lasts as long as the
// first one has run. With length 0.25, a fade-in begun at 10.0 and turned at 10.1 has blend 0.4;
// the span becomes 9.95 to 10.2, and the fade-out gives 1 - 0.15 / 0.25 = 0.4. The cap keeps a
// late frame from stretching the span beyond one length.
void LToolTip::Reverse()
{
    const float now = Now();
    const float elapsed = std::min(now - fStartTime, fFadeLength);
    fEndTime = now + elapsed;
    fStartTime = fEndTime - fFadeLength;
}

bool LToolTip::FadeIn()
{
    if (fFadingIn) {
        LERROR(u"FadeIn failure. Already fading in.");
        return false;
    }
    fFadingIn = true;
    SetVisible(true);
    if (fFadingOut) {
        // The tooltip is still registered from the other fade, so this path returns before
        // AddListener.
        fFadingOut = false;
        Reverse();
        return true;
    }
    SetBlend(0.0f);
    fStartTime = Now();
    fEndTime = fStartTime + fFadeLength;
    LFrameManager* frames = LFrameManager::Get();
    if (frames == nullptr || !frames->AddListener(this, 0.0f))
        LASSERT_FAILURE(u"");
    return true;
}

bool LToolTip::FadeOut()
{
    if (!IsVisible())
        return true;
    if (fFadingOut) {
        LERROR(u"FadeOut failure. Already fading out.");
        return false;
    }
    fFadingOut = true;
    if (fFadingIn) {
        fFadingIn = false;
        Reverse();
        return true;
    }
    fStartTime = Now();
    fEndTime = fStartTime + fFadeLength;
    LFrameManager* frames = LFrameManager::Get();
    if (frames == nullptr || !frames->AddListener(this, 0.0f))
        LASSERT_FAILURE(u"");
    return true;
}

void LToolTip::Unregister()
{
    if (LFrameManager* frames = LFrameManager::Get())
        frames->RemoveListener(this);
}

void LToolTip::OnFrame()
{
    const float now = Now();
    // With a fade length of 0 the end equals the start, so this branch is taken before the
    // division below is reached, as long as the timer does not run backwards.
    if (now >= fEndTime) {
        if (fFadingIn) {
            fBlend = 1.0f;
            fFadingIn = false;
        } else if (fFadingOut) {
            fBlend = 0.0f;
            SetVisible(false);
            fFadingOut = false;
        } else {
            LERROR(u"Logic error! Invalid code path.");
        }
        Unregister();
    } else {
        fBlend = (now - fStartTime) / fFadeLength;
        if (fFadingOut)
            fBlend = 1.0f - fBlend;
    }
    SetBlend(fBlend);
}

bool LToolTip::Hide()
{
    // It listens to the frames only while it fades.
    const bool listening = fFadingIn || fFadingOut;
    fFadingIn = false;
    fFadingOut = false;
    if (listening)
        Unregister();
    return SetVisible(false);
}
