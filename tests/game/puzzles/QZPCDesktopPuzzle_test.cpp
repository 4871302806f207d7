// The PC desktop in the program on the sample data: body points clicked
// with the mouse spell the password into the fields; the real ends of the
// password sound and the solved line bring the roster, whose fade is read
// back in pixels.
#include "SequenceBench.h"

#include "Gdi/LButton.h"
#include "Gdi/LTextArea.h"
#include "event/LEvent.h"
#include "puzzles/pc_desktop/QZPCDesktopPuzzle.h"
#include "stdlib/LITimer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace VEXA_FILE_NAMESPACE {

// Setting this state true opens the screen and setting it false closes it again, as the skill test
// does between its openings.
constexpr const char16_t* kDesktopState = u"sta_pcdesktoppuzzle_active";
constexpr const char16_t* kSolvedEvent = u"evt_desktoppuzzle_solved";
constexpr const char* kLayout = "textures/puzzles/pc_desktop/layout.txt";
// Read at (400, 400): this colour stands there once the roster is fully blended in, and a mix of
// it and another while it fades.
constexpr uint32_t kRoster = 0x205090;
constexpr uint32_t kDesktop = 0x204040;

// Top-left corners of the body points, 24 x 24 each.
const std::map<std::string, std::pair<float, float>> kPoints = {
    {"rshoulder", {330, 170}}, {"lshoulder", {446, 170}}, {"head", {388, 110}},   {"upper_arm", {306, 230}},
    {"thumb", {296, 340}},     {"index_finger", {480, 340}}, {"abdomen", {388, 280}},
};
// Pressed in this order the points give D, O, R, V, E, D and A; both shoulders give a D.
const std::vector<std::string> kRightOrder = {"rshoulder", "head", "upper_arm", "thumb",
                                              "index_finger", "lshoulder", "abdomen"};

// Drives the puzzle through real mouse clicks and reads its progress back from the text fields,
// the lit buttons and the name of the sound playing. Every test starts with OpenDesktop, because
// the puzzle's fields and buttons are looked up anew on each call and belong to the open screen.
class DesktopTest : public SequenceBench
{
protected:
    static QZPCDesktopPuzzle* Desktop() { return QZPCDesktopPuzzle::Get(); }
    static bool Solved() { return LEventManager::Get()->IsEventSet(LString(kSolvedEvent)); }
    static std::string SoundName() { return NameOf(Desktop()->GetVoicePlayer()); }
    // The skill is set before the state, since the opening line is chosen by it. A failed
    // assertion here returns from this helper only, so the calling test runs on.
    void OpenDesktop(int aSkill = 1)
    {
        QZOptions::Get()->SetSkill(aSkill);
        Open(kDesktopState);
        ASSERT_EQ(Top(), Desktop());
    }
    void Point(const std::string& aId)
    {
        // Twelve is half a point's side, so the click lands in its middle: the head's corner (388,
        // 110) gives (400, 122). An id missing from the map throws.
        const auto& corner = kPoints.at(aId);
        Click(corner.first + 12.0f, corner.second + 12.0f);
    }
    void Points(const std::vector<std::string>& aIds)
    {
        for (const std::string& id : aIds)
            Point(id);
    }
    // Each field's text is followed by a bar, and a field the layout lacks reads as "-". Seven
    // empty fields give seven bars; three fields out of seven give "|||-|-|-|-|".
    static std::string Fields()
    {
        std::string text;
        for (int i = 0; i < QZPCDesktopPuzzle::kFields; ++i) {
            LTextArea* field = Desktop()->GetField(i);
            text += field != nullptr ? Narrow(field->GetText()) + "|" : "-|";
        }
        return text;
    }
    // The body points (positions 0 to 6) that are enabled and not lit.
    static int FreshPoints()
    {
        // A pressed point stays lit until the entry is cleared, so six pressed points leave one
        // fresh.
        int fresh = 0;
        for (int i = 0; i < 7; ++i)
            fresh += Desktop()->GetButton(i)->IsLocalEnabled() && !Desktop()->GetButton(i)->IsHilighted() ? 1 : 0;
        return fresh;
    }
};

TEST_F(DesktopTest, ThePasswordPlaysItsSoundItsLineThenFadesTheRosterIn)
{
    OpenDesktop();
    EXPECT_EQ(SoundName(), "desktopVO");
    // Until the seventh letter the fields show only asterisks; the whole password then turns them
    // into letters.
    Points({"rshoulder", "head", "upper_arm", "thumb", "index_finger", "lshoulder"});
    EXPECT_EQ(Fields(), "*|*|*|*|*|*||");
    EXPECT_EQ(FreshPoints(), 1);
    EXPECT_FALSE(Solved());
    Point("abdomen");
    EXPECT_TRUE(Solved());
    EXPECT_EQ(Fields(), "D|O|R|V|E|D|A|");
    // The correct-password sound cuts the opening line off.
    EXPECT_EQ(SoundName(), "pw_wrong");
    // The right and the wrong password both play a sound named "pw_wrong", so the length tells
    // them apart: about 0.5 s here, 0.4 s after a wrong entry.
    EXPECT_NEAR(Desktop()->GetVoicePlayer()->GetLength(), 0.5f, 0.05f);
    const float solvedAt = LITimer::Get()->GetTime();
    ASSERT_TRUE(FramesUntil([] { return SoundName() == "desktopVO"; }, 2.0f));
    EXPECT_GT(LITimer::Get()->GetTime() - solvedAt, 0.45f);
    // The opening line and the solved line share the name "desktopVO"; the subtitle shows which of
    // them is playing.
    EXPECT_EQ(BarText(), "We're in. The staff roster is coming up.");
    EXPECT_EQ(Desktop()->GetRoster(), nullptr);
    ASSERT_TRUE(FramesUntil([] { return Desktop()->GetRoster() != nullptr; }, 3.0f));
    // The roster is created fully transparent, and its first step comes in a later frame.
    EXPECT_EQ(Desktop()->GetRoster()->GetBlend(), 0.0f);
    for (int i = 0; i < QZPCDesktopPuzzle::kButtons; ++i)
        EXPECT_FALSE(Desktop()->GetButton(i)->IsEnabled()) << i;

    // Fifteen steps of 0.07, each more than 0.03 s after the one before.
    std::vector<float> steps;
    float lastStep = LITimer::Get()->GetTime();
    float lastBlend = 0.0f;
    bool halfway = false;
    // The limit of 100 frames keeps a stalled fade from hanging the test; the count of steps then
    // fails instead.
    for (int i = 0; i < 100 && lastBlend < 1.0f; ++i) {
        Frame();
        const float blend = Desktop()->GetRoster()->GetBlend();
        if (blend == lastBlend)
            continue;
        steps.push_back(blend);
        EXPECT_GT(LITimer::Get()->GetTime() - lastStep, 0.03f);
        lastStep = LITimer::Get()->GetTime();
        lastBlend = blend;
        // The seventh step is a blend of 0.49, where the pixel must match neither the roster nor
        // the desktop.
        if (steps.size() == 7) {
            const uint32_t mixed = Pixel(400, 400);
            EXPECT_NE(mixed, kRoster);
            EXPECT_NE(mixed, kDesktop);
            halfway = true;
        }
    }
    EXPECT_TRUE(halfway);
    // Fourteen steps reach 0.98; a fifteenth would give 1.05 and is held at exactly 1.
    ASSERT_EQ(steps.size(), 15u);
    EXPECT_NEAR(steps[0], 0.07f, 1e-5f);
    EXPECT_NEAR(steps[13], 0.98f, 1e-4f);
    EXPECT_EQ(steps[14], 1.0f);
    EXPECT_EQ(Pixel(400, 400), kRoster);
    // The back button still works.
    Click(kBackX, kBackY);
    Settle();
    EXPECT_EQ(Top(), fpScene);
    EXPECT_THAT(FailuresBesideKnown(), ::testing::IsEmpty());
}

TEST_F(DesktopTest, AWrongPasswordClearsTheEntryAndBuzzes)
{
    OpenDesktop();
    // A lit point adds nothing more.
    Point("head");
    Point("head");
    EXPECT_EQ(Desktop()->GetCount(), 1);
    EXPECT_EQ(Narrow(Desktop()->GetEntry()), "O");
    // With the head already pressed the entry becomes O, D, R, V, E, D, A: the right letters with
    // the first two swapped, so order counts.
    Points({"rshoulder", "upper_arm", "thumb", "index_finger", "lshoulder", "abdomen"});
    EXPECT_FALSE(Solved());
    EXPECT_EQ(Fields(), "|||||||");
    EXPECT_EQ(FreshPoints(), 7);
    EXPECT_EQ(Desktop()->GetCount(), 0);
    EXPECT_EQ(SoundName(), "pw_wrong");
    EXPECT_NEAR(Desktop()->GetVoicePlayer()->GetLength(), 0.4f, 0.05f);
    ASSERT_TRUE(FramesUntil([] { return SoundName() == "<none>"; }, 2.0f));
    // Half a second more, in which a roster wrongly set going by the sound's end would appear.
    Run(0.5f);
    EXPECT_EQ(Desktop()->GetRoster(), nullptr);

    // "folder" clears an attempt without a sound; the right order then solves.
    Points({"rshoulder", "head"});
    Click(90.0f, 450.0f);
    EXPECT_EQ(Fields(), "|||||||");
    EXPECT_EQ(FreshPoints(), 7);
    EXPECT_EQ(SoundName(), "<none>");
    Points(kRightOrder);
    EXPECT_TRUE(Solved());
    EXPECT_THAT(FailuresBesideKnown(), ::testing::IsEmpty());
}

TEST_F(DesktopTest, TheOpeningLinePlaysAtEveryOpeningBySkill)
{
    // Skill 0 gets the hint, 1 and 2 share a line. The repeated 0 shows that a line heard before
    // plays again.
    const std::pair<int, const char*> cases[] = {
        {0, "The body points spell the password, one letter each."},
        {1, "Locked behind a code. Somebody wanted privacy."},
        {2, "Locked behind a code. Somebody wanted privacy."},
        {0, "The body points spell the password, one letter each."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        OpenDesktop(c.first);
        EXPECT_EQ(SoundName(), "desktopVO");
        EXPECT_EQ(BarText(), c.second);
        SetState(kDesktopState, false);
        Settle();
        EXPECT_EQ(Top(), fpScene);
    }
    EXPECT_THAT(FailuresBesideKnown(), ::testing::IsEmpty());
}

TEST_F(DesktopTest, LeavingWhileTheSolutionPlaysOutIsClean)
{
    // During the solved line (once its subtitle is in), then during the
    // roster's fade.
    for (const bool duringFade : {false, true}) {
        SCOPED_TRACE(duringFade);
        OpenDesktop();
        Points(kRightOrder);
        ASSERT_TRUE(FramesUntil([] { return SoundName() == "desktopVO"; }, 2.0f));
        Run(0.4f);
        if (duringFade) {
            // Steps of 0.07 pass 0.2 at the third, 0.21, so the click comes early in the fade.
            ASSERT_TRUE(FramesUntil(
                [] { return Desktop()->GetRoster() != nullptr && Desktop()->GetRosterBlend() > 0.2f; }, 4.0f));
        } else {
            ASSERT_EQ(SoundName(), "desktopVO");
        }
        Click(kBackX, kBackY);
        Settle();
        EXPECT_EQ(Top(), fpScene);
        EXPECT_EQ(Desktop()->GetRoot(), nullptr);
        EXPECT_EQ(Desktop()->GetVoicePlayer(), nullptr);
        // Time enough for a sound's end or a fade step left pending to act on the closed screen.
        Run(3.0f);
        EXPECT_EQ(Desktop()->GetRoster(), nullptr);
        EXPECT_EQ(Top(), fpScene);
        // The solved event outlives the screen, so it is removed before the next round.
        // RemoveEvent hands the event over through the pointer, and the test deletes it.
        LEvent* solved = nullptr;
        LEventManager::Get()->RemoveEvent(LString(kSolvedEvent), &solved);
        delete solved;
    }
    // Reopened, the screen starts afresh.
    OpenDesktop();
    EXPECT_EQ(Fields(), "|||||||");
    EXPECT_EQ(FreshPoints(), 7);
    EXPECT_THAT(FailuresBesideKnown(), ::testing::IsEmpty());
}

TEST_F(DesktopTest, ALayoutWithFewerFieldsStillTakesThePassword)
{
    std::string text = ReadData(kLayout);
    // The fields from the fourth on go.
    const size_t from = text.find("\t\tt03");
    const size_t to = text.find("\tg06-puzzle_buttons");
    // Both marks must be found before the erase, which would otherwise throw or cut the wrong
    // stretch.
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    text.erase(from, to - from);
    WriteData(kLayout, text);
    OpenDesktop();
    EXPECT_EQ(Fields(), "|||-|-|-|-|");
    // All seven letters count though only three have a field: the entry is kept apart from the
    // fields, which merely display it.
    Points(kRightOrder);
    EXPECT_TRUE(Solved());
    EXPECT_EQ(Fields(), "D|O|R|-|-|-|-|");
    EXPECT_THAT(FailuresBesideKnown(), ::testing::IsEmpty());
}

} // namespace VEXA_FILE_NAMESPACE
