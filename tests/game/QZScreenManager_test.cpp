#include "QZScreenManager.h"
#include "ShellFixture.h"
#include "ui/QZScreenFader.h"

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ScreenManagerTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        fpScreens = QZScreenManager::Get();
        ASSERT_NE(fpScreens, nullptr);
    }

    std::vector<std::string> fNotes;
    NotedScreen fA{"A", &fNotes};
    NotedScreen fB{"B", &fNotes};
    NotedScreen fC{"C", &fNotes};
    QZScreenManager* fpScreens = nullptr;
};

// Listener that only holds the fader, as another user of it would.
class OtherUser : public QZScreenFaderListener
{
public:
    void OnFade(int aCode) override { codes.push_back(aCode); }
    std::vector<int> codes;
};

TEST_F(ScreenManagerTest, PushFadeOnAnEmptyStackEntersAtOnceAndFadesInFromBlack)
{
    // Black from the fader's creation on.
    EXPECT_EQ(DrawnPixel(400, 300), 0x000000u);
    ASSERT_TRUE(fpScreens->PushFade(&fA));
    EXPECT_THAT(fNotes, ElementsAre("A.Enter"));
    EXPECT_EQ(fpScreens->GetTopScreen(), &fA);

    Frame(0);
    EXPECT_LT(Red(Pixel(400, 300)), 16);
    DrawnFrame(150);
    EXPECT_NEAR(Red(Pixel(400, 300)), 128, 40);
    DrawnFrames(200, 50);
    EXPECT_EQ(Pixel(400, 300), 0xFFFFFFu);
    Frame(20);
    EXPECT_FALSE(fpScreens->IsBusy());
    EXPECT_EQ(QZScreenFader::Get()->GetListener(), nullptr);
}

// A switch asked for while another runs is never refused, and each screen
// pushed is shown in the order asked: asked during the fade-out, it waits at
// that black until the screen pushed first has been entered, and comes with
// a fade of its own once the picture is clear; asked during the fade-in it
// follows once the picture is clear as well.
TEST_F(ScreenManagerTest, FadedSwitchSwapsAtBlackAndQueuesOtherSwitchesMeanwhile)
{
    ASSERT_TRUE(fpScreens->PushFade(&fA));
    Frames(400, 50);
    ASSERT_FALSE(fpScreens->IsBusy());
    fNotes.clear();

    ASSERT_TRUE(fpScreens->PushFade(&fB));
    EXPECT_THAT(fNotes, ElementsAre("A.Deactivate"));
    EXPECT_EQ(fpScreens->GetTopScreen(), &fB);
    EXPECT_EQ(fpScreens->FindScreen(&fA), 0);
    EXPECT_EQ(fpScreens->FindScreen(&fB), 1);
    EXPECT_EQ(fpScreens->FindScreen(&fC), -1);

    // Fading out: C waits.
    Frame(100);
    EXPECT_TRUE(fpScreens->PushFade(&fC));
    EXPECT_EQ(fpScreens->GetTopScreen(), &fB);
    EXPECT_TRUE(fpScreens->IsComing(&fC));
    EXPECT_EQ(fpScreens->GetComingTop(), &fC);

    // Exit and Enter come together in one frame; C is not pushed over B at
    // this black.
    std::vector<size_t> sizes;
    for (int i = 0; i < 10 && fNotes.size() < 3; ++i) {
        DrawnFrame(50);
        sizes.push_back(fNotes.size());
    }
    EXPECT_THAT(fNotes, ElementsAre("A.Deactivate", "A.Exit", "B.Enter"));
    EXPECT_THAT(sizes, ::testing::Not(::testing::Contains(2u)));
    EXPECT_LT(Red(Pixel(400, 300)), 16); // black at the swap
    EXPECT_EQ(fpScreens->GetCount(), 2);
    EXPECT_TRUE(fpScreens->IsComing(&fC));

    // B is seen in the clear before C's own fade takes it away.
    bool clear = false;
    for (int i = 0; i < 20 && fNotes.size() < 4; ++i) {
        DrawnFrame(50);
        clear = clear || (fNotes.size() == 3 && Pixel(400, 300) == 0xFFFFFFu);
    }
    EXPECT_TRUE(clear) << "B was never shown in the clear";
    EXPECT_EQ(fNotes.back(), "B.Deactivate");
    EXPECT_EQ(fpScreens->GetTopScreen(), &fC);
    ASSERT_TRUE(FramesUntil([&] { return fNotes.size() == 6; }, 1000, 50));
    EXPECT_THAT(fNotes, ElementsAre("A.Deactivate", "A.Exit", "B.Enter", "B.Deactivate", "B.Exit", "C.Enter"));
    EXPECT_EQ(fpScreens->GetCount(), 3);

    // Fading in: a pop waits for the picture to clear, and hands nothing out.
    Frame(100);
    EXPECT_TRUE(fpScreens->IsBusy());
    QZScreen* out = nullptr;
    EXPECT_TRUE(fpScreens->PopFade(&out));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(fpScreens->GetCount(), 3);
    EXPECT_EQ(fpScreens->GetComingTop(), &fB);
    ASSERT_TRUE(FramesUntil([&] { return fNotes.size() == 7; }, 1000, 50));
    EXPECT_EQ(fNotes.back(), "C.Deactivate");
    EXPECT_EQ(DrawnPixel(400, 300), 0xFFFFFFu);
    DrawnFrames(800, 50);
    EXPECT_THAT(fNotes, ElementsAre("A.Deactivate", "A.Exit", "B.Enter", "B.Deactivate", "B.Exit", "C.Enter",
                                    "C.Deactivate", "C.Exit", "B.Enter"));
    EXPECT_EQ(fpScreens->GetCount(), 2);
    EXPECT_FALSE(fpScreens->IsBusy());
    EXPECT_EQ(Pixel(400, 300), 0xFFFFFFu);
}

TEST_F(ScreenManagerTest, WithTheFaderBlackTheSwitchRunsInsideTheCall)
{
    ASSERT_TRUE(fpScreens->PushFade(&fA));
    Frames(400, 50);
    OtherUser other;
    QZScreenFader* fader = QZScreenFader::Get();
    ASSERT_TRUE(fader->SetListener(&other));
    ASSERT_TRUE(fader->FadeOut());
    Frames(400, 50);
    ASSERT_THAT(other.codes, ElementsAre(0, 2));
    fNotes.clear();

    ASSERT_TRUE(fpScreens->PushFade(&fB));
    EXPECT_THAT(fNotes, ElementsAre("A.Deactivate", "A.Exit", "B.Enter"));
    DrawnFrames(400, 50);
    EXPECT_FALSE(fpScreens->IsBusy());
    EXPECT_EQ(Pixel(400, 300), 0xFFFFFFu);
}

TEST_F(ScreenManagerTest, PopFadeHandsTheTopOutAndReturnsToTheOneBelow)
{
    // Pushed without a fade, calling nothing; the top is entered on the
    // next frame.
    fpScreens->PushScreen(&fA);
    fpScreens->PushScreen(&fB);
    EXPECT_THAT(fNotes, IsEmpty());
    Frame(0);
    EXPECT_THAT(fNotes, ElementsAre("B.Enter"));
    fNotes.clear();

    QZScreen* held = &fC;
    EXPECT_FALSE(fpScreens->PopFade(&held)); // must point to null
    EXPECT_FALSE(fpScreens->PopFade(nullptr));
    EXPECT_EQ(fpScreens->GetCount(), 2);

    QZScreen* out = nullptr;
    ASSERT_TRUE(fpScreens->PopFade(&out));
    EXPECT_EQ(out, &fB);
    Frames(400, 50);
    EXPECT_THAT(fNotes, ElementsAre("B.Deactivate", "B.Exit", "A.Enter"));
    Frames(400, 50);

    // The last screen is removed and handed out, but nothing runs.
    fNotes.clear();
    out = nullptr;
    EXPECT_FALSE(fpScreens->PopFade(&out));
    EXPECT_EQ(out, &fA);
    EXPECT_EQ(fpScreens->GetCount(), 0);
    EXPECT_THAT(fNotes, IsEmpty());

    testlog::Clear();
    out = nullptr;
    EXPECT_FALSE(fpScreens->PopFade(&out));
    EXPECT_FALSE(fpScreens->PushFade(nullptr));
    EXPECT_FALSE(fpScreens->PushScreen(nullptr));
    const char* file = "game/QZScreenManager.cpp";
    EXPECT_THAT(LogLines(), ::testing::IsSupersetOf({
                                ::testing::MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", file, "PopFade failure. NULL arg.")),
                                ::testing::MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", file, "PopFade failure.")),
                                ::testing::MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", file, "PushFade failure. NULL arg.")),
                                ::testing::MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", file, "PushScreen failure. NULL arg.")),
                            }));
}

// A screen deleted while a faded switch runs is forgotten: no call reaches
// it after its deletion. One removed from the stack meanwhile is exited at
// black all the same when it was the screen shown. The screen then on top
// is entered, and the picture fades in, even over an empty stack.
TEST_F(ScreenManagerTest, AScreenGoneDuringTheFadeOutIsForgottenAndThePictureStillFadesIn)
{
    struct Case
    {
        bool push;        // B pushed over A; else B popped off A
        const char* gone; // the screens that go during the fade-out
        bool deleted;     // deleted; else only removed from the stack
        std::vector<std::string> notes;
        int count;
    };
    const Case cases[] = {
        {false, "B", true, {"B.Deactivate", "A.Enter"}, 1},
        {false, "B", false, {"B.Deactivate", "B.Exit", "A.Enter"}, 1},
        {true, "B", true, {"A.Deactivate", "A.Exit", "A.Enter"}, 1},
        {true, "A", true, {"A.Deactivate", "B.Enter"}, 1},
        {true, "A", false, {"A.Deactivate", "A.Exit", "B.Enter"}, 1},
        {true, "AB", true, {"A.Deactivate"}, 0},
    };
    ASSERT_TRUE(fpScreens->PushFade(&fC));
    Frames(400, 50);
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.push ? "push, " : "pop, ") + test.gone + (test.deleted ? " deleted" : " removed"));
        fpScreens->Clear();
        fNotes.clear();
        auto* a = new NotedScreen("A", &fNotes);
        auto* b = new NotedScreen("B", &fNotes);
        fpScreens->PushScreen(a);
        if (!test.push)
            fpScreens->PushScreen(b);
        // The top of the arranged stack is shown.
        Frame(0);
        fNotes.clear();
        if (test.push) {
            ASSERT_TRUE(fpScreens->PushFade(b));
        } else {
            QZScreen* out = nullptr;
            ASSERT_TRUE(fpScreens->PopFade(&out));
        }
        Frame(100);
        ASSERT_TRUE(fpScreens->IsBusy());
        const std::pair<char, NotedScreen**> screens[] = {{'A', &a}, {'B', &b}};
        for (const auto& [name, screen] : screens) {
            if (std::string(test.gone).find(name) == std::string::npos)
                continue;
            if (test.deleted) {
                delete *screen;
                *screen = nullptr;
            } else {
                fpScreens->RemoveScreen(*screen);
            }
        }
        DrawnFrames(800, 50);
        EXPECT_EQ(fNotes, test.notes);
        EXPECT_EQ(fpScreens->GetCount(), test.count);
        EXPECT_FALSE(fpScreens->IsBusy());
        EXPECT_TRUE(fpScreens->IsIdle());
        EXPECT_EQ(QZScreenFader::Get()->GetListener(), nullptr);
        EXPECT_EQ(Pixel(400, 300), 0xFFFFFFu);
        fpScreens->Clear();
        delete a;
        delete b;
    }
}

// The watcher hears every call the stack makes on a screen, in order, and a
// screen shown that is deleted without its Exit; a screen put back at a
// place under the top is not called until it comes on top.
TEST_F(ScreenManagerTest, TheWatcherHearsEveryCallAndAScreenGoneWithoutItsExit)
{
    class Watcher : public QZScreenWatcher
    {
    public:
        explicit Watcher(std::vector<std::string>* apNotes) : fpNotes(apNotes) {}
        void OnScreenCall(QZScreen*, char aCall) override { fpNotes->push_back(std::string("watch.") + aCall); }

    private:
        std::vector<std::string>* fpNotes;
    };
    Watcher watcher(&fNotes);
    fpScreens->SetWatcher(&watcher);
    auto* gone = new NotedScreen("G", &fNotes);
    ASSERT_TRUE(fpScreens->PushFade(&fA));
    ASSERT_TRUE(fpScreens->PushFade(gone));
    ASSERT_TRUE(FramesUntil([&] { return fpScreens->IsIdle(); }, 3000, 10));
    delete gone;
    ASSERT_TRUE(fpScreens->PutScreen(&fB, 0));
    ASSERT_TRUE(FramesUntil([&] { return fpScreens->IsIdle(); }, 3000, 10));
    fpScreens->SetWatcher(nullptr);
    EXPECT_THAT(fNotes, ElementsAre("watch.E", "A.Enter", "watch.D", "A.Deactivate", "watch.X", "A.Exit", "watch.E",
                                    "G.Enter", "watch.F", "watch.E", "A.Enter"));
    EXPECT_EQ(fpScreens->GetScreenAt(0), &fB);
    EXPECT_EQ(fpScreens->GetTopScreen(), &fA);
}

} // namespace VEXA_FILE_NAMESPACE
