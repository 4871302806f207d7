/*
 * Fades the screen by driving the blend of one black sprite, and remembers when the picture was
 * visible. Initialize makes the sprite's group first, because the LFader is then tied to it.
 * FadeIn and FadeOut set fClear to where the fade is heading and start the LFader, whose events
 * come back through OnFaderEvent and go on to the single listener. Whatever may change the visible
 * state calls NoteChange, which builds the history that ShowedPictureAt searches.
 */
#include "ui/QZScreenFader.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LFader.h"
#include "Gdi/LSprite.h"
#include "LImage.h"
#include "LVector2.h"
#include "QZScreenFaderListener.h"
#include "Render/LTextureManager.h"
#include "container/LColor.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LEndian.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"
#include "util/QZCleaner.h"

#include <limits>

namespace {
const char16_t* const kId = u"qzscreenfader";
}

QZScreenFader* QZScreenFader::sInstance = nullptr;

QZScreenFader* QZScreenFader::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZScreenFader();
        if (sInstance == nullptr) {
            LERROR(u"QZScreenFader creation failure.");
            return nullptr;
        }
        // A failed Initialize does not make Get return null: callers still get a fader, and
        // without its sprite ShowsPicture answers true.
        sInstance->Initialize();
        if (QZCleaner* cleaner = QZCleaner::Get())
            cleaner->AddInstance(sInstance);
    }
    return sInstance;
}

QZScreenFader::QZScreenFader()
    : fpFader(nullptr), fpListener(nullptr), fpSprite(nullptr), fpGroup(nullptr), fFadeTime(0.3f), fClear(1),
      fChanges{}, fChangeCount(0)
{
}

QZScreenFader::~QZScreenFader()
{
    // Cleared first, so that no event raised while the parts below are deleted can reach the
    // listener.
    fpListener = nullptr;
    delete fpGroup; // takes itself out of the display root, with the sprite
    fpGroup = nullptr;
    fpSprite = nullptr;
    delete fpFader;
    fpFader = nullptr;
    if (sInstance == this)
        sInstance = nullptr;
}

bool QZScreenFader::Initialize()
{
    bool result = CreateSprite(LColor(1.0f, 0.0f, 0.0f, 0.0f));
    fpFader = LNEW LFader();
    if (fpFader == nullptr)
        return false;
    // The call stands before "&& result" so that it runs even when an earlier step failed; FadeIn
    // and FadeOut chain their steps the same way.
    result = fpFader->SetListener(LString(kId), this) && result;
    result = fpGroup != nullptr && fpFader->SetGroup(fpGroup) && result;
    NoteChange();
    return result;
}

bool QZScreenFader::CreateSprite(const LColor& aColour)
{
    delete fpGroup;
    fpGroup = nullptr;
    fpSprite = nullptr;

    LImage* image = LNEW LImage();
    if (image == nullptr)
        return false;
    // The pixel is put in little-endian order, so its bytes in memory are the same on any host.
    const int pixel = LEndian::Get()->LittleEndianInt(static_cast<int>(aColour.ToARGB()));
    LTextureManager* textures = LTextureManager::Get();
    unsigned int handle = 0;
    if (image->Create(1, 1, 4, 1, &pixel, 4) && textures != nullptr)
        handle = textures->CreateTexture(LString(kId), image);
    delete image;
    if (handle == 0)
        return false;

    fpSprite = LNEW LSprite();
    fpGroup = LNEW LDisplayGroup();
    // Neither object belongs to the other yet, so both are freed here; deleting the null one does
    // nothing.
    if (fpSprite == nullptr || fpGroup == nullptr) {
        delete fpSprite;
        fpSprite = nullptr;
        delete fpGroup;
        fpGroup = nullptr;
        return false;
    }
    const LVector2 topLeft(0.0f, 0.0f);
    const LVector2 bottomRight(1.0f, 1.0f);
    fpSprite->SetId(LString(kId));
    fpSprite->SetTexture(handle, &topLeft, &bottomRight);
    fpSprite->SetScale(LVector2(800.0f, 600.0f));
    fpGroup->SetId(LString(kId));
    fpGroup->AddMember(fpSprite, true);
    fpGroup->SetRelativeZ(100000.0f);
    LDisplayManager* display = LDisplayManager::Get();
    const bool added = display != nullptr && display->AddMember(fpGroup);
    NoteChange();
    return added;
}

bool QZScreenFader::FadeIn()
{
    // Set when the fade starts, not when it ends, which is why ShowsPicture also asks IsFading.
    fClear = 1;
    if (fpFader == nullptr) {
        NoteChange();
        return false;
    }
    bool result = fpFader->StopFade();
    result = fpFader->SetFadeTime(fFadeTime) && result;
    result = fpFader->SetValue(1.0f) && result;
    result = fpFader->SetTargetValue(0.0f) && result;
    result = fpFader->SetDirection(-1) && result;
    result = fpFader->StartFade() && result;
    NoteChange();
    return result;
}

bool QZScreenFader::FadeOut()
{
    // The listener is called before FadeOut returns, so a caller must have its own state ready
    // before it asks for the fade.
    if (!fClear) {
        // Black already: nothing to fade.
        if (fpListener != nullptr)
            fpListener->OnFade(2);
        return true;
    }
    fClear = 0;
    // Noted before the fader is touched: with fClear at 0 the picture counts as hidden from the
    // moment of the request, even if no fade can run.
    NoteChange();
    if (fpFader == nullptr)
        return false;
    bool result = fpFader->StopFade();
    result = fpFader->SetFadeTime(fFadeTime) && result;
    result = fpFader->SetValue(0.0f) && result;
    result = fpFader->SetTargetValue(1.0f) && result;
    result = fpFader->SetDirection(1) && result;
    result = fpFader->StartFade() && result;
    NoteChange();
    return result;
}

bool QZScreenFader::SetListener(QZScreenFaderListener* apListener)
{
    if (apListener == nullptr) {
        LERROR(u"SetListener failure. NULL arg.");
        return false;
    }
    QZScreenFaderListener* replaced = fpListener;
    fpListener = apListener;
    // The listener whose fade still runs hears that the fade was taken from
    // it (as a stopped fade), or it would wait for its end for ever. It is
    // told after the slot has changed hands, so it can tell this apart from
    // a fade restarted under it.
    if (replaced != nullptr && replaced != apListener && IsFading())
        replaced->OnFade(1);
    return true;
}

bool QZScreenFader::RemoveListener(QZScreenFaderListener* apListener)
{
    if (fpListener != apListener)
        return false;
    fpListener = nullptr;
    return true;
}

void QZScreenFader::SetValue(float aValue)
{
    if (fpFader != nullptr)
        fpFader->SetValue(aValue);
    // fClear is left alone, so IsClear still answers for the last fade; ShowsPicture notices the
    // new value through the sprite's blend.
    NoteChange();
}

void QZScreenFader::SetTargetValue(float aValue)
{
    // Needs no NoteChange, as a target by itself changes nothing that ShowsPicture looks at.
    if (fpFader != nullptr)
        fpFader->SetTargetValue(aValue);
}

void QZScreenFader::SetActive(bool aActive)
{
    if (fpGroup != nullptr)
        fpGroup->SetActive(aActive);
    NoteChange();
}

bool QZScreenFader::ShowsPicture()
{
    // Without its black there is nothing to hide the picture; a fader made
    // and not yet used stands black over it until it is put aside.
    if (fpSprite == nullptr || fpGroup == nullptr || !fpGroup->IsActive())
        return true;
    return fClear != 0 && !IsFading() && fpSprite->GetBlend() <= 0.0f;
}

bool QZScreenFader::ShowedPictureAt(float aTime) const
{
    // Searches from the newest change back. With hidden noted at 10.0 and shown at 10.6, a time of
    // 10.3 gives hidden; so does 10.6 itself, because the change must lie strictly before the time
    // asked for.
    for (int i = fChangeCount - 1; i >= 0; --i)
        if (fChanges[i].time < aTime)
            return fChanges[i].shown;
    return false;
}

void QZScreenFader::NoteChange()
{
    const bool shown = ShowsPicture();
    // Only a different answer is stored, so the entries alternate between shown and hidden and
    // repeated calls do not use up the 16 places.
    if (fChangeCount > 0 && fChanges[fChangeCount - 1].shown == shown)
        return;
    LITimer* timer = LITimer::Get();
    // The first answer stands for all the time before it.
    const float now = fChangeCount == 0 ? -std::numeric_limits<float>::infinity()
                                        : timer != nullptr ? timer->GetTime() : 0.0f;
    // When full, the oldest entry drops out and the rest move down one, which keeps the order that
    // ShowedPictureAt relies on.
    if (fChangeCount == kChanges) {
        for (int i = 1; i < kChanges; ++i)
            fChanges[i - 1] = fChanges[i];
        --fChangeCount;
    }
    fChanges[fChangeCount++] = {now, shown};
}

bool QZScreenFader::IsFading() const
{
    return fpFader != nullptr && fpFader->IsFading();
}

void QZScreenFader::OnFaderEvent(const LString&, int aEvent)
{
    // Before the listener hears of it: it may start the next fade at once.
    NoteChange();
    // Events outside 0 to 2 stop here; those within pass on with the same number.
    if (aEvent >= 0 && aEvent <= 2 && fpListener != nullptr)
        fpListener->OnFade(aEvent);
}

LString QZScreenFader::ToString() const
{
    return FormatDump("QZScreenFader", this);
}
