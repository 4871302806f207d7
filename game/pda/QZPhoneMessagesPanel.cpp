/*
 * Tells how many phone messages wait and plays them one after another, with subtitles where a text
 * is found. Show fills the prompt and starts listening to keys; the yes button or the space bar
 * calls PlayNextMessage, which takes one message off the phone's queue and starts its stream. The
 * end of the sound leads back there, directly or through OnFrame while the subtitle still needs
 * reading time, until the count is 0. Create has to run before Show, and Hide ends playback and
 * listening.
 */
#include "pda/QZPhoneMessagesPanel.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LTextArea.h"
#include "Input/LKeyboard.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "pda/QZPDAMinimized.h"
#include "pda/QZPhone.h"
#include "pda/QZPhoneText.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LLog.h"
#include "ui/QZSubtitle.h"
#include "util/QZListenerSwitch.h"
#include "util/QZOptions.h"
#include "util/QZTextureRoot.h"

namespace {

constexpr int kSpaceBar = 57;
constexpr int kAllIcons = 3;

LString CountText(int aCount)
{
    return LString(u"You have ") + aCount + u" New Messages";
}

} // namespace

QZPhoneMessagesPanel::QZPhoneMessagesPanel()
    : fpPrompt(nullptr), fpLayout(nullptr), fpSubtitles(nullptr), fpPlayer(nullptr), fPlaying(false),
      fpSubtitle(nullptr), fpFont(nullptr), fpCount(nullptr), fpPromptText(nullptr), fKeyListening(false),
      fFrameListening(false)
{
}

QZPhoneMessagesPanel::~QZPhoneMessagesPanel()
{
    ListenToKeys(false);
    QZSwitchListener(&LFrameManager::GetExisting, static_cast<LFrameListener*>(this), fFrameListening, false);
    StopPlayer();
    delete fpSubtitles;
    if (fpPrompt != nullptr) {
        if (LDisplayGroup* parent = fpPrompt->GetGroup())
            parent->RemoveMember(fpPrompt);
        delete fpPrompt;
    }
}

LString QZPhoneMessagesPanel::ToString() const
{
    return FormatDump("QZPhoneMessagesPanel", this);
}

// Null, after an assertion line, when the prompt is missing, has no member of that id, or the
// member is not a button; callers skip it.
LButton* QZPhoneMessagesPanel::ListenButton(const char16_t* apId) const
{
    LButton* button = fpPrompt != nullptr ? dynamic_cast<LButton*>(fpPrompt->GetMember(LString(apId))) : nullptr;
    if (button == nullptr)
        LASSERT_FAILURE(u"");
    return button;
}

void QZPhoneMessagesPanel::SetButtonsActive(bool aActive)
{
    for (const char16_t* id : {u"listen_yes", u"listen_no"}) {
        if (LButton* button = ListenButton(id)) {
            button->SetActive(aActive);
            // Shown again under a pointer that rests elsewhere (on MESSAGES),
            // a button clicked last time is not drawn lit.
            button->FollowPointer();
        }
    }
}

bool QZPhoneMessagesPanel::Create(LPropertyList* apLayout)
{
    fpLayout = apLayout;
    LPropertyList* prompt = apLayout != nullptr ? apLayout->GetList(LString(u"groups.g05-messages_prompt")) : nullptr;
    fpPrompt = prompt != nullptr ? LLayoutBuilder::BuildGroup(prompt, true) : nullptr;
    // Without a layout an empty group stands in, so the two texts below still have a parent.
    if (fpPrompt == nullptr)
        fpPrompt = LNEW LDisplayGroup();
    for (const char16_t* id : {u"listen_yes", u"listen_no"}) {
        if (LButton* button = ListenButton(id)) {
            button->SetListener(this);
            button->SetActive(false);
        }
    }
    fpSubtitles = LNEW LPropertyList();
    if (fpSubtitles != nullptr)
        fpSubtitles->LoadFromFile(LString(u"//textures/pda/phone_messages_subtitles.txt"), true);
    bool found = false;
    const LString promptText =
        fpSubtitles != nullptr ? fpSubtitles->GetString(LString(u"listen_prompt"), &found) : LString();
    if (!found)
        LASSERT_FAILURE(u"");
    if (fpPrompt != nullptr) {
        fpCount = QZMakePhoneText(LString(u"text_messagecount"), LString(), 150.0f, 223.0f, 130.0f, 10.0f);
        // A text the prompt does not take is deleted and its pointer cleared, which the null
        // checks in ShowCount, Show and PlayNextMessage rely on.
        if (fpCount != nullptr && !fpPrompt->AddMember(fpCount, true)) {
            delete fpCount;
            fpCount = nullptr;
        }
        fpPromptText = QZMakePhoneText(LString(u"text_prompt"), promptText, 150.0f, 223.0f, 145.0f, 10.0f);
        if (fpPromptText != nullptr && !fpPrompt->AddMember(fpPromptText, true)) {
            delete fpPromptText;
            fpPromptText = nullptr;
        }
    }
    QZTextureRoot root(u"//textures");
    fpSubtitle = QZSubtitle::Get();
    LFontManager* fonts = LFontManager::Get();
    fpFont = fonts != nullptr ? fonts->GetFont(LString(u"TW_CEN_MT16_BLUE")) : nullptr;
    return true;
}

void QZPhoneMessagesPanel::ShowCount(int aCount)
{
    if (fpCount != nullptr) {
        fpCount->SetText(CountText(aCount));
        fpCount->LayoutText();
    }
}

void QZPhoneMessagesPanel::ListenToKeys(bool aListen)
{
    QZSwitchListener(&LKeyboard::Get, static_cast<LKeyboardListener*>(this), fKeyListening, aListen);
}

// Switched on only by OnSoundDone, so fFrameListening can also serve as the answer of
// IsWaitingToRead.
void QZPhoneMessagesPanel::ListenToFrames(bool aListen)
{
    QZSwitchListener(&LFrameManager::Get, static_cast<LFrameListener*>(this), fFrameListening, aListen);
}

void QZPhoneMessagesPanel::StopPlayer()
{
    // The panel leaves the player before the delete, so that a message cut short does not report
    // its end here and start the next one.
    if (fpPlayer != nullptr)
        fpPlayer->RemoveListener(this);
    delete fpPlayer;
    fpPlayer = nullptr;
    fPlaying = false;
}

// With no messages the count still reads 0, but the question and the buttons are off. Keys are
// listened to even then; the space bar just runs into the empty branch of PlayNextMessage. A
// message already playing is left alone.
void QZPhoneMessagesPanel::Show()
{
    QZPhone* phone = QZPhone::Get();
    const int count = phone != nullptr ? phone->GetMessageCount() : 0;
    ShowCount(count);
    if (fpPromptText != nullptr)
        fpPromptText->SetVisible(count > 0);
    if (fpPrompt != nullptr)
        fpPrompt->SetActive(true);
    SetButtonsActive(count > 0);
    ListenToKeys(true);
}

void QZPhoneMessagesPanel::Hide()
{
    // Keys and frames go first, so neither can start another message once the panel is hidden. A
    // message cut short does not resume later: it has already left the queue.
    ListenToKeys(false);
    ListenToFrames(false);
    StopPlayer();
    if (fpSubtitle != nullptr && fpSubtitle->IsShown())
        fpSubtitle->Hide();
    if (fpPrompt != nullptr)
        fpPrompt->SetActive(false);
}

void QZPhoneMessagesPanel::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aEvent != XBTNEVENT_CLICKED)
        return;
    if (aButtonId.EqualsIgnoreCase(u"listen_yes")) {
        // Off before playback starts, so a second click cannot cut the message short; only Show
        // turns the buttons on again.
        SetButtonsActive(false);
        PlayNextMessage();
    } else if (aButtonId.EqualsIgnoreCase(u"listen_no")) {
        // Declining takes nothing off the queue; the next Show brings the prompt back with the
        // count.
        if (fpPrompt != nullptr)
            fpPrompt->SetActive(false);
    }
}

void QZPhoneMessagesPanel::OnKeyDown(int aScanCode)
{
    if (aScanCode == kSpaceBar)
        PlayNextMessage();
}

void QZPhoneMessagesPanel::OnSoundDone(const LString&)
{
    // However short the recording, its subtitle stays up to be read.
    if (fpSubtitle != nullptr && fpSubtitle->GetTimeToRead() > 0.0f) {
        // The player goes but fPlaying stays true, so IsPlaying covers the reading time too. With
        // 1.5 left to read, OnFrame returns each frame until the value is 0 or less, then moves
        // on.
        if (fpPlayer != nullptr)
            fpPlayer->RemoveListener(this);
        delete fpPlayer;
        fpPlayer = nullptr;
        ListenToFrames(true);
        return;
    }
    PlayNextMessage();
}

void QZPhoneMessagesPanel::OnFrame()
{
    if (fpSubtitle != nullptr && fpSubtitle->GetTimeToRead() > 0.0f)
        return;
    ListenToFrames(false);
    PlayNextMessage();
}

// Whatever still plays or waits to be read is ended first, so the space bar can skip ahead at any
// moment. With two messages queued, the first call shows 2 and plays one, the second shows 1 and
// plays the other, and the third shows 0 and stops the blinking.
void QZPhoneMessagesPanel::PlayNextMessage()
{
    ListenToFrames(false);
    if (fpSubtitle != nullptr)
        fpSubtitle->Hide();
    StopPlayer();
    QZPhone* phone = QZPhone::Get();
    const int count = phone != nullptr ? phone->GetMessageCount() : 0;
    // The message about to play is still counted.
    ShowCount(count);
    if (fpPromptText != nullptr)
        fpPromptText->SetVisible(false);

    // A null phone also counts as 0 and leaves here, which is why the code below uses the pointer
    // unchecked.
    if (count == 0) {
        if (fpSubtitle != nullptr && fpSubtitle->IsShown())
            fpSubtitle->Hide();
        if (QZPDAMinimized* bar = QZPDAMinimized::GetExisting())
            bar->StopBlink(kAllIcons);
        return;
    }
    // A message without a recording (or a kind without entries) is taken out
    // unplayed; the next one waits for the next space bar.
    LPropertyList* message = phone->PopMessage();
    bool hasAudio = false;
    const LString audio = message != nullptr ? message->GetString(LString(u"audio"), &hasAudio) : LString();
    if (!hasAudio)
        return;
    LISoundManager* sounds = LISoundManager::Get();
    fpPlayer = sounds != nullptr ? sounds->CreateStream(LString(u"phone_message"), LString(u"//dataroot/sounds/") + audio)
                                 : nullptr;
    if (fpPlayer == nullptr)
        return;
    // The event waits until the stream exists: a message dropped above raises none.
    bool found = false;
    const LString played = message->GetString(LString(u"playedevent"), &found);
    // An expert's message drawn again (a later result of its kind) has
    // raised its event already.
    if (LEventManager* events = LEventManager::Get(); found && events != nullptr && !events->IsEventSet(played))
        events->AddEvent(played, 0, true);
    const LString key = message->GetString(LString(u"subtitle"), &found);
    bool hasText = false;
    const LString text = found && fpSubtitles != nullptr ? fpSubtitles->GetString(key, &hasText) : LString();
    if (hasText && fpSubtitle != nullptr) {
        fpSubtitle->SetText(text, fpFont);
        fpSubtitle->SetPosition(0.0f, 500.0f);
        fpSubtitle->KeepShown();
    }
    // Listener and flag are set before Play, so that even an end reported at once reaches
    // OnSoundDone.
    fpPlayer->SetListener(this);
    fPlaying = true;
    if (QZOptions* options = QZOptions::Get())
        fpPlayer->SetVolume(options->volume);
    fpPlayer->Play();
}
