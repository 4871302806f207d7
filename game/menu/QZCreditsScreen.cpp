/*
 * Builds a slideshow afresh on each entry and runs it from the frame callback. Enter fills one
 * layout group with a backdrop, hidden pictures and hidden text pages, starts the music and
 * registers for frames and keys last. OnFrame then alternates between two states: waiting until
 * fNextSwitch, and stepping a fade whose progress is fFadeValue. The layout owns the sprites and
 * pages, while the vectors and the in/out pointers only refer to them, so FreeAll drops them all
 * together. Listeners must go before that happens, which is the order Exit and the destructor
 * keep.
 */
#include "menu/QZCreditsScreen.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LIFont.h"
#include "Gdi/LSRectangle.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "Input/LKeyboard.h"
#include "LImage.h"
#include "LRectangle.h"
#include "QZScreenManager.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LColor.h"
#include "container/LPropertyList.h"
#include "container/LPropertyListElement.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "util/QZCleaner.h"
#include "util/QZWholeNumber.h"

#include <string>

namespace {

constexpr float kFirstDelay = 1.0f;
constexpr float kHold = 5.0f;
// A fade step waits for more than this many seconds since the last one, and one frame makes at
// most one step. A slow frame rate therefore lengthens the fade instead of making it jump.
constexpr float kStepTime = 0.03f;
constexpr float kStep = 0.05f;

// Without a timer the time stays 0, so the first switch, due at 1, never comes and the backdrop
// stays alone.
float Now()
{
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

// Joins prefix and decimal number: u"screen_" and 2 give "screen_2".
LString Numbered(const char16_t* apPrefix, int aNumber)
{
    LString text(apPrefix);
    text.Append(std::to_string(aNumber).c_str());
    return text;
}

} // namespace

QZCreditsScreen* QZCreditsScreen::sInstance = nullptr;

QZCreditsScreen* QZCreditsScreen::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZCreditsScreen();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}

QZCreditsScreen::QZCreditsScreen()
    : fpLayout(nullptr), fpCredits(nullptr), fpMusic(nullptr), fPictureIndex(-1), fPageIndex(-1),
      fNextSwitch(-1.0f), fLastStep(0.0f), fFadeValue(0.0f), fpOutPicture(nullptr), fpInPicture(nullptr),
      fpOutPage(nullptr), fpInPage(nullptr), fFading(false), fListening(false)
{
}

QZCreditsScreen::~QZCreditsScreen()
{
    Listen(false);
    FreeAll();
    // Clearing the pointer lets a later Get build a new instance instead of returning a dead one.
    if (sInstance == this)
        sInstance = nullptr;
}

// Registers or withdraws both listeners together. The flag makes repeated calls harmless: after
// OnKeyDown has withdrawn them, the call from Exit returns at once.
void QZCreditsScreen::Listen(bool aListen)
{
    if (aListen == fListening)
        return;
    fListening = aListen;
    LFrameManager* frames = LFrameManager::Get();
    LKeyboard* keys = LKeyboard::Get();
    if (aListen) {
        if (frames != nullptr)
            frames->AddListener(this, 0.0f);
        if (keys != nullptr)
            keys->AddListener(this, 0.0f);
    } else {
        if (frames != nullptr)
            frames->RemoveListener(this);
        if (keys != nullptr)
            keys->RemoveListener(this);
    }
}

// Returns the screen to its empty state and can be called repeatedly, since each pointer is nulled
// after its delete. The picture and page indices are left alone; Enter resets them.
void QZCreditsScreen::FreeAll()
{
    if (fpLayout != nullptr) {
        // The display has to let go of the layout before the delete, or it would keep a pointer to
        // a freed group.
        if (LDisplayManager* display = LDisplayManager::Get())
            display->RemoveMember(fpLayout);
        delete fpLayout; // with the pictures and pages
        fpLayout = nullptr;
    }
    fPictures.clear();
    fPages.clear();
    fpOutPicture = fpInPicture = nullptr;
    fpOutPage = fpInPage = nullptr;
    fFading = false;
    delete fpMusic;
    fpMusic = nullptr;
    delete fpCredits;
    fpCredits = nullptr;
}

// Stacks the lines of all blocks downwards, with y as the running height, and then centres the
// whole page from the final y. Each line is centred by itself from its measured width. A null
// apEntries gives an empty page.
void QZCreditsScreen::BuildPage(const LPropertyList* apEntries, LDisplayGroup* apPage)
{
    LFontManager* fonts = LFontManager::Get();
    LIFont* font = fonts != nullptr ? fonts->GetFont(LString(u"frizquadrata24")) : nullptr;
    float y = 0.0f;
    for (int j = 0; apEntries != nullptr && j < apEntries->GetCount(); ++j) {
        const LPropertyList* block = apEntries->GetListAt(j);
        for (int k = 0; block != nullptr && k < block->GetCount(); ++k) {
            // By position, not by key: a key may hold a dot, which a path lookup would split.
            const LPropertyListElement entry = block->GetAt(k);
            // Nested lists and empty values are skipped, but k still counts them, so the ids
            // follow the position in the file and may have gaps.
            if (entry.isList || entry.value == nullptr)
                continue;
            // Plain entries must be strings, because the value is read through an unchecked cast.
            const LString line = *static_cast<const LString*>(entry.value);
            LTextArea* area = LNEW LTextArea();
            if (area == nullptr)
                continue;
            LString id = Numbered(u"id_", j);
            id.Append(u"_");
            id.Append(std::to_string(k).c_str());
            area->SetId(id);
            area->Create(font);
            area->SetText(line);
            // Without the font nothing is drawn and the line measures 0; a
            // width no int can hold counts as none.
            int width = 0;
            if (font != nullptr)
                QZWholeNumber(font->GetStringWidth(line), width);
            area->SetPosition(static_cast<float>((800 - static_cast<long long>(width)) / 2), y);
            y += area->GetLineHeight();
            // The page owns the line only once it has accepted it; a refused one is deleted here,
            // though y has already moved on.
            if (!apPage->AddMember(area, true))
                delete area;
        }
        // The gap follows the last block too and so counts in the page height. Two blocks of two
        // lines, each 24 high, give 48 + 30 + 48 + 30 = 156.
        y += 30.0f;
    }
    int height = 0;
    QZWholeNumber(y, height);
    // A height of 156 puts the page at (600 - 156) / 2 = 222. A page taller than the screen gets a
    // negative y and runs over equally at top and bottom: 660 gives -30.
    apPage->SetPosition(0.0f, static_cast<float>((600 - static_cast<long long>(height)) / 2));
}

void QZCreditsScreen::Enter()
{
    // Frees an earlier build first, so entering twice without Exit leaks nothing.
    FreeAll();
    fpLayout = LNEW LDisplayGroup();
    if (fpLayout == nullptr)
        return;
    fpLayout->SetId(LString(u"credits_screen"));
    fpCredits = LNEW LPropertyList();
    if (fpCredits != nullptr)
        fpCredits->LoadFromFile(LString(u"//textures/menu/credits.txt"), true);

    if (LSRectangle* black = LNEW LSRectangle()) {
        black->SetId(LString(u"black_bg"));
        black->SetRectangle(LRectangle(0.0f, 0.0f, 800.0f, 600.0f));
        black->SetFilled(true);
        black->SetStroked(true);
        black->SetFillColor(LColor(1.0f, 0.0f, 0.0f, 0.0f));
        black->SetStrokeColor(LColor(1.0f, 0.0f, 0.0f, 0.0f));
        // The backdrop is set far back and the pages at 10, with the pictures left at their
        // default depth, so that text lies over picture and picture over black.
        black->SetRelativeZ(-100.0f);
        black->SetPosition(0.0f, 0.0f);
        if (!fpLayout->AddMember(black, true))
            delete black;
    }

    // With no property list both this pointer and the one for the screens are null, the loops do
    // nothing, and only the backdrop and music remain.
    const LPropertyList* images =
        fpCredits != nullptr ? fpCredits->GetList(LString(u"credits.images")) : nullptr;
    for (int i = 0; images != nullptr && i < images->GetCount(); ++i) {
        const LPropertyList* entry = images->GetListAt(i);
        bool found = false;
        const LString file = entry != nullptr ? entry->GetString(LString(u"file"), &found) : LString();
        LImage* image = nullptr;
        // A picture that cannot be read is left out of the show.
        if (!found || !LImage::CreateImage(LString(u"//textures/menu/") + file, &image) || image == nullptr)
            continue;
        LSprite* sprite = LNEW LSprite();
        if (sprite != nullptr) {
            // The id carries the position in the file, not in fPictures. If entry 1 cannot be
            // read, the ids 0 and 2 sit at indices 0 and 1.
            const LString id = Numbered(u"credits_sprite_", i);
            sprite->SetId(id);
            sprite->SetImage(LString(u"//textures/menu/") + file, image, nullptr, nullptr);
            sprite->SetVisible(false);
            if (fpLayout->AddMember(sprite, true))
                fPictures.push_back(sprite);
            else
                delete sprite;
        }
        // The image still belongs to this loop after SetImage and is freed whether or not a sprite
        // was made.
        delete image;
    }

    const LPropertyList* screens =
        fpCredits != nullptr ? fpCredits->GetList(LString(u"credits.screens")) : nullptr;
    for (int i = 0; screens != nullptr && i < screens->GetCount(); ++i) {
        LDisplayGroup* page = LNEW LDisplayGroup();
        if (page == nullptr)
            continue;
        page->SetId(Numbered(u"screen_", i));
        page->SetRelativeZ(10.0f);
        page->SetVisible(false);
        const LPropertyList* entry = screens->GetListAt(i);
        // An entry without text still becomes a page and takes its turn in the cycle as a blank
        // one.
        BuildPage(entry != nullptr ? entry->GetList(LString(u"entries")) : nullptr, page);
        if (fpLayout->AddMember(page, true))
            fPages.push_back(page);
        else
            delete page;
    }

    if (LDisplayManager* display = LDisplayManager::Get())
        display->AddMember(fpLayout);

    if (LISoundManager* sounds = LISoundManager::Get())
        fpMusic = sounds->CreateStream(LString(u"credits"), LString(u"//dataroot/sounds/Credits.ogg"));
    if (fpMusic != nullptr) {
        fpMusic->SetLoop(true);
        fpMusic->Play();
    }

    // From -1 the first advance lands on index 0, and OnFrame finds nothing to fade out.
    fPictureIndex = fPageIndex = -1;
    fNextSwitch = Now() + kFirstDelay;
    Listen(true);
}

void QZCreditsScreen::Exit()
{
    // Frames must stop first, since OnFrame writes through pointers that FreeAll invalidates.
    Listen(false);
    FreeAll();
}

// Listening ends only if the manager accepts the request, so after a refusal the next key tries
// again. Frames stop with the keys, and a running fade freezes at its current blend until Exit.
void QZCreditsScreen::OnKeyDown(int)
{
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens != nullptr && screens->LeaveFade(this))
        Listen(false);
}

void QZCreditsScreen::OnFrame()
{
    const float now = Now();
    if (!fFading) {
        // A value of 0 or less means that no switch is scheduled; it is disarmed while a fade runs
        // and set again when the fade ends.
        if (fNextSwitch <= 0.0f || now <= fNextSwitch)
            return;
        fNextSwitch = -1.0f;
        // Each kind advances with its own count; an empty kind stays at -1.
        const int pictures = GetPictureCount();
        fpOutPicture = fPictureIndex >= 0 ? fPictures[fPictureIndex] : nullptr;
        if (pictures > 0) {
            // Wraps after the last picture. With 3 pictures and 2 pages the pictures run 0, 1, 2,
            // 0 and the pages 0, 1, 0, 1, so a pairing recurs after six switches.
            fPictureIndex = (fPictureIndex + 1) % pictures;
            fpInPicture = fPictures[fPictureIndex];
            // The blend goes to 0 before the picture is made visible, or it could flash up at its
            // old strength.
            fpInPicture->SetBlend(0.0f);
            fpInPicture->SetVisible(true);
        }
        if (fpOutPicture != nullptr)
            fpOutPicture->SetBlend(1.0f);
        const int pages = GetPageCount();
        fpOutPage = fPageIndex >= 0 ? fPages[fPageIndex] : nullptr;
        if (pages > 0) {
            fPageIndex = (fPageIndex + 1) % pages;
            fpInPage = fPages[fPageIndex];
            fpInPage->SetBlend(0.0f);
            fpInPage->SetVisible(true);
        }
        if (fpOutPage != nullptr)
            fpOutPage->SetBlend(1.0f);
        fFadeValue = 0.0f;
        fLastStep = now;
        fFading = true;
        return;
    }
    if (now <= fLastStep + kStepTime)
        return;
    fFadeValue += kStep;
    // Clamping makes the last blends exactly 1 and 0 whatever rounding the additions left. The
    // hold counts from this moment, not from the start of the fade.
    if (fFadeValue >= 1.0f) {
        fFadeValue = 1.0f;
        fFading = false;
        fNextSwitch = now + kHold;
        // One item alone both leaves and enters: it stays shown.
        if (fpOutPicture != nullptr && fpOutPicture != fpInPicture)
            fpOutPicture->SetVisible(false);
        if (fpOutPage != nullptr && fpOutPage != fpInPage)
            fpOutPage->SetVisible(false);
    }
    if (fpOutPicture != nullptr && fpOutPicture != fpInPicture)
        fpOutPicture->SetBlend(1.0f - fFadeValue);
    if (fpInPicture != nullptr)
        fpInPicture->SetBlend(fFadeValue);
    if (fpOutPage != nullptr && fpOutPage != fpInPage)
        fpOutPage->SetBlend(1.0f - fFadeValue);
    if (fpInPage != nullptr)
        fpInPage->SetBlend(fFadeValue);
    // Taking the current time means late steps are not made up. At 60 frames a second a step falls
    // on every second frame, about 0.033 s apart, so twenty take some 0.67 s.
    fLastStep = now;
}

LString QZCreditsScreen::ToString() const
{
    return FormatDump("QZCreditsScreen", this);
}
