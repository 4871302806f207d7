// QZPhoneMessagesPanel: the phone's messages: a prompt ("groups.g05-
// messages_prompt") telling how many messages wait ("You have N New
// Messages") with the buttons "listen_yes" and "listen_no". Listening plays
// the queue's messages one after the other from "//dataroot/sounds/" at
// the master volume, each raising its "playedevent" as it starts and
// showing its subtitle (from "//textures/pda/phone_messages_subtitles.txt")
// on the subtitle bar at (0, 500); a message ends with the space bar, or
// once its sound has ended and its subtitle has been up long enough to be
// read; the space bar also starts playback from the prompt. After the last
// one the blinking icons of the minimized PDA stop.
#pragma once

#include "Gdi/LButtonListener.h"
#include "Input/LKeyboardListener.h"
#include "Sound/LSoundListener.h"
#include "object/LBase.h"
#include "stdlib/LFrameListener.h"

class LButton;
class LDisplayGroup;
class LIFont;
class LISoundPlayer;
class LPropertyList;
class LTextArea;
class QZSubtitle;

class QZPhoneMessagesPanel : public LBase,
                             public LButtonListener,
                             public LSoundListener,
                             public LKeyboardListener,
                             public LFrameListener
{
public:
    QZPhoneMessagesPanel();
    // Leaves the keyboard and the frames, deletes the player, the subtitles
    // and the prompt.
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
    // The message's sound has ended: the next one plays once its subtitle
    // has been read.
    void OnSoundDone(const LString& aId) override;
    // Waits for the subtitle's reading time.
    void OnFrame() override;
    void OnKeyDown(int aScanCode) override;
    void OnKeyUp(int) override {}

    LDisplayGroup* GetPromptGroup() const { return fpPrompt; }
    LISoundPlayer* GetPlayer() const { return fpPlayer; }
    bool IsPlaying() const { return fPlaying; }
    // The sound has ended; the subtitle is still being read.
    bool IsWaitingToRead() const { return fFrameListening; }

private:
    LButton* ListenButton(const char16_t* apId) const;
    void SetButtonsActive(bool aActive);
    void ShowCount(int aCount);
    void ListenToKeys(bool aListen);
    void ListenToFrames(bool aListen);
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
    bool fFrameListening;
};
