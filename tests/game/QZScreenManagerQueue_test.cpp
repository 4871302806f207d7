// The screen stack's one queue of requests against every kind of user of it:
// faded switches, users fading on their own and working at their black, a
// title card, a load, screens deleted meanwhile, and a fade that another
// user takes from the stack. Requests are never refused or lost: each is
// carried out in its turn, every screen is entered once each time it becomes
// the top shown and exited once each time it stops being it, and the stack
// ends idle with the picture clear.
#include "QZScreenManager.h"
#include "QZScreenWork.h"
#include "ShellFixture.h"
#include "stdlib/LFrameManager.h"
#include "testing.h"
#include "ui/QZScreenFader.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define QUEUE_TEST_SANITIZED 1
#endif
#endif

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;

// Work a test asks for: notes its calls, and runs its black's deed.
class NotedWork : public QZScreenWork
{
public:
    explicit NotedWork(std::vector<std::string>* apNotes, std::function<void()> aAtBlack = nullptr)
        : fpNotes(apNotes), fAtBlack(std::move(aAtBlack))
    {
    }
    void AtBlack(int) override
    {
        fpNotes->push_back("work.AtBlack");
        if (fAtBlack)
            fAtBlack();
    }
    void AfterBlack(int) override { fpNotes->push_back("work.AfterBlack"); }

private:
    std::vector<std::string>* fpNotes;
    std::function<void()> fAtBlack;
};

// A screen that fades on its own as it is entered (it asks for work at
// black from its Enter).
class SelfFadingScreen : public QZScreen
{
public:
    explicit SelfFadingScreen(std::vector<std::string>* apNotes) : fpNotes(apNotes), fWork(apNotes) {}
    void Deactivate() override { fpNotes->push_back("S.Deactivate"); }
    void Exit() override { fpNotes->push_back("S.Exit"); }
    void Enter() override
    {
        fpNotes->push_back("S.Enter");
        QZScreenManager::Get()->Ask(QZScreenRequest::Work(&fWork, 0));
    }

private:
    std::vector<std::string>* fpNotes;
    NotedWork fWork;
};

class QueueTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        fpScreens = QZScreenManager::Get();
        ASSERT_NE(fpScreens, nullptr);
        fpFader = QZScreenFader::Get();
        ASSERT_NE(fpFader, nullptr);
    }

    // The stack as given, bottom first, its top shown and the picture clear.
    void Arrange(std::initializer_list<QZScreen*> aStack)
    {
        fpScreens->Clear();
        for (QZScreen* screen : aStack)
            fpScreens->PushScreen(screen);
        fpScreens->ShowTop();
        if (aStack.size() > 0 && fpFader->IsClear() && !fpFader->IsFading()) {
            // The fader's first fade-in has not yet run.
            fpScreens->Ask(QZScreenRequest::Work(&fNothing, 0));
        }
        ASSERT_TRUE(FramesUntil([&] { return fpScreens->IsIdle(); }, 3000, 10));
        fNotes.clear();
    }
    // Frames until the stack is idle and the other user of the fader done.
    bool Settled(const FaderTaker* apUser = nullptr)
    {
        return FramesUntil(
            [&] { return fpScreens->IsIdle() && (apUser == nullptr || !apUser->busy); }, 5000, 10);
    }
    bool Clear() const
    {
        return fpFader->IsClear() && !fpFader->IsFading() && fpFader->GetListener() == nullptr;
    }
    int Count(const std::string& aNote) const
    {
        return static_cast<int>(std::count(fNotes.begin(), fNotes.end(), aNote));
    }

    std::vector<std::string> fNotes;
    NotedScreen fA{"A", &fNotes};
    NotedScreen fB{"B", &fNotes};
    NotedScreen fC{"C", &fNotes};
    std::vector<std::string> fIgnored;
    NotedWork fNothing{&fIgnored};
    QZScreenManager* fpScreens = nullptr;
    QZScreenFader* fpFader = nullptr;
};

// A fade of the stack that another user takes is ended through the stack:
// taken during its fade-out, the request waits for the taker's fade to end
// and fades to black itself; taken during its fade-in, it is over. Either
// way its screens are swapped once, its work runs once at black and once
// after it, the taker hears its own fade to the end, and the stack ends idle
// with the picture clear.
TEST_F(QueueTest, AFadeTakenFromTheStackStillEndsTheRequest)
{
    enum Kind { kPush, kLeave, kWork };
    struct Case
    {
        Kind kind;
        bool fadingOut; // taken during the fade-out; else during the fade-in
        bool takerOut;  // the taker starts with a fade-out; else a fade-in
    };
    std::vector<Case> cases;
    for (Kind kind : {kPush, kLeave, kWork})
        for (bool fadingOut : {true, false})
            for (bool takerOut : {true, false})
                cases.push_back({kind, fadingOut, takerOut});
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.kind) + (test.fadingOut ? " fading out" : " fading in")
                     + (test.takerOut ? ", taker fades out" : ", taker fades in"));
        if (test.kind == kLeave)
            Arrange({&fA, &fB});
        else
            Arrange({&fA});
        NotedWork work(&fNotes);
        if (test.kind == kPush)
            ASSERT_TRUE(fpScreens->PushFade(&fB));
        else if (test.kind == kLeave)
            ASSERT_TRUE(fpScreens->LeaveFade(&fB));
        else
            ASSERT_TRUE(fpScreens->Ask(QZScreenRequest::Work(&work, 0)));
        Frame(100);
        if (!test.fadingOut) {
            ASSERT_TRUE(FramesUntil([&] { return fNotes.size() >= 3 || Count("work.AtBlack") == 1; }, 1000, 10));
            Frame(100);
        }
        ASSERT_TRUE(fpFader->IsFading());
        FaderTaker taker;
        taker.Start(test.takerOut);
        ASSERT_TRUE(Settled(&taker));

        if (test.kind == kPush)
            EXPECT_THAT(fNotes, ElementsAre("A.Deactivate", "A.Exit", "B.Enter"));
        else if (test.kind == kLeave)
            EXPECT_THAT(fNotes, ElementsAre("B.Deactivate", "B.Exit", "A.Enter"));
        else
            EXPECT_THAT(fNotes, ElementsAre("work.AtBlack", "work.AfterBlack"));
        EXPECT_EQ(fpScreens->GetShownScreen(), fpScreens->GetTopScreen());
        ASSERT_FALSE(taker.codes.empty());
        EXPECT_EQ(taker.codes.back(), 2);
        EXPECT_TRUE(Clear());
        EXPECT_EQ(DrawnPixel(400, 300), 0xFFFFFFu);
    }
}

// A request asked for while another user fades waits for that fade: the
// stack changes at once, the screen leaving the top is deactivated, and the
// fade to black follows the other user's end, which that user hears
// undisturbed. On an empty stack the new screen is entered at once and
// faded in once the other fade has ended.
TEST_F(QueueTest, ARequestAskedForWhileAnotherUserFadesWaitsForThatFade)
{
    enum Kind { kPush, kLeave, kPushOnEmpty };
    struct Case
    {
        Kind kind;
        bool otherOut;
        std::vector<std::string> atCall;
        std::vector<std::string> atEnd;
        QZScreen* top;
    };
    const Case cases[] = {
        {kPush, true, {"A.Deactivate"}, {"A.Deactivate", "A.Exit", "B.Enter"}, &fB},
        {kPush, false, {"A.Deactivate"}, {"A.Deactivate", "A.Exit", "B.Enter"}, &fB},
        {kLeave, true, {"B.Deactivate"}, {"B.Deactivate", "B.Exit", "A.Enter"}, &fA},
        {kLeave, false, {"B.Deactivate"}, {"B.Deactivate", "B.Exit", "A.Enter"}, &fA},
        {kPushOnEmpty, true, {"B.Enter"}, {"B.Enter"}, &fB},
        {kPushOnEmpty, false, {"B.Enter"}, {"B.Enter"}, &fB},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.kind) + (test.otherOut ? ", other fades out" : ", other fades in"));
        if (test.kind == kPush)
            Arrange({&fA});
        else if (test.kind == kLeave)
            Arrange({&fA, &fB});
        else
            Arrange({});
        FaderTaker other;
        other.Start(test.otherOut);
        Frame(100);
        if (test.kind == kLeave)
            ASSERT_TRUE(fpScreens->LeaveFade(&fB));
        else
            ASSERT_TRUE(fpScreens->PushFade(&fB));
        EXPECT_EQ(fNotes, test.atCall);
        EXPECT_EQ(fpScreens->GetTopScreen(), test.top);
        EXPECT_TRUE(fpScreens->IsBusy());
        EXPECT_EQ(fpFader->GetListener(), &other);

        ASSERT_TRUE(Settled(&other));
        const std::vector<int> heard = test.otherOut ? std::vector<int>{0, 2, 0, 2} : std::vector<int>{0, 2};
        EXPECT_EQ(other.codes, heard);
        EXPECT_EQ(fNotes, test.atEnd);
        EXPECT_EQ(fpScreens->GetTopScreen(), test.top);
        EXPECT_TRUE(Clear());
        EXPECT_EQ(DrawnPixel(400, 300), 0xFFFFFFu);
    }
}

// A user that clears the stack at its black and pushes its own screen (an
// exit to another scene, a cut scene's end) while a switch is asked for on
// its way: nothing is refused, the user's screen is shown, the switch is
// carried out after it (a push asked during the fade-out as one asked during
// the fade-in: with a fade of its own, once the user's screen has been
// shown), the picture fades in and the stack ends idle.
TEST_F(QueueTest, AUserClearingAtItsBlackAndASwitchAskedMeanwhileBothHappen)
{
    struct Case
    {
        const char* name;
        bool duringFadeIn;
        bool push; // the switch pushes B; else B leaves
        std::vector<QZScreen*> stack;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {"push during the fade-out", false, true, {&fC, &fB},
         {"A.Exit", "C.Enter", "C.Deactivate", "C.Exit", "B.Enter"}},
        {"push during the fade-in", true, true, {&fC, &fB},
         {"A.Exit", "C.Enter", "C.Deactivate", "C.Exit", "B.Enter"}},
        {"leave during the fade-out", false, false, {&fC}, {"A.Exit", "C.Enter"}},
        {"leave during the fade-in", true, false, {&fC}, {"A.Exit", "C.Enter"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Arrange({&fB, &fA});
        NotedWork exit(&fIgnored, [&] {
            fpScreens->Clear();
            fpScreens->PushFade(&fC);
        });
        ASSERT_TRUE(fpScreens->Ask(QZScreenRequest::Work(&exit, 0)));
        Frame(100);
        if (test.duringFadeIn)
            ASSERT_TRUE(FramesUntil([&] { return Count("C.Enter") == 1; }, 1000, 10));
        if (test.push)
            ASSERT_TRUE(fpScreens->PushFade(&fB));
        else
            ASSERT_TRUE(fpScreens->LeaveFade(&fB));
        ASSERT_TRUE(Settled());
        std::vector<QZScreen*> stack;
        for (int i = 0; i < fpScreens->GetCount(); ++i)
            stack.push_back(fpScreens->GetScreenAt(i));
        EXPECT_EQ(stack, test.stack);
        EXPECT_EQ(fNotes, test.notes);
        EXPECT_TRUE(Clear());
    }
}

// A screen entered over the screen leaving the top while a switch runs
// (another user pushing at its black, a screen pushed and shown without a
// fade) leaves no screen entered twice or never exited: the leaving screen
// exits once, at the black.
TEST_F(QueueTest, AScreenShownOverALeavingScreenLeavesNoneEnteredTwice)
{
    struct Case
    {
        const char* name;
        std::function<void()> meanwhile;
        std::vector<std::string> notes;
    };
    NotedWork pusher(&fIgnored, [&] { fpScreens->PushScreen(&fC); });
    const Case cases[] = {
        {"another user pushes at its black", [&] { fpScreens->Ask(QZScreenRequest::Work(&pusher, 0)); },
         {"B.Deactivate", "B.Exit", "C.Enter"}},
        {"pushed and shown without a fade",
         [&] {
             fpScreens->PushScreen(&fC);
             fpScreens->ShowTop();
         },
         {"B.Deactivate", "B.Exit", "C.Enter"}},
    };
    for (const Case& test : cases) {
        for (bool fadingIn : {false, true}) {
            SCOPED_TRACE(std::string(test.name) + (fadingIn ? ", during the fade-in" : ", during the fade-out"));
            Arrange({&fA, &fB});
            ASSERT_TRUE(fpScreens->LeaveFade(&fB));
            Frame(100);
            if (fadingIn) {
                ASSERT_TRUE(FramesUntil([&] { return Count("A.Enter") == 1; }, 1000, 10));
                Frame(100);
            }
            test.meanwhile();
            ASSERT_TRUE(Settled());
            if (fadingIn)
                EXPECT_THAT(fNotes, ElementsAre("B.Deactivate", "B.Exit", "A.Enter", "A.Exit", "C.Enter"));
            else
                EXPECT_EQ(fNotes, test.notes);
            EXPECT_EQ(fpScreens->GetTopScreen(), &fC);
            EXPECT_EQ(fpScreens->GetShownScreen(), &fC);
            EXPECT_EQ(fpScreens->GetCount(), 2);
            EXPECT_TRUE(Clear());
        }
    }
}

// A screen that fades on its own from its Enter, pushed on an empty stack,
// over another screen, or while another user fades, keeps its fade: its work
// runs once at the black it was entered at and once when the picture is
// clear again.
TEST_F(QueueTest, AScreenFadingInItsEnterKeepsItsFade)
{
    for (int where = 0; where < 3; ++where) {
        SCOPED_TRACE(where);
        if (where == 1)
            Arrange({&fA});
        else
            Arrange({});
        SelfFadingScreen self(&fNotes);
        FaderTaker other;
        if (where == 2) {
            other.Start(true);
            Frame(100);
        }
        ASSERT_TRUE(fpScreens->PushFade(&self));
        ASSERT_TRUE(Settled(&other));
        std::vector<std::string> expected = {"S.Enter", "work.AtBlack", "work.AfterBlack"};
        if (where == 1)
            expected.insert(expected.begin(), {"A.Deactivate", "A.Exit"});
        EXPECT_EQ(fNotes, expected);
        EXPECT_TRUE(Clear());
        fpScreens->Clear();
        ASSERT_TRUE(Settled());
    }
}

// A screen that hands over to another in its Enter (an intro without its
// logo movie clears the stack and pushes the main menu) is deactivated by
// the faded push and exits once its Enter has returned; the other is
// entered at the same black.
TEST_F(QueueTest, AScreenHandingOverInItsEnterExitsAfterItsEnter)
{
    class HandingOver : public NotedScreen
    {
    public:
        HandingOver(std::vector<std::string>* apNotes, QZScreen* apNext) : NotedScreen("I", apNotes), fpNext(apNext)
        {
        }
        void Enter() override
        {
            NotedScreen::Enter();
            QZScreenManager::Get()->Clear();
            QZScreenManager::Get()->PushFade(fpNext);
        }

    private:
        QZScreen* fpNext;
    };
    for (bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "on an empty stack" : "over another screen");
        if (empty)
            Arrange({});
        else
            Arrange({&fA});
        HandingOver intro(&fNotes, &fB);
        ASSERT_TRUE(fpScreens->PushFade(&intro));
        ASSERT_TRUE(Settled());
        std::vector<std::string> expected = {"I.Enter", "I.Deactivate", "I.Exit", "B.Enter"};
        if (!empty)
            expected.insert(expected.begin(), {"A.Deactivate", "A.Exit"});
        EXPECT_EQ(fNotes, expected);
        EXPECT_EQ(fpScreens->GetTopScreen(), &fB);
        EXPECT_EQ(fpScreens->GetCount(), 1);
        EXPECT_TRUE(Clear());
    }
}

// One seed's world for the random interleaving below: a pool of screens
// (plain ones, which may be deleted, a title card and a screen that fades on
// its own in its Enter), the works of the users, the other user of the
// fader, and a plain model of the stack that the requests asked for leave.
class World
{
public:
    struct Screen : public QZScreen
    {
        Screen(World* apWorld, int aId) : fpWorld(apWorld), fId(aId) {}
        void Deactivate() override { fpWorld->Called(fId, 'D'); }
        void Exit() override { fpWorld->Called(fId, 'X'); }
        void Enter() override { fpWorld->Called(fId, 'E'); }
        World* fpWorld;
        int fId;
    };
    // One request of a work: what it does at black, and its calls.
    struct Job
    {
        // 'C' clear, 'R' remove, 'P' push a screen; 'W' ask for another job.
        std::vector<std::pair<char, int>> deeds;
        int blacks = 0;
        int afters = 0;
    };
    class Works : public QZScreenWork
    {
    public:
        explicit Works(World* apWorld) : fpWorld(apWorld) {}
        void AtBlack(int aTag) override { fpWorld->AtBlack(aTag); }
        void AfterBlack(int aTag) override { fpWorld->AfterBlack(aTag); }

    private:
        World* fpWorld;
    };

    // The title card, the scene it gives way to, and the screen that fades
    // itself as it is entered; these are never deleted.
    static constexpr int kCard = 100;
    static constexpr int kScene = 101;
    static constexpr int kSelf = 102;

    explicit World(unsigned aSeed) : fRandom(aSeed), fWorks(this)
    {
        for (int i = 0; i < 5; ++i)
            Add(fNextId++);
        Add(kCard);
        Add(kScene);
        Add(kSelf);
    }
    ~World()
    {
        QZScreenFader::Get()->RemoveListener(&fTaker);
        for (auto& [id, screen] : fScreens)
            delete screen;
    }

    int Random(int aCount) { return static_cast<int>(fRandom() % static_cast<unsigned>(aCount)); }
    // A live plain screen, or (when aAny) one of the others too.
    int Pick(bool aAny)
    {
        std::vector<int> ids;
        for (const auto& entry : fScreens)
            if (aAny || entry.first < kCard)
                ids.push_back(entry.first);
        return ids[Random(static_cast<int>(ids.size()))];
    }
    QZScreen* Of(int aId) { return fScreens.count(aId) != 0 ? fScreens[aId] : nullptr; }

    // One random step of a user; the model follows the requests asked.
    void Step()
    {
        QZScreenManager* screens = QZScreenManager::Get();
        switch (Random(15)) {
        case 0: {
            const int id = Pick(true);
            screens->PushFade(Of(id));
            fModel.push_back({'P', id});
            break;
        }
        case 1: {
            const int id = Pick(true);
            screens->LeaveFade(Of(id));
            fModel.push_back({'R', id});
            break;
        }
        case 2: {
            const int id = Pick(true);
            screens->PushScreen(Of(id));
            fModel.push_back({'P', id});
            break;
        }
        case 3: {
            const int id = Pick(true);
            screens->RemoveScreen(Of(id));
            fModel.push_back({'R', id});
            break;
        }
        case 4:
            screens->Clear();
            fModel.push_back({'C', 0});
            break;
        case 5:
            screens->ShowTop();
            break;
        case 6: // a user fading on its own (a viewpoint move)
            AskWork({}, Random(4) != 0);
            break;
        case 7: // a user clearing at its black (an exit to another scene)
            AskWork({{'C', 0}, {'P', Pick(false)}}, true);
            break;
        case 8: // a load: the load and menu screens leave, a scene comes
            AskWork({{'R', Pick(false)}, {'R', Pick(false)}, {'P', Pick(false)}}, true);
            break;
        case 9: // a title card asked for
            screens->PushFade(Of(kCard));
            fModel.push_back({'P', kCard});
            break;
        case 10: // the card, shown, gives way to its scene
            if (screens->GetShownScreen() == Of(kCard)) {
                screens->Clear();
                screens->PushScreen(Of(kScene));
                screens->PushScreen(Of(kCard));
                QZScreen* out = nullptr;
                screens->PopFade(&out);
                fModel.push_back({'C', 0});
                fModel.push_back({'P', kScene});
            }
            break;
        case 11: // another user takes the fader
            if (!fTaker.busy)
                fTaker.Start(Random(2) == 0);
            break;
        case 12: { // a screen deleted
            const int id = Pick(false);
            fDeleted.push_back(id);
            QZScreen* screen = fScreens[id];
            fScreens.erase(id);
            fEntered.erase(id);
            fDeactivated.erase(id);
            delete screen;
            Add(fNextId++);
            break;
        }
        case 13: { // a user asking at its black for another's work (a move to
                   // a viewpoint), then pushing a screen
            Job nested;
            nested.deeds = {{'C', 0}, {'P', Pick(false)}};
            fJobs.push_back(nested);
            AskWork({{'W', static_cast<int>(fJobs.size()) - 1}, {'P', Pick(false)}}, Random(3) != 0);
            break;
        }
        default: // a screen that fades itself as it is entered
            screens->PushFade(Of(kSelf));
            fModel.push_back({'P', kSelf});
            break;
        }
    }

    void AskWork(const std::vector<std::pair<char, int>>& aDeeds, bool aFade)
    {
        Job job;
        job.deeds = aDeeds;
        fJobs.push_back(job);
        const int tag = static_cast<int>(fJobs.size()) - 1;
        Expect(tag);
        QZScreenManager::Get()->Ask(QZScreenRequest::Work(&fWorks, tag, aFade));
    }
    // The job's deeds in the model, a nested job's where it is asked for.
    void Expect(int aTag)
    {
        for (const auto& deed : fJobs[aTag].deeds) {
            if (deed.first == 'W')
                Expect(deed.second);
            else
                fModel.push_back(deed);
        }
    }
    void AtBlack(int aTag)
    {
        Job& job = fJobs[aTag];
        if (++job.blacks != 1 || job.afters != 0)
            Fail("work " + std::to_string(aTag) + " at black again");
        QZScreenManager* screens = QZScreenManager::Get();
        for (const auto& [deed, id] : job.deeds) {
            // A screen deleted since is left out, as a user would.
            if (deed == 'C')
                screens->Clear();
            else if (deed == 'W')
                screens->Ask(QZScreenRequest::Work(&fWorks, id, true));
            else if (Of(id) != nullptr && deed == 'R')
                screens->RemoveScreen(Of(id));
            else if (Of(id) != nullptr)
                screens->PushScreen(Of(id));
        }
    }
    void AfterBlack(int aTag)
    {
        Job& job = fJobs[aTag];
        if (job.blacks != 1 || ++job.afters != 1)
            Fail("work " + std::to_string(aTag) + " told after black out of turn");
    }

    void Called(int aId, char aCall)
    {
        const bool entered = fEntered.count(aId) != 0;
        if (aCall == 'E') {
            if (entered || !fEntered.empty())
                Fail("Enter of " + std::to_string(aId) + " while " + Shown() + " is entered");
            fEntered.insert(aId);
            ++fEnters;
            if (aId == kSelf)
                AskWork({}, true);
        } else if (aCall == 'X') {
            if (!entered)
                Fail("Exit of " + std::to_string(aId) + ", not entered");
            fEntered.erase(aId);
            fDeactivated.erase(aId);
        } else if (!entered || !fDeactivated.insert(aId).second) {
            Fail("Deactivate of " + std::to_string(aId) + ", not entered or deactivated already");
        }
    }

    // After every frame: an idle stack shows its top, and nothing else.
    void Check()
    {
        QZScreenManager* screens = QZScreenManager::Get();
        if (!screens->IsIdle())
            return;
        QZScreen* top = screens->GetTopScreen();
        if (screens->GetShownScreen() != top)
            Fail("idle, but the top is not the screen shown");
        const int topId = IdOf(top);
        if (fEntered.size() != (top != nullptr ? 1u : 0u) || (top != nullptr && fEntered.count(topId) == 0))
            Fail("idle with " + Shown() + " entered and " + std::to_string(topId) + " on top");
        // A screen deactivated is exited next: the top shown takes input.
        if (!fDeactivated.empty())
            Fail("idle with " + std::to_string(*fDeactivated.begin()) + " deactivated");
    }

    // At the end: the stack as the model says, every work told twice, the
    // picture clear.
    void CheckEnd()
    {
        Check();
        std::vector<int> model;
        for (const auto& [deed, id] : fModel) {
            const bool deleted = std::find(fDeleted.begin(), fDeleted.end(), id) != fDeleted.end();
            if (deed == 'C') {
                model.clear();
            } else if (deleted) {
                continue;
            } else if (deed == 'P') {
                model.push_back(id);
            } else {
                auto place = std::find(model.begin(), model.end(), id);
                if (place != model.end())
                    model.erase(place);
            }
        }
        QZScreenManager* screens = QZScreenManager::Get();
        std::vector<int> stack;
        for (int i = 0; i < screens->GetCount(); ++i)
            stack.push_back(IdOf(screens->GetScreenAt(i)));
        if (stack != model)
            Fail("stack " + Text(stack) + ", model " + Text(model));
        for (size_t i = 0; i < fJobs.size(); ++i)
            if (fJobs[i].blacks != 1 || fJobs[i].afters != 1)
                Fail("work " + std::to_string(i) + " told " + std::to_string(fJobs[i].blacks) + "/"
                     + std::to_string(fJobs[i].afters));
        QZScreenFader* fader = QZScreenFader::Get();
        if (!fader->IsClear() || fader->IsFading() || fader->GetListener() != nullptr)
            Fail("the picture is not left clear");
    }

    bool Busy() const { return fTaker.busy; }
    const std::string& Failure() const { return fFailure; }
    int Enters() const { return fEnters; }

private:
    void Add(int aId) { fScreens[aId] = new Screen(this, aId); }
    int IdOf(QZScreen* apScreen) const
    {
        for (const auto& [id, screen] : fScreens)
            if (screen == apScreen)
                return id;
        return -1;
    }
    static std::string Text(const std::vector<int>& aIds)
    {
        std::string text = "[";
        for (int id : aIds)
            text += (text.size() > 1 ? " " : "") + std::to_string(id);
        return text + "]";
    }
    std::string Shown() const { return Text(std::vector<int>(fEntered.begin(), fEntered.end())); }
    void Fail(const std::string& aWhat)
    {
        if (fFailure.empty())
            fFailure = aWhat;
    }

    std::minstd_rand fRandom;
    std::map<int, Screen*> fScreens;
    std::set<int> fEntered;
    std::set<int> fDeactivated;
    std::vector<int> fDeleted;
    // The changes asked for, in the order they are to be made.
    std::vector<std::pair<char, int>> fModel;
    std::vector<Job> fJobs;
    Works fWorks;
    FaderTaker fTaker;
    std::string fFailure;
    int fNextId = 0;
    int fEnters = 0;
};

#ifdef QUEUE_TEST_SANITIZED
// The seed under way, said when a sanitizer ends the program.
unsigned sSeed = 0;
void SayTheSeed()
{
    std::fprintf(stderr, "The random interleaving of seed %u was under way.\n", sSeed);
}
#endif

// One seed: random requests and deeds with frames of 1 to 60 ms between
// them, the invariants after every frame, then frames until all is done
// (up to 30 s: a screen pushed during a fade is shown in its turn, so a
// seed's twenty-odd pushes may each take a fade of their own) and the end's
// checks. Empty when the seed passes; else what failed.
std::string RunSeed(unsigned aSeed)
{
    QZScreenManager* screens = QZScreenManager::Get();
    std::string failure;
#ifdef QUEUE_TEST_SANITIZED
    sSeed = aSeed;
#endif
    {
        World world(aSeed);
        std::minstd_rand frames(aSeed * 7919u + 1u);
        for (int step = 0; step < 60 && world.Failure().empty(); ++step) {
            world.Step();
            compat::testing::AdvanceManualTime(1 + static_cast<int>(frames() % 60u));
            LFrameManager::Get()->NotifyListeners();
            world.Check();
        }
        for (int t = 0; t < 30000 && !(screens->IsIdle() && !world.Busy()); t += 10) {
            compat::testing::AdvanceManualTime(10);
            LFrameManager::Get()->NotifyListeners();
            world.Check();
        }
        if (!screens->IsIdle() || world.Busy())
            failure = "not idle after 30 s";
        else
            world.CheckEnd();
        if (failure.empty())
            failure = world.Failure();
        // The world's screens are deleted with it, which empties the stack.
    }
    screens->Clear();
    for (int t = 0; t < 1000 && !screens->IsIdle(); t += 10) {
        compat::testing::AdvanceManualTime(10);
        LFrameManager::Get()->NotifyListeners();
    }
    return failure;
}

// Random interleavings of every kind of request, over many seeds. A seed
// that fails names itself; the seeds that ever failed stay in the table and
// run first.
TEST_F(QueueTest, RandomInterleavingsKeepEveryRequestAndEveryScreenInStep)
{
    // Seeds that failed once, kept: none so far.
    const std::vector<unsigned> kFailedBefore = {};
    const unsigned kSeeds = 5000;
    // The picture starts black: the first screen fades it in.
    Arrange({&fA});
    fpScreens->Clear();
    ASSERT_TRUE(Settled());
    std::vector<unsigned> seeds = kFailedBefore;
    for (unsigned seed = 1; seed <= kSeeds; ++seed)
        seeds.push_back(seed);
#ifdef QUEUE_TEST_SANITIZED
    __sanitizer_set_death_callback(&SayTheSeed);
#endif
    int failed = 0;
    for (unsigned seed : seeds) {
        const std::string failure = RunSeed(seed);
        if (!failure.empty()) {
            ADD_FAILURE() << "seed " << seed << ": " << failure;
            if (++failed == 5)
                break;
        }
    }
#ifdef QUEUE_TEST_SANITIZED
    __sanitizer_set_death_callback(nullptr);
#endif
}

} // namespace VEXA_FILE_NAMESPACE

#undef QUEUE_TEST_SANITIZED
