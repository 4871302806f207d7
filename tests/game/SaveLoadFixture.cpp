/*
 * Gives each test a disk folder of its own, mounted as //dataroot, so that what the game saves
 * there can be read back with plain file access. SetUp must run before the other members, since it
 * makes fRoot, and the file readers look in its "game" subfolder. The setters and Click act on the
 * shared state manager and mouse, not on anything the fixture holds.
 */
#include "SaveLoadFixture.h"

#include "Doubles.h"
#include "Gdi/LFontManager.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "event/LEventManager.h"
#include "object/LRestoreManager.h"
#include "state/LStateManager.h"
#include "stdlib/LIFileSystem.h"
#include "time/LGameClock.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

void SaveLoadTest::SetUp()
{
    ShellTest::SetUp();
    ASSERT_TRUE(LFontManager::Get()->CreateFonts(LString(u"//textures/fonts/fonts.txt"),
                                                 LString(u"//textures/fonts/")));
    // The process id keeps apart the folders of test programs running at the same time, the test's
    // name those of one program.
    fRoot = std::filesystem::temp_directory_path() /
            ("saveload_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(fRoot);
    std::filesystem::create_directories(fRoot / "game");
    LIFileSystem::Get()->Unmount(LString(u"//dataroot"));
    ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//dataroot"), LString(fRoot.string().c_str())));
    LRestoreManager* restore = LRestoreManager::Get();
    restore->AddRestorable(LEventManager::Get());
    restore->AddRestorable(LStateManager::Get());
    restore->AddRestorable(LGameClock::Get());
}

void SaveLoadTest::TearDown()
{
    // The folder is still on disk while the base fixture shuts down.
    ShellTest::TearDown();
    std::filesystem::remove_all(fRoot);
}

std::vector<uint8_t> SaveLoadTest::FileBytes(const std::string& aName) const
{
    std::ifstream in(fRoot / "game" / aName, std::ios::binary);
    // A file that cannot be opened gives an empty vector, just as an empty file does; Exists tells
    // the two apart.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string SaveLoadTest::FileText(const std::string& aName) const
{
    std::vector<uint8_t> bytes = FileBytes(aName);
    return std::string(bytes.begin(), bytes.end());
}

bool SaveLoadTest::Exists(const std::string& aName) const
{
    return std::filesystem::exists(fRoot / "game" / aName);
}

void SaveLoadTest::SetText(const char* apId, const char* apValue)
{
    LStateManager::Get()->SetState(LString(apId), LString(u"string"), LString(apValue), false);
}

void SaveLoadTest::SetNumber(const char* apId, float aValue)
{
    LString text;
    // The cast cuts towards zero: 2.9 goes in as 2, -2.9 as -2.
    text += static_cast<int>(aValue);
    LStateManager::Get()->SetState(LString(apId), LString(u"number"), text, false);
}

void SaveLoadTest::Click(float aX, float aY, int aButton)
{
    LMouse::Get()->MoveTo(LVector2(aX, aY));
    LMouse::Get()->ButtonDown(aButton);
    LMouse::Get()->ButtonUp(aButton);
}
