/*
 * Makes a single object that holds two text areas, a fixed build label and a line that
 * SetViewDescription rewrites. Get creates it, runs Build and hands it to QZCleaner. The
 * destructor clears the instance pointer, so a later Get makes a new object instead of returning a
 * dangling one.
 */
#include "util/QZBuildVersion.h"

#include "Gdi/LFontManager.h"
#include "Gdi/LTextArea.h"
#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

namespace {

LTextArea* MakeText(const char16_t* apId, float aX, float aY, const char16_t* apText)
{
    LTextArea* text = LNEW LTextArea();
    if (text == nullptr)
        return nullptr;
    LFontManager* fonts = LFontManager::Get();
    text->Create(fonts != nullptr ? fonts->GetFont(LString(u"tahoma10sys")) : nullptr);
    text->SetId(LString(apId));
    text->SetPosition(aX, aY);
    text->SetText(apText);
    return text;
}

} // namespace

QZBuildVersion* QZBuildVersion::sInstance = nullptr;

QZBuildVersion* QZBuildVersion::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZBuildVersion();
        if (sInstance == nullptr)
            return nullptr;
        sInstance->Build();
        if (QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}

QZBuildVersion::QZBuildVersion() : fpBuildText(nullptr), fpViewText(nullptr) {}

QZBuildVersion::~QZBuildVersion()
{
    delete fpBuildText;
    delete fpViewText;
    if (sInstance == this)
        sInstance = nullptr;
}

void QZBuildVersion::Build()
{
    // Deleting first lets Build run again without leaking the earlier pair; on the first call both
    // pointers are still null from the constructor. A rebuild also empties the view text.
    delete fpBuildText;
    delete fpViewText;
    fpBuildText = MakeText(u"QZ_BUILD_VERSION", 700.0f, 570.0f, u"Build: 9.09.b01");
    fpViewText = MakeText(u"QZ_VIEW_DESCRIPTION", 20.0f, 570.0f, u"");
}

void QZBuildVersion::SetViewDescription(const LString& aText)
{
    if (fpViewText != nullptr)
        fpViewText->SetText(aText);
}

LString QZBuildVersion::ToString() const
{
    return FormatDump("QZBuildVersion", this);
}
