// The shared clip store: its root, one load per requested path, refusals
// that leave nothing behind, and the sample clips.
#include "ClipBytes.h"
#include "SampleData.h"
#include "ServiceTest.h"

#include "Render/LAnimation.h"
#include "Render/LGestureAnimManager.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LIFileSystem.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// Drives the shared clip store through its public calls: a root is set, clips are created by path,
// and the returned handles or ids are turned back into clips. The fixture mounts the working
// folder as //clips, so a test can write a clip and load it through the store, while the sample
// clips are read under //animations. CreateAnimation depends on an earlier SetRoot; AddAnimation
// works without one. Log lines are matched next to the results, so a new or missing report fails a
// test too.
const char* const kSource = "vexa/Render/LGestureAnimManager.cpp";

class GestureAnimManagerTest : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        ASSERT_TRUE(sampledata::MountRoots());
        char folder[4096];
        // getcwd gives null when the path does not fit the buffer, which ends the set-up before a
        // bad folder is mounted.
        ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
        // WriteFile uses names relative to the working folder, so a file written as wave.kva1 is
        // found as //clips/wave.kva1.
        ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//clips"), LString(folder)));
        fManager = LGestureAnimManager::Get();
        ASSERT_NE(fManager, nullptr);
        // Drops what the set-up logged, since the tests match the whole log.
        testlog::Clear();
    }
    static void WriteFile(const char* apName, const clipbytes::Bytes& aBytes)
    {
        // The stream closes when the function returns, so the bytes are on file before the store
        // reads them.
        std::ofstream out(apName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(aBytes.data.data()), static_cast<std::streamsize>(aBytes.Size()));
    }

    LGestureAnimManager* fManager = nullptr;
};

TEST_F(GestureAnimManagerTest, RootIsSymbolicWithOneSeparatorAtTheEnd)
{
    const struct
    {
        const char16_t* path;
        const char16_t* root;
    } cases[] = {
        {u"//animations", u"//animations/"},
        {u"//animations/", u"//animations/"},
        {u"//animations//", u"//animations/"},
        {u"//a///b", u"//a/b/"},
    };
    // The cases share one store and each root replaces the one before; the last leaves //a/b/,
    // which the refusal below must not change.
    for (const auto& c : cases) {
        EXPECT_TRUE(fManager->SetRoot(LString(c.path)));
        EXPECT_EQ(fManager->GetRoot(), LString(c.root));
    }
    EXPECT_FALSE(fManager->SetRoot(LString(u"animations")));
    EXPECT_EQ(fManager->GetRoot(), LString(u"//a/b/"));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(
                                testlog::LinePattern("ERROR: ", kSource, "SetRoot failure. Invalid arg."))));
}

TEST_F(GestureAnimManagerTest, NothingLoadsBeforeTheRootIsSet)
{
    EXPECT_EQ(fManager->CreateAnimation(LString(u"det_walk.kva1")), 0u);
    // A full symbolic path does not get round the missing root: it is refused with the same line.
    EXPECT_EQ(fManager->CreateAnimation(LString(u"//animations/det_walk.kva1")), 0u);
    const std::string line = testlog::LinePattern("ERROR: ", kSource, "CreateAnimation failure. Root undefined.");
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(line), MatchesRegex(line)));
}

TEST_F(GestureAnimManagerTest, OnePathIsReadOnceAndSharesItsHandle)
{
    ASSERT_TRUE(fManager->SetRoot(LString(u"//clips")));
    WriteFile("wave.kva1", clipbytes::CurrentClip(u"Wave", 0, 12, {}));
    const unsigned int handle = fManager->CreateAnimation(LString(u"wave.kva1"));
    ASSERT_NE(handle, 0u);
    // Dropping the low 24 bits leaves the top byte of the handle, here 136.
    EXPECT_EQ(handle >> 24, 136u);
    EXPECT_EQ(fManager->GetObject(handle)->GetKeyCount(), 12u);
    std::remove("wave.kva1"); // a second read would now fail
    EXPECT_EQ(fManager->CreateAnimation(LString(u"wave.kva1")), handle);
    // Checked before the next call, because that one fails to load.
    EXPECT_TRUE(LogLines().empty());
    // The same file under its full path is another id, read again.
    EXPECT_EQ(fManager->CreateAnimation(LString(u"//clips/wave.kva1")), 0u);
}

TEST_F(GestureAnimManagerTest, RefusedClipsLeaveNothingBehind)
{
    ASSERT_TRUE(fManager->SetRoot(LString(u"//clips")));
    // The content is built like the clip that loads in the test above, so only the extension can
    // be the cause of the refusal.
    WriteFile("x.kvm", clipbytes::CurrentClip(u"Mesh", 0, 12, {}));
    WriteFile("cut.kva1", clipbytes::CurrentClip(u"Cut", 1, 12, {}));
    EXPECT_EQ(fManager->CreateAnimation(LString(u"x.kvm")), 0u);
    const std::string extension =
        testlog::LinePattern("ASSERT FAILURE: ", kSource, "Load failure. Invalid extension.");
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(extension)));
    // A lookup by id gives 0, so the refused path was not entered in the store.
    EXPECT_EQ(fManager->GetHandle(LString(u"x.kvm")), 0u);

    EXPECT_EQ(fManager->CreateAnimation(LString(u"cut.kva1")), 0u);
    EXPECT_EQ(fManager->GetHandle(LString(u"cut.kva1")), 0u);
    // Without this, the LoadAnimation line looked for below could come from the cut clip instead
    // of the missing file.
    testlog::Clear();
    EXPECT_EQ(fManager->CreateAnimation(LString(u"missing.kva")), 0u);
    const std::string notLoaded = testlog::LinePattern("ASSERT FAILURE: ", kSource, "LoadAnimation failure.");
    EXPECT_THAT(LogLines(), ::testing::Contains(MatchesRegex(notLoaded)));
    EXPECT_EQ(fManager->GetHandle(LString(u"missing.kva")), 0u);
}

TEST_F(GestureAnimManagerTest, SampleClipsLoadInBothFormats)
{
    ASSERT_TRUE(fManager->SetRoot(LString(u"//animations")));
    for (const char16_t* name :
         {u"det_idle.kva1", u"det_walk.kva1", u"det_run.kva1", u"det_stairs_up.kva1", u"det_stairs_down.kva1"}) {
        LAnimation* clip = fManager->GetObject(fManager->CreateAnimation(LString(name)));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->GetTrackCount(), 6u);
        EXPECT_EQ(clip->GetKeyCount(), 31u);
    }
    LAnimation* wave = fManager->GetObject(fManager->CreateAnimation(LString(u"det_wave.kva")));
    ASSERT_NE(wave, nullptr);
    // The name of this .kva clip is the very path it was requested by.
    EXPECT_EQ(wave->GetName(), LString(u"det_wave.kva"));
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(GestureAnimManagerTest, AddAnimationKeepsTheFirstClipOfAnId)
{
    // Made with LNEW and not deleted here, because the store keeps it.
    LAnimation* first = LNEW LAnimation();
    const unsigned int handle = fManager->AddAnimation(LString(u"wave"), first);
    ASSERT_NE(handle, 0u);
    // Lives on the stack, so the store must neither keep nor delete it when the id is already
    // taken.
    LAnimation second;
    EXPECT_EQ(fManager->AddAnimation(LString(u"wave"), &second), handle);
    EXPECT_EQ(fManager->GetObject(LString(u"wave")), first);
    EXPECT_EQ(fManager->AddAnimation(LString(u"other"), nullptr), 0u);
    EXPECT_THAT(LogLines(),
                ElementsAre(MatchesRegex(testlog::LinePattern("WARNING: ", kSource,
                                                              "AddAnimation failure. Animation id exists: wave")),
                            MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "Invalid arg."))));
    // The text says LAnimationManager, not the class's own name. The pointer goes through LString
    // as well, so both sides format it alike.
    LString dump(u"[LAnimationManager <");
    dump += static_cast<const void*>(fManager);
    dump += u">]";
    EXPECT_EQ(fManager->ToString(), dump);
}

TEST_F(GestureAnimManagerTest, GetAnswersNullAfterShutDown)
{
    // Destroys the store, so fManager must not be used after this; only Get can be asked.
    ShutDown();
    EXPECT_EQ(LGestureAnimManager::Get(), nullptr);
    EXPECT_EQ(testlog::Lines().back(), "~LGestureAnimManager()");
}

} // namespace VEXA_FILE_NAMESPACE
