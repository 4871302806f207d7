/*
 * Feeds key events to the keyboard service and compares a text trace, written by the listeners
 * themselves, with the calls expected. The test listeners append to the fixture's one string,
 * which Take reads and empties, so each check sees just the events since the last one.
 * ExpectErrors does the same for the log. The tests steer a dispatch from inside by giving a
 * listener an action that consumes the event or removes another listener. The keyboard is fetched
 * anew before each test, and the cleaner is deleted after it.
 */
#include "Input/LKeyboard.h"

#include "Input/LKeyboardListener.h"
#include "stdlib/LCleaner.h"

#include "TestLog.h"

#include <functional>
#include <string>

namespace VEXA_FILE_NAMESPACE {

using ::testing::MatchesRegex;

const char* kSource = "vexa/Input/LKeyboard.cpp";

// Writes "<name>d<code> " or "<name>u<code> " into a shared trace, then runs
// its action, if any.
struct Listener : LKeyboardListener
{
    // The trace is borrowed, so the string must outlive the listener.
    Listener(std::string* apTrace, const char* apName) : fpTrace(apTrace), fName(apName) {}
    virtual ~Listener() = default;
    void OnKeyDown(int aKey) override { Note("d", aKey); }
    void OnKeyUp(int aKey) override { Note("u", aKey); }
    void Note(const char* apEvent, int aKey)
    {
        *fpTrace += fName + apEvent + std::to_string(aKey) + " ";
        // The action runs after the entry is written, so a listener that consumes or removes
        // another still shows its own call. Calling an empty std::function would throw, hence the
        // check.
        if (fAction)
            fAction();
    }
    std::string* fpTrace;
    std::string fName;
    std::function<void()> fAction;
};

class LKeyboardTest : public LogTest
{
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        fpKeyboard = LKeyboard::Get();
        ASSERT_NE(fpKeyboard, nullptr);
    }
    void TearDown() override { delete LCleaner::Get(); }
    std::string Take()
    {
        std::string trace = fTrace;
        fTrace.clear();
        return trace;
    }
    // Expects exactly these errors, in this order. The size check comes first because the loop
    // indexes the lines by message; if it fails, the function returns before the log is cleared.
    void ExpectErrors(std::initializer_list<const char*> aMessages)
    {
        auto lines = LogLines();
        ASSERT_EQ(lines.size(), aMessages.size());
        size_t i = 0;
        for (const char* message : aMessages)
            EXPECT_THAT(lines[i++], MatchesRegex(testlog::LinePattern("ERROR: ", kSource, message)));
        testlog::Clear();
    }

    LKeyboard* fpKeyboard = nullptr;
    std::string fTrace;
};

TEST_F(LKeyboardTest, ListenersAreCalledInAscendingPriorityUntilOneConsumes)
{
    Listener a(&fTrace, "A"), b(&fTrace, "B"), c(&fTrace, "C");
    // Added in the order B, A, C with priorities 2, 1 and 2, the listeners are called as A, B, C:
    // the lower number goes first, and equal numbers keep the order in which they were added.
    EXPECT_TRUE(fpKeyboard->AddListener(&b, 2.0f));
    EXPECT_TRUE(fpKeyboard->AddListener(&a, 1.0f));
    EXPECT_TRUE(fpKeyboard->AddListener(&c, 2.0f));
    // A different priority does not make a second registration acceptable. Both refusals are
    // logged, in this order.
    EXPECT_FALSE(fpKeyboard->AddListener(&a, 0.0f));
    EXPECT_FALSE(fpKeyboard->AddListener(nullptr, 0.0f));
    ExpectErrors({"AddListener failure. Duplicate found.", "AddListener failure. apListener == NULL."});

    EXPECT_TRUE(fpKeyboard->KeyDown(57));
    EXPECT_EQ(Take(), "Ad57 Bd57 Cd57 ");
    a.fAction = [this] { fpKeyboard->Consume(); };
    EXPECT_TRUE(fpKeyboard->KeyUp(57));
    EXPECT_EQ(Take(), "Au57 ");

    // A removal during a dispatch keeps the removed listener from its turn.
    a.fAction = [&] { fpKeyboard->RemoveListener(&b); };
    // A's action runs while B is still waiting, so B is skipped, but C after it keeps its turn.
    fpKeyboard->KeyDown(1);
    EXPECT_EQ(Take(), "Ad1 Cd1 ");
    // B is already gone, so this second removal fails and logs.
    EXPECT_FALSE(fpKeyboard->RemoveListener(&b));
    ExpectErrors({"RemoveListener error."});
}

TEST_F(LKeyboardTest, ConsumeOutsideADispatchSwallowsTheNextEvent)
{
    Listener a(&fTrace, "A"), focus(&fTrace, "F");
    fpKeyboard->AddListener(&a, 0.0f);
    fpKeyboard->AddListener(&focus, 0.0f);
    fpKeyboard->GetFocus(&focus);
    // With no dispatch running, the consume stays pending until an event uses it up. Key 30 down
    // reaches nobody, while key 30 up goes out normally.
    EXPECT_TRUE(fpKeyboard->Consume());
    fpKeyboard->KeyDown(30);
    EXPECT_EQ(Take(), "") << "not even the focus listener";
    EXPECT_TRUE(fpKeyboard->IsKeyDown(30)) << "the state is kept all the same";
    fpKeyboard->KeyUp(30);
    EXPECT_EQ(Take(), "Fu30 Au30 ");
}

TEST_F(LKeyboardTest, TheFocusListenerIsServedFirstAndOnce)
{
    Listener a(&fTrace, "A"), b(&fTrace, "B"), focus(&fTrace, "F");
    // The focus listener sits between the other two, so by priority alone the order would be A, F,
    // B. The trace shows F moved to the front and not called again at its own place.
    fpKeyboard->AddListener(&a, 1.0f);
    fpKeyboard->AddListener(&focus, 2.0f);
    fpKeyboard->AddListener(&b, 3.0f);
    EXPECT_EQ(fpKeyboard->GetFocusListener(), nullptr);
    EXPECT_TRUE(fpKeyboard->GetFocus(&focus));
    EXPECT_EQ(fpKeyboard->GetFocusListener(), &focus);
    fpKeyboard->KeyDown(2);
    EXPECT_EQ(Take(), "Fd2 Ad2 Bd2 ");

    focus.fAction = [this] { fpKeyboard->Consume(); };
    fpKeyboard->KeyUp(2);
    EXPECT_EQ(Take(), "Fu2 ");
    fpKeyboard->KeyDown(3);
    EXPECT_EQ(Take(), "Fd3 ") << "the focus listener's consume ended with its own call";
    focus.fAction = nullptr;

    // A locked focus stays with its listener until its owner unlocks it.
    EXPECT_TRUE(fpKeyboard->LockFocus(7));
    // The lock remembers the number it was taken with: 8 can neither take it nor release it, and 7
    // can release it just once.
    EXPECT_FALSE(fpKeyboard->LockFocus(8));
    EXPECT_FALSE(fpKeyboard->GetFocus(&a));
    EXPECT_EQ(fpKeyboard->GetFocusListener(), &focus);
    EXPECT_FALSE(fpKeyboard->UnlockFocus(8));
    EXPECT_TRUE(fpKeyboard->UnlockFocus(7));
    EXPECT_FALSE(fpKeyboard->UnlockFocus(7));
    EXPECT_TRUE(fpKeyboard->GetFocus(&a));
    // Has to stand before the two bad GetFocus calls below, which do write errors.
    EXPECT_TRUE(LogLines().empty()) << "a refused focus writes nothing";

    Listener stranger(&fTrace, "X");
    EXPECT_FALSE(fpKeyboard->GetFocus(nullptr));
    EXPECT_FALSE(fpKeyboard->GetFocus(&stranger));
    EXPECT_EQ(fpKeyboard->GetFocusListener(), &a);
    ExpectErrors({"GetFocus failure. NULL arg.", "GetFocus failure. Listener not in current list."});
}

TEST_F(LKeyboardTest, RemovingTheFocusListenerClearsTheFocusAndItsLock)
{
    Listener a(&fTrace, "A");
    // Lives on the heap so that it can be destroyed while the keyboard is still in use. It is
    // removed before the delete.
    Listener* focus = new Listener(&fTrace, "F");
    fpKeyboard->AddListener(&a, 0.0f);
    fpKeyboard->AddListener(focus, 0.0f);
    EXPECT_FALSE(fpKeyboard->LockFocus(1)) << "no focus listener yet";
    fpKeyboard->GetFocus(focus);
    fpKeyboard->LockFocus(1);
    EXPECT_TRUE(fpKeyboard->RemoveListener(focus));
    delete focus;
    EXPECT_EQ(fpKeyboard->GetFocusListener(), nullptr);
    // Sent after the delete: a focus pointer left behind would lead this event to a destroyed
    // object.
    fpKeyboard->KeyDown(16);
    EXPECT_EQ(Take(), "Ad16 ");
    EXPECT_TRUE(fpKeyboard->GetFocus(&a)) << "the lock went with the focus";
}

TEST_F(LKeyboardTest, KeysOutsideTheScanCodesAreRefused)
{
    // The values just outside the accepted range of 0 to 255. KeyDown and KeyUp each log a
    // refusal, IsKeyDown only answers false, so two keys give four lines and not six.
    for (int key : {256, -1}) {
        EXPECT_FALSE(fpKeyboard->KeyDown(key));
        EXPECT_FALSE(fpKeyboard->KeyUp(key));
        EXPECT_FALSE(fpKeyboard->IsKeyDown(key));
    }
    ExpectErrors({"aKey out of range: 256", "aKey out of range: 256", "aKey out of range: -1",
        "aKey out of range: -1"});
    // The refused keys must not have marked some other key as down.
    for (int key = 0; key < 256; ++key)
        ASSERT_FALSE(fpKeyboard->IsKeyDown(key));
    fpKeyboard->KeyDown(255);
    EXPECT_TRUE(fpKeyboard->IsKeyDown(255));
    fpKeyboard->KeyUp(255);
    EXPECT_FALSE(fpKeyboard->IsKeyDown(255));
}

TEST_F(LKeyboardTest, ScanCodesBecomeUsLayoutCharacters)
{
    struct Case
    {
        int fKey;
        int fPlain;
        int fShifted;
    };
    // Shift turns letters into capitals but leaves digits as they are, so key 2 gives '1' both
    // ways. A result of 0 means no character, which is also the answer for keys out of range.
    const Case kCases[] = {
        {2, '1', '1'}, {10, '9', '9'}, {11, '0', '0'}, {14, 8, 8}, {16, 'q', 'Q'}, {25, 'p', 'P'},
        {28, 13, 13}, {30, 'a', 'A'}, {38, 'l', 'L'}, {44, 'z', 'Z'}, {50, 'm', 'M'}, {57, 32, 32},
        {1, 0, 0}, {12, 0, 0}, {15, 0, 0}, {26, 0, 0}, {29, 0, 0}, {39, 0, 0}, {43, 0, 0}, {51, 0, 0},
        {-1, 0, 0}, {256, 0, 0},
    };
    // The first pass, with 0, holds no shift key. The others hold one each and release it at the
    // end, so that the right shift is tested without the left.
    for (int shift : {0, LKeyboard::kLeftShift, LKeyboard::kRightShift}) {
        if (shift != 0)
            fpKeyboard->KeyDown(shift);
        EXPECT_EQ(fpKeyboard->IsShiftDown(), shift != 0);
        for (const Case& key : kCases)
            EXPECT_EQ(fpKeyboard->ScanCodeToChar(key.fKey), shift != 0 ? key.fShifted : key.fPlain)
                << "key " << key.fKey << " shift " << shift;
        if (shift != 0)
            fpKeyboard->KeyUp(shift);
    }
}

} // namespace VEXA_FILE_NAMESPACE
