// QZPhoneMessagesPanel: the phone's messages: a prompt ("groups.g05-
// messages_prompt") telling how many messages wait ("You have N New
// Messages") with the buttons "listen_yes" and "listen_no". Listening plays
// the queue's messages one after the other from "//dataroot/sounds/" at
// the master volume, each raising its "playedevent" as it starts and
// showing its subtitle (from "//textures/pda/phone_messages_subtitles.txt")
// on the subtitle bar at (0, 500); a message ends with its sound or with
// the space bar, which also starts playback from the prompt. After the last
// one the blinking icons of the minimized PDA stop.
#pragma once

#include "Gdi/LButtonListener.h"
#include "Input/LKeyboardListener.h"
#include "Sound/LSoundListener.h"
#include "object/LBase.h"

class LButton;
class LDisplayGroup;
class LIFont;
class LISoundPlayer;
class LPropertyList;
class LTextArea;
class QZSubtitle;

class QZPhoneMessagesPanel : public LBase, public LButtonListener, public LSoundListener, public LKeyboardListener
{
public:
    QZPhoneMessagesPanel();
    // Leaves the keyboard, deletes the player, the subtitles and the prompt.
    ~QZPhoneMessagesPanel() override;
    QZPhoneMessagesPanel(const QZPhoneMessagesPanel&) = delete;
    QZPhoneMessagesPanel& operator=(const QZPhoneMessagesPanel&) = delete;

    // "[QZPhoneMessagesPanel <address>]"
    LString ToString() const override;
    // Builds the prompt and loads the subtitles; true.
    bool Create(LPropertyList* apLayout);
    void Show();
    void Hide();
    // Ends the message that plays and starts the next one, if any.
    void PlayNextMessage();

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnSoundDone(const LString& aId) override;
    void OnKeyDown(int aScanCode) override;
    void OnKeyUp(int) override {}

    LDisplayGroup* GetPromptGroup() const { return fpPrompt; }
    LISoundPlayer* GetPlayer() const { return fpPlayer; }
    bool IsPlaying() const { return fPlaying; }

private:
    LButton* ListenButton(const char16_t* apId) const;
    void SetButtonsActive(bool aActive);
    void ShowCount(int aCount);
    void ListenToKeys(bool aListen);
    void StopPlayer();

    LDisplayGroup* fpPrompt;
    LPropertyList* fpLayout;
    LPropertyList* fpSubtitles;
    LISoundPlayer* fpPlayer;
    bool fPlaying;
    QZSubtitle* fpSubtitle;
    LIFont* fpFont;
    LTextArea* fpCount;
    LTextArea* fpPromptText;
    bool fKeyListening;
};
