// The screen stack shares the screen fader with code that fades on its own:
// a switch whose fade another user takes still ends with its screen entered
// and the stack idle, and a switch asked for while another user's fade runs
// waits for that fade instead of taking it.
#include "QZScreenManager.h"
#include "ShellFixture.h"
#include "ui/QZScreenFader.h"

#include <string>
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
