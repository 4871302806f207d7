// The screen stack shares the screen fader with code that fades on its own:
// a switch whose fade another user takes still ends with its screen entered
// and the stack idle, and a switch asked for while another user's fade runs
// waits for that fade instead of taking it.
#include "QZScreenManager.h"
#include "ShellFixture.h"
#include "ui/QZScreenFader.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;

namespace {

class SharedFaderTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        fpScreens = QZScreenManager::Get();
        ASSERT_NE(fpScreens, nullptr);
        fpFader = QZScreenFader::Get();
        ASSERT_NE(fpFader, nullptr);
        ASSERT_TRUE(fpScreens->PushFade(&fA));
        Frames(400, 50);
        ASSERT_TRUE(fpScreens->IsIdle());
    }

    std::vector<std::string> fNotes;
    NotedScreen fA{"A", &fNotes};
    NotedScreen fB{"B", &fNotes};
    NotedScreen fC{"C", &fNotes};
    QZScreenManager* fpScreens = nullptr;
    QZScreenFader* fpFader = nullptr;
};

// Another user of the fader: it notes what it hears.
class Taker : public QZScreenFaderListener
{
public:
    void OnFade(int aCode) override { codes.push_back(aCode); }
    std::vector<int> codes;
};

} // namespace

TEST_F(SharedFaderTest, ASwitchWhoseFadeIsTakenStillEntersItsScreenAndEndsIdle)
{
    struct Case
    {
        bool push;      // B pushed over A; else B popped off A
        bool fadingOut; // taken during the switch's fade-out; else its fade-in
        bool takerIn;   // the taker fades in; else out
    };
    const Case cases[] = {
        {true, true, false},  {true, true, true},  {true, false, false},  {true, false, true},
        {false, true, false}, {false, true, true}, {false, false, false}, {false, false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.push ? "push" : "pop") + (test.fadingOut ? ", fading out" : ", fading in")
                     + (test.takerIn ? ", taken by a fade-in" : ", taken by a fade-out"));
        fpScreens->Clear();
        fpScreens->PushScreen(&fA);
        QZScreen* out = nullptr;
        if (test.push) {
            ASSERT_TRUE(fpScreens->PushFade(&fB));
        } else {
            fpScreens->PushScreen(&fB);
            fNotes.clear();
            ASSERT_TRUE(fpScreens->PopFade(&out));
        }
        QZScreen* leaving = test.push ? static_cast<QZScreen*>(&fA) : &fB;
        QZScreen* entering = test.push ? static_cast<QZScreen*>(&fB) : &fA;
        const std::string from = test.push ? "A" : "B";
        const std::string to = test.push ? "B" : "A";
        fNotes.clear();
        Frame(100);
        if (!test.fadingOut) {
            ASSERT_TRUE(FramesUntil([&] { return fNotes.size() == 2; }, 1000, 50));
            Frame(100);
        }
        ASSERT_TRUE(fpScreens->IsBusy());

        Taker taker;
        ASSERT_TRUE(fpFader->SetListener(&taker));
        // The switch that lost the fader has ended: its screens are swapped.
        EXPECT_THAT(fNotes, ElementsAre(from + ".Exit", to + ".Enter"));
        EXPECT_FALSE(fpScreens->IsBusy());
        ASSERT_TRUE(test.takerIn ? fpFader->FadeIn() : fpFader->FadeOut());
        Frames(800, 50);

        EXPECT_THAT(fNotes, ElementsAre(from + ".Exit", to + ".Enter"));
        EXPECT_EQ(fpScreens->GetTopScreen(), entering);
        EXPECT_EQ(fpScreens->FindScreen(leaving), test.push ? 0 : -1);
        EXPECT_FALSE(fpScreens->IsBusy());
        EXPECT_TRUE(fpScreens->IsIdle());
        // The taker hears the end of its own fade.
        ASSERT_FALSE(taker.codes.empty());
        EXPECT_EQ(taker.codes.back(), 2);
        EXPECT_EQ(fpFader->GetListener(), &taker);
        EXPECT_EQ(fpFader->IsClear(), test.takerIn);

        // The stack takes switches again.
        fpFader->RemoveListener(&taker);
        fpFader->FadeIn();
        Frames(400, 50);
        fNotes.clear();
        ASSERT_TRUE(fpScreens->PushFade(&fC));
        Frames(800, 50);
        EXPECT_THAT(fNotes, ElementsAre(to + ".Deactivate", to + ".Exit", "C.Enter"));
        EXPECT_TRUE(fpScreens->IsIdle());
    }
}

// Asked for while another user fades, a switch changes the stack at once and
// starts its fade when that fade has ended: the other user hears its own end,
// undisturbed, and the switch ends entered and idle. On an empty stack the new
// screen is entered only then.
TEST_F(SharedFaderTest, ASwitchAskedForWhileAnotherFadeRunsWaitsForIt)
{
    enum Switch { kPush, kPop, kPushOnEmpty };
    struct Case
    {
        Switch kind;
        bool otherIn; // the other user fades in; else out
        std::vector<std::string> atCall;
        std::vector<std::string> atEnd;
        QZScreen* top;
    };
    const Case cases[] = {
        {kPush, false, {"A.Deactivate"}, {"A.Deactivate", "A.Exit", "B.Enter"}, &fB},
        {kPush, true, {"A.Deactivate"}, {"A.Deactivate", "A.Exit", "B.Enter"}, &fB},
        {kPop, false, {"B.Deactivate"}, {"B.Deactivate", "B.Exit", "A.Enter"}, &fA},
        {kPop, true, {"B.Deactivate"}, {"B.Deactivate", "B.Exit", "A.Enter"}, &fA},
        {kPushOnEmpty, false, {}, {"B.Enter"}, &fB},
        {kPushOnEmpty, true, {}, {"B.Enter"}, &fB},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(test.kind)) + (test.otherIn ? ", other fades in" : ", other fades out"));
        fpScreens->Clear();
        if (test.kind != kPushOnEmpty)
            fpScreens->PushScreen(&fA);
        if (test.kind == kPop)
            fpScreens->PushScreen(&fB);
        fNotes.clear();

        Taker other;
        ASSERT_TRUE(fpFader->SetListener(&other));
        ASSERT_TRUE(test.otherIn ? fpFader->FadeIn() : fpFader->FadeOut());
        Frame(100);
        ASSERT_THAT(other.codes, ElementsAre(0));

        QZScreen* out = nullptr;
        if (test.kind == kPop)
            ASSERT_TRUE(fpScreens->PopFade(&out));
        else
            ASSERT_TRUE(fpScreens->PushFade(&fB));
        EXPECT_EQ(fNotes, test.atCall);
        EXPECT_EQ(fpScreens->GetTopScreen(), test.top);
        EXPECT_TRUE(fpScreens->IsBusy());
        EXPECT_FALSE(fpScreens->IsIdle());
        // Refused meanwhile, as during any switch.
        EXPECT_FALSE(fpScreens->PushFade(&fC));
        EXPECT_EQ(fpFader->GetListener(), &other);

        ASSERT_TRUE(FramesUntil([&] { return !other.codes.empty() && other.codes.back() == 2; }, 1000, 50));
        EXPECT_THAT(other.codes, ElementsAre(0, 2));
        DrawnFrames(1000, 50);
        EXPECT_THAT(other.codes, ElementsAre(0, 2));
        EXPECT_EQ(fNotes, test.atEnd);
        EXPECT_EQ(fpScreens->GetTopScreen(), test.top);
        EXPECT_TRUE(fpScreens->IsIdle());
        EXPECT_EQ(fpFader->GetListener(), nullptr);
        EXPECT_EQ(Pixel(400, 300), 0xFFFFFFu);
    }
}

namespace {

// Another user of the fader that fades out and, at black, does what it has
// to with the stack (as the cut scene's end, a move to another scene or the
// cigar band puzzle's own fade do), then fades back in.
class BlackUser : public QZScreenFaderListener
{
public:
    explicit BlackUser(std::function<void()> aAtBlack) : fAtBlack(std::move(aAtBlack)) {}
    void OnFade(int aCode) override
    {
        if (aCode != 2)
            return;
        QZScreenFader* fader = QZScreenFader::Get();
        fader->RemoveListener(this);
        if (fAtBlack)
            fAtBlack();
        fader->FadeIn();
    }

private:
    std::function<void()> fAtBlack;
};

// Each screen's Enter and Exit calls in the notes, as "A 1/0" (enters, exits).
std::string Tally(const std::vector<std::string>& aNotes)
{
    std::string tally;
    for (const char* name : {"A", "B", "C"}) {
        const auto count = [&](const char* apCall) {
            return std::count(aNotes.begin(), aNotes.end(), std::string(name) + "." + apCall);
        };
        tally += std::string(tally.empty() ? "" : ", ") + name + " " + std::to_string(count("Enter")) + "/"
                 + std::to_string(count("Exit"));
    }
    return tally;
}

} // namespace

// A switch asked for during another user's fade waits for it and is looked
// at again when it ends: it is carried out on the stack as it stands then,
// or dropped, and what the other user did meanwhile (clear the stack, take
// the leaving screen away, enter the top) is never done a second time. Every
// case ends with the stack idle and the picture clear.
TEST_F(SharedFaderTest, AWaitingSwitchDoesOnlyWhatIsLeftWhenTheOtherFadeEnds)
{
    enum Switch { kPush, kPop, kPushOnEmpty };
    QZScreenManager* screens = fpScreens;
    struct Case
    {
        const char* name;
        Switch kind;
        std::function<void()> meanwhile; // after the switch was asked for
        std::function<void()> atBlack;   // the other user's work at its black
        const char* tally;               // enters/exits from the switch's request on
        QZScreen* top;
        int count;
    };
    const auto clearAndEnter = [&] {
        screens->Clear();
        screens->PushScreen(&fC);
        screens->EnterScreen(&fC);
    };
    const Case cases[] = {
        {"push", kPush, nullptr, nullptr, "A 0/1, B 1/0, C 0/0", &fB, 2},
        {"pop", kPop, nullptr, nullptr, "A 1/0, B 0/1, C 0/0", &fA, 1},
        {"push, the new screen removed", kPush, [&] { screens->RemoveScreen(&fB); }, nullptr, "A 1/1, B 0/0, C 0/0",
         &fA, 1},
        {"push, the leaving screen removed", kPush, [&] { screens->RemoveScreen(&fA); }, nullptr,
         "A 0/0, B 1/0, C 0/0", &fB, 1},
        {"pop, the leaving screen removed", kPop, [&] { screens->RemoveScreen(&fB); }, nullptr, "A 1/0, B 0/0, C 0/0",
         &fA, 1},
        {"push, the stack cleared", kPush, [&] { screens->Clear(); }, nullptr, "A 0/0, B 0/0, C 0/0", nullptr, 0},
        {"push, the other user clears the stack and enters its own screen", kPush, nullptr, clearAndEnter,
         "A 0/0, B 0/0, C 1/0", &fC, 1},
        {"pop, the other user clears the stack and enters its own screen", kPop, nullptr, clearAndEnter,
         "A 0/0, B 0/0, C 1/0", &fC, 1},
        {"push, the other user takes the leaving screen away and enters the top", kPush, nullptr,
         [&] {
             fA.Exit();
             screens->RemoveScreen(&fA);
             screens->EnterScreen(screens->GetTopScreen());
         },
         "A 0/1, B 1/0, C 0/0", &fB, 1},
        {"push on an empty stack, the other user enters the top", kPushOnEmpty, nullptr,
         [&] { screens->EnterScreen(screens->GetTopScreen()); }, "A 0/0, B 1/0, C 0/0", &fB, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The stack as a player leaves it: A entered (and B over it to pop).
        screens->Clear();
        if (test.kind != kPushOnEmpty) {
            ASSERT_TRUE(screens->PushFade(&fA));
            Frames(400, 50);
        }
        if (test.kind == kPop) {
            ASSERT_TRUE(screens->PushFade(&fB));
            Frames(800, 50);
        }
        ASSERT_TRUE(screens->IsIdle());
        fNotes.clear();

        BlackUser other(test.atBlack);
        ASSERT_TRUE(fpFader->SetListener(&other));
        ASSERT_TRUE(fpFader->FadeOut());
        Frame(100);
        QZScreen* out = nullptr;
        if (test.kind == kPop)
            ASSERT_TRUE(screens->PopFade(&out));
        else
            ASSERT_TRUE(screens->PushFade(&fB));
        if (test.meanwhile)
            test.meanwhile();

        ASSERT_TRUE(FramesUntil([&] { return screens->IsIdle(); }, 3000, 50));
        DrawnFrames(1000, 50);
        EXPECT_EQ(Tally(fNotes), test.tally);
        EXPECT_EQ(screens->GetTopScreen(), test.top);
        EXPECT_EQ(screens->GetCount(), test.count);
        EXPECT_TRUE(screens->IsIdle());
        EXPECT_EQ(fpFader->GetListener(), nullptr);
        EXPECT_TRUE(fpFader->IsClear());
        EXPECT_EQ(Pixel(400, 300), 0xFFFFFFu);
    }
}
