#include "interview/QZExpertComputer.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZExpertComputer* QZExpertComputer::sInstance = nullptr;

QZExpertComputer* QZExpertComputer::Get()
{
    if (sInstance == nullptr) {
        // A failed allocation is reported by the cleaner, which refuses null.
        sInstance = LNEW QZExpertComputer();
        if (QZCleaner* cleaner = QZCleaner::Get())
            cleaner->AddInstance(sInstance);
    }
    return sInstance;
}

QZExpertComputer::QZExpertComputer()
    : fpRoot(nullptr), fKind(0), fpInterview(nullptr), fpProfile(nullptr), fpEvidence(nullptr), fLights{},
      fLastLightStep(0.0f), fTyping(0), fpFields{}, fpTypingField(nullptr), fTypedCount(0), fNextCharTime(0.0f),
      fpIcon(nullptr), fpLines(nullptr)
{
}

QZExpertComputer::~QZExpertComputer()
{
    if (sInstance == this)
        sInstance = nullptr;
}

LString QZExpertComputer::ToString() const
{
    return FormatDump("QZExpertComputer", this);
}

void QZExpertComputer::Deactivate() {}
void QZExpertComputer::Exit() {}
void QZExpertComputer::Enter() {}
void QZExpertComputer::OnButtonEvent(const LString&, int) {}
void QZExpertComputer::OnFrame() {}
void QZExpertComputer::OnFade(int) {}

int QZExpertComputer::Open(int aKind, QZExpertInterview* apInterview)
{
    fKind = aKind;
    fpInterview = apInterview;
    return 1;
}

void QZExpertComputer::ShowResult(LPropertyList*, LPropertyList*) {}
void QZExpertComputer::Close() {}

LTextArea* QZExpertComputer::GetField(int aField) const
{
    return aField >= 0 && aField < kFieldCount ? fpFields[aField] : nullptr;
}

LSprite* QZExpertComputer::GetLight(int aIndex) const
{
    return aIndex >= 0 && aIndex < kLightCount ? fLights[aIndex].sprite : nullptr;
}

float QZExpertComputer::GetLightBlend(int aIndex) const
{
    return aIndex >= 0 && aIndex < kLightCount ? fLights[aIndex].blend : 0.0f;
}

float QZExpertComputer::GetLightSwitchTime(int aIndex) const
{
    return aIndex >= 0 && aIndex < kLightCount ? fLights[aIndex].switchTime : -1.0f;
}

int QZExpertComputer::GetTypingField() const
{
    for (int i = 0; i < kFieldCount; ++i)
        if (fpTypingField != nullptr && fpFields[i] == fpTypingField)
            return i;
    return -1;
}
