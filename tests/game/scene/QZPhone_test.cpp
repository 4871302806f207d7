#include "pda/QZPhone.h"

#include "Gdi/LButton.h"
#include "Input/LKeyboard.h"
#include "PanelFixture.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "event/LEventManager.h"
#include "pda/QZMapPanel.h"
#include "pda/QZPhoneDirectoryPanel.h"
#include "pda/QZPhoneMessagesPanel.h"
#include "pda/QZPhonePanel.h"
#include "Gdi/LFontManager.h"
#include "TestLog.h"
#include "TextReading.h"
#include "SampleData.h"
#include "stdlib/LIFileSystem.h"
#include "ui/QZSubtitle.h"
#include "testing.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

std::vector<std::string> Queue(QZPhone* apPhone)
{
    std::vector<std::string> ids;
    for (int i = 0; i < apPhone->GetQueue().GetCount(); ++i)
        ids.push_back(Narrow(apPhone->GetQueue()[i]));
    return ids;
}

void Raise(const char16_t* apId)
{
    LEventManager::Get()->AddEvent(LString(apId), 0, true);
}

std::string Audio(LPropertyList* apEntry)
{
    bool found = false;
    return apEntry != nullptr ? Narrow(apEntry->GetString(LString(u"audio"), &found)) : "<null>";
}

using PhoneQueueTest = PanelTest;

TEST_F(PhoneQueueTest, ResultEventsAndTriggersQueueEachMessageOnceAndBlinkOnlyWithTheBarShown)
{
    QZPhone* phone = QZPhone::Get();
    ASSERT_TRUE(fpBar->IsVisible());
    EXPECT_TRUE(Queue(phone).empty());

    // A crime-lab result with no lab message due: the generic "CL", once.
    Raise(u"evt_knife_cl_r");
    EXPECT_EQ(Queue(phone), (std::vector<std::string>{"CL"}));
    EXPECT_TRUE(fpBar->IsBlinking());
    fpBar->StopBlink(3);
    Raise(u"evt_blade_cl_r");
    EXPECT_EQ(Queue(phone), (std::vector<std::string>{"CL"}));
    EXPECT_FALSE(fpBar->IsBlinking()); // nothing new, no blink
    // The generic entry is the generator's next value modulo the entries.
    compat::testing::HoldRandomSeed(7);
    const int pick = std::rand() % 2;
    compat::testing::HoldRandomSeed(7);
    EXPECT_EQ(Audio(phone->PopMessage()), pick == 0 ? "phone_cl1.ogg" : "phone_cl2.ogg");
    Raise(u"evt_bat_cl_r");
    EXPECT_EQ(Queue(phone), (std::vector<std::string>{"CL"}));
    phone->PopMessage();

    // A due lab message of its own ("expert" "cl") comes instead of "CL";
    // within one pass the list's order holds.
    Raise(u"rope_CL_R");
    EXPECT_EQ(Queue(phone), (std::vector<std::string>{"msg_rope_lab"}));
    Raise(u"evt_witness_intro_done");
    Raise(u"evt_boat_ridden");
    EXPECT_EQ(Queue(phone), (std::vector<std::string>{"msg_rope_lab", "msg_chief", "msg_boat"}));
    LStateManager::Get()->SetState(LString(u"sta_any"), LString(u"boolean"), LString(u"true"), true);
    EXPECT_EQ(Queue(phone).size(), 3u);

    // Played (its event raised) it is not due again.
    EXPECT_EQ(Audio(phone->PopMessage()), "phone_rope_lab.ogg");
    Raise(u"evt_msg_rope_lab_played");
    EXPECT_EQ(Audio(phone->PopMessage()), "phone_chief.ogg");
    Raise(u"evt_msg_chief_played");
    EXPECT_EQ(Queue(phone), (std::vector<std::string>{"msg_boat"}));
    EXPECT_EQ(Audio(phone->PopMessage()), "phone_boat.ogg");
    Raise(u"evt_msg_boat_played");
    EXPECT_TRUE(Queue(phone).empty());
    LStateManager::Get()->SetState(LString(u"sta_other"), LString(u"boolean"), LString(u"true"), true);
    EXPECT_TRUE(Queue(phone).empty());

    // Blinks only while the bar is visible.
    fpBar->StopBlink(3);
    fpBar->Hide();
    Raise(u"evt_tape_re_r");
    EXPECT_EQ(Queue(phone), (std::vector<std::string>{"RE"}));
    EXPECT_FALSE(fpBar->IsBlinking());
    fpBar->Show();
    Raise(u"evt_note_su_r");
    EXPECT_EQ(Queue(phone), (std::vector<std::string>{"RE", "SU"}));
    EXPECT_TRUE(fpBar->IsBlinking());
    phone->Clear();
    EXPECT_EQ(phone->GetMessageCount(), 0);
    EXPECT_EQ(phone->PopMessage(), nullptr);
}

// Without its table, or with a table that has no "expert" lists, the queue
// still works: a kind without entries is taken out and answers null.
TEST_F(ShellTest, PhoneWorksWithoutItsTableOrItsExpertLists)
{
    int round = 0;
    for (const char* table : {"", "regular\n\tm1\n\t\ttrigger=script[true]\n"}) {
        SCOPED_TRACE(table);
        ++round;
        std::filesystem::remove_all("textures");
        std::filesystem::create_directories("textures/pda");
        if (*table != 0)
            std::ofstream("textures/pda/phone_messages.txt") << table;
        ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//textures"),
                                               LString(std::filesystem::absolute("textures").string().c_str())));
        delete QZPhone::GetExisting();
        QZPhone* phone = QZPhone::Get();
        Raise(round == 1 ? u"ab" : u"cd");
        Raise(round == 1 ? u"evt_x_re_r" : u"evt_y_re_r");
        std::vector<std::string> expected = {"RE"};
        if (*table != 0)
            expected = {"m1", "RE"};
        EXPECT_EQ(Queue(phone), expected);
        if (*table != 0) {
            EXPECT_NE(phone->PopMessage(), nullptr);
        }
        EXPECT_EQ(phone->PopMessage(), nullptr);
        EXPECT_EQ(phone->GetMessageCount(), 0);
        if (*table != 0) {
            // Without a played event, a message taken out is due again at
            // the next pass.
            Raise(u"ef");
            EXPECT_EQ(Queue(phone), (std::vector<std::string>{"m1"}));
        }
    }

    // A map whose case has no tag list says so, naming case 1.
    LIState* state = new LIState();
    const float three = 3.0f;
    state->Set(LString(u"sta_selectedcase"), LIState::TYPE_NUMBER, &three);
    ASSERT_TRUE(LStateManager::Get()->AddState(state, false, true));
    LPropertyList layout;
    ASSERT_TRUE(layout.Parse(LString(u"groups\n\tbackground\n\t\tid=bg\n")));
    QZMapPanel map;
    EXPECT_TRUE(map.Setup(&layout));
    EXPECT_TRUE(map.GetTags().empty());
    EXPECT_TRUE(testlog::AnyLineContains("'groups.maptags.groups.case1.buttons' not found."));
}

// A queued kind without entries (no table) is taken out of the queue by
// the playback and plays nothing; the next message waits for the space bar.
TEST_F(ShellTest, AMessageOfAKindWithoutEntriesIsTakenOutUnplayed)
{
    std::filesystem::create_directories("textures");
    std::filesystem::copy(sampledata::Folder() + "/textures/pda", "textures/pda");
    std::filesystem::remove("textures/pda/phone_messages.txt");
    ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//textures"),
                                           LString(std::filesystem::absolute("textures").string().c_str())));
    delete QZPhone::GetExisting();
    QZPhone* phone = QZPhone::Get();
    Raise(u"evt_x_re_r");
    Raise(u"evt_y_su_r");
    ASSERT_EQ(Queue(phone), (std::vector<std::string>{"RE", "SU"}));

    LPropertyList layout;
    ASSERT_TRUE(layout.LoadFromFile(LString(u"//textures/pda/phone_layout.txt"), true));
    QZPhoneMessagesPanel messages;
    ASSERT_TRUE(messages.Create(&layout));
    messages.Show();
    auto count = [&messages] {
        auto* area = dynamic_cast<LTextArea*>(messages.GetPromptGroup()->GetMember(LString(u"text_messagecount")));
        return area != nullptr ? Narrow(area->GetText()) : std::string("<none>");
    };
    EXPECT_EQ(count(), "You have 2 New Messages");
    messages.OnButtonEvent(LString(u"listen_yes"), 4);
    EXPECT_EQ(count(), "You have 2 New Messages");
    EXPECT_EQ(Queue(phone), (std::vector<std::string>{"SU"}));
    EXPECT_FALSE(messages.IsPlaying());
    EXPECT_EQ(messages.GetPlayer(), nullptr);
    messages.OnKeyDown(57);
    EXPECT_TRUE(Queue(phone).empty());
    EXPECT_FALSE(messages.IsPlaying());
    messages.OnKeyDown(57);
    EXPECT_EQ(count(), "You have 0 New Messages");
    messages.Hide();
}

class PhonePanelTest : public PanelTest
{
protected:
    QZPhonePanel* Phone() { return static_cast<QZPhonePanel*>(fpPDA->GetPanel(LString(u"phone"))); }
    LIDisplayObject* MenuButton(const char16_t* apId)
    {
        return Phone()->GetPhoneGroup()->GetMember(LString(u"phonemenu.") + apId);
    }
    LDisplayGroup* Prompt() { return Phone()->GetMessages()->GetPromptGroup(); }
    std::string Count() { return TextOf(Prompt(), u"text_messagecount"); }
    // Whether any pixel of the row (screen rectangle) is drawn pure black,
    // the colour of the directory's font.
    static bool BlackIn(int aX, int aY, int aWidth, int aHeight)
    {
        Frame(0);
        for (int y = aY; y < aY + aHeight; ++y)
            for (int x = aX; x < aX + aWidth; ++x)
                if (Pixel(x, y) == 0x000000u)
                    return true;
        return false;
    }
};

TEST_F(PhonePanelTest, OpensOnItsMenuAndListsTheDirectoryWithDisabledRowsLeftEmpty)
{
    OpenPanel(u"phone");
    QZPhonePanel* phone = Phone();
    ASSERT_NE(phone, nullptr);
    EXPECT_TRUE(phone->GetPhoneGroup()->IsActive());
    EXPECT_EQ(phone->GetDirectory()->GetGroup()->GetGroup(), nullptr);
    EXPECT_EQ(Prompt()->GetGroup(), nullptr);

    for (int round = 0; round < 2; ++round) { // each click builds the list anew
        ClickOn(MenuButton(u"directory"));
        LDisplayGroup* list = phone->GetDirectory()->GetContent();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(fpPDA->GetScrollContentGroup(), list);
        EXPECT_EQ(TextOf(list, u"name_0"), "Chief Marlow");
        EXPECT_EQ(TextOf(list, u"number_0"), "555-0101");
        EXPECT_EQ(TextOf(list, u"name_1"), "<none>");
        EXPECT_EQ(TextOf(list, u"name_2"), "Edwin Venn");
        EXPECT_EQ(list->GetMember(LString(u"name_2"))->GetLocalPosition(), LVector2(10.0f, 58.0f));
        EXPECT_EQ(list->GetMember(LString(u"number_2"))->GetLocalPosition(), LVector2(140.0f, 58.0f));
        EXPECT_EQ(list->GetMember(LString(u"d_witness"))->GetLocalPosition(), LVector2(220.0f, 59.0f));
        EXPECT_EQ(list->GetMember(LString(u"d_closed")), nullptr);
        EXPECT_EQ(list->GetMember(LString(u"dir_lines_2"))->GetLocalPosition(), LVector2(0.0f, 136.0f));
        auto* name = dynamic_cast<LTextArea*>(list->GetMember(LString(u"name_2")));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->GetFont(), LFontManager::Get()->GetFont(LString(u"LucindaSans10")));
    }
    // On screen: the list starts at the scroll area (271, 185); the first
    // and third rows carry black text, the disabled second row none.
    EXPECT_TRUE(BlackIn(281, 185 + 18, 120, 11));
    EXPECT_FALSE(BlackIn(271, 185 + 38, 200, 11));
    EXPECT_TRUE(BlackIn(281, 185 + 58, 120, 11));

    // The messages part takes the directory's place; closing takes both out.
    ClickOn(MenuButton(u"messages"));
    EXPECT_EQ(phone->GetDirectory()->GetContent(), nullptr);
    EXPECT_EQ(Prompt()->GetGroup(), phone->GetPhoneGroup());
    EXPECT_TRUE(fpPDA->SetPanel(LString(u"log")));
    EXPECT_EQ(Prompt()->GetGroup(), nullptr);
    EXPECT_FALSE(phone->GetPhoneGroup()->IsLocalActive());
}

TEST_F(PhonePanelTest, ListeningPlaysEveryMessageWithCountsEventsAndSubtitlesThenStopsTheBlink)
{
    QZPhone::Get();
    Raise(u"evt_witness_intro_done"); // msg_chief
    Raise(u"rope_CL_R");   // msg_rope_lab
    Raise(u"evt_knife_cl_r");  // CL
    fpScene->StopAudio(); // only the phone is heard
    OpenPanel(u"phone");
    ClickOn(MenuButton(u"messages"));
    EXPECT_EQ(Count(), "You have 3 New Messages");
    EXPECT_EQ(TextOf(Prompt(), u"text_prompt"), "Listen now?");
    fpBar->Blink(1, 0.0f, 0.8f);

    ClickOn(Prompt()->GetMember(LString(u"listen_yes")));
    QZPhoneMessagesPanel* messages = Phone()->GetMessages();
    EXPECT_TRUE(messages->IsPlaying());
    EXPECT_EQ(Count(), "You have 3 New Messages");
    EXPECT_FALSE(Prompt()->GetMember(LString(u"listen_yes"))->IsLocalActive());
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"evt_msg_chief_played")));
    QZSubtitle* bar = QZSubtitle::Get();
    EXPECT_TRUE(bar->IsShowing());
    EXPECT_EQ(bar->GetLocalPosition(), LVector2(0.0f, 500.0f));
    const auto barText = [bar] {
        auto* text = dynamic_cast<LTextArea*>(bar->GetMember(LString(u"textGroup.subtitle")));
        return text != nullptr ? Narrow(text->GetText()) : std::string("<none>");
    };
    EXPECT_EQ(barText(), "Chief: call me when you have the witness statement.");
    ASSERT_NE(messages->GetPlayer(), nullptr);
    EXPECT_NEAR(messages->GetPlayer()->GetLength(), 0.5f, 0.01f);
    const double during = Loudness(200);

    // The first recording ends at 0.5 s; its subtitle, 51 characters, is
    // read 0.5 s + 51 x 0.05 s = 3.05 s after the bar's 0.3 s fade-in has
    // ended: up to then it stays, the count with it, and the second message
    // waits.
    Frames(3100, 10); // 3.3 s
    EXPECT_EQ(Count(), "You have 3 New Messages");
    EXPECT_EQ(messages->GetPlayer(), nullptr);
    EXPECT_TRUE(messages->IsWaitingToRead());
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(barText(), "Chief: call me when you have the witness statement.");
    Frames(100, 10); // read: the second plays
    EXPECT_EQ(Count(), "You have 2 New Messages");
    ASSERT_NE(messages->GetPlayer(), nullptr);
    EXPECT_EQ(Narrow(messages->GetPlayer()->GetName()), "phone_message");
    EXPECT_EQ(barText(), "Lab: the rope fibres match the boathouse.");

    LKeyboard::Get()->KeyDown(57); // space ends it at once
    LKeyboard::Get()->KeyUp(57);
    EXPECT_EQ(Count(), "You have 1 New Messages");
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"evt_msg_rope_lab_played")));
    EXPECT_TRUE(fpBar->IsBlinking());
    // One of the lab's two messages, drawn at random.
    const std::string lab = barText();
    EXPECT_TRUE(lab == "Lab: your results are in." || lab == "Lab: we finished the analysis.") << lab;

    // Up until read: 0.5 s + 0.05 s a character after the bar's fade-in (the
    // skip took the last line away, so the bar came up again).
    const int reading =
        static_cast<int>(QZSubtitle::ReadingTime(static_cast<int>(lab.size())) * 1000.0f + 0.5f) + 310;
    Frames(reading - 50, 10);
    EXPECT_EQ(Count(), "You have 1 New Messages");
    EXPECT_TRUE(bar->IsShowing());
    Frames(100, 10);
    EXPECT_EQ(Count(), "You have 0 New Messages");
    EXPECT_FALSE(bar->IsShowing());
    // Its end hid the bar once: nothing was refused.
    EXPECT_FALSE(Logged("StartFade failure."));
    EXPECT_FALSE(messages->IsPlaying());
    EXPECT_FALSE(fpBar->IsBlinking());
    EXPECT_GT(during, 0.2); // the recordings were heard, then nothing
    EXPECT_LT(Loudness(200), 0.01);

    // The space bar also starts playback from the prompt, buttons still up.
    Raise(u"evt_tape_su_r");
    ClickOn(MenuButton(u"messages"));
    EXPECT_EQ(Count(), "You have 1 New Messages");
    LKeyboard::Get()->KeyDown(57);
    LKeyboard::Get()->KeyUp(57);
    EXPECT_TRUE(messages->IsPlaying());
    EXPECT_TRUE(Prompt()->GetMember(LString(u"listen_yes"))->IsLocalActive());
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"evt_su1_played")));
}

// Every case's log, phone directory and message page read as they stand on
// the PDA: each text whole on its line, its lines apart, its letters clear of
// what lies round them.
TEST_F(PhonePanelTest, EveryCasesLogDirectoryAndMessagesReadWhole)
{
    Raise(u"evt_witness_intro_done");
    Raise(u"evt_knife_seen");
    Raise(u"evt_rope_seen");
    const std::function<void()> draw = [] { Frame(0); };
    for (float number : {1.0f, 2.0f, 3.0f, 4.0f}) {
        SCOPED_TRACE(number);
        SelectCase(number);
        fpPDA->Hide();
        OpenPanel(u"log");
        EXPECT_THAT(textreading::Faults(draw), ::testing::IsEmpty());
        ASSERT_TRUE(fpPDA->SetPanel(LString(u"phone")));
        ClickOn(MenuButton(u"directory"));
        EXPECT_THAT(textreading::Faults(draw), ::testing::IsEmpty());
        ClickOn(MenuButton(u"messages"));
        EXPECT_THAT(textreading::Faults(draw), ::testing::IsEmpty());
    }
}

// YES clicked once, its messages heard: when a new message has come and
// MESSAGES is clicked again, the listen buttons come back unlit under the
// pointer resting on MESSAGES.
TEST_F(PhonePanelTest, TheListenButtonsComeBackUnlitUnderAPointerElsewhere)
{
    QZPhone::Get();
    Raise(u"evt_witness_intro_done"); // msg_chief
    fpScene->StopAudio();
    OpenPanel(u"phone");
    ClickOn(MenuButton(u"messages"));
    auto* yes = dynamic_cast<LButton*>(Prompt()->GetMember(LString(u"listen_yes")));
    ASSERT_NE(yes, nullptr);
    ClickOn(yes);
    QZPhoneMessagesPanel* messages = Phone()->GetMessages();
    ASSERT_TRUE(FramesUntil([messages] { return !messages->IsPlaying(); }, 8000));
    EXPECT_EQ(Count(), "You have 0 New Messages");

    Raise(u"rope_CL_R"); // msg_rope_lab
    ClickOn(MenuButton(u"messages"));
    EXPECT_EQ(Count(), "You have 1 New Messages");
    ASSERT_TRUE(yes->IsActive());
    EXPECT_FALSE(yes->IsOver());
    EXPECT_EQ(yes->GetState(), XBTNSTATE_NORMAL);
    // Where the pointer does rest on it, YES is lit at once.
    const LVector2 at = yes->GetGlobalPosition();
    LMouse::Get()->MoveTo(LVector2(at.x + 5.0f, at.y + 5.0f));
    EXPECT_EQ(yes->GetState(), XBTNSTATE_OVER);
}

} // namespace VEXA_FILE_NAMESPACE
