/*
 * Saves and loads through QZSaveGame against real files in a temporary folder, then reads those
 * files back as raw bytes or text and compares them with values built by hand. The fixture mounts
 * the folder as "//dataroot" and registers the event, state and clock managers for restoring, so a
 * save has something to write after the inventory. A list named .filelist describes the saves,
 * while each save's data lies in its own numbered .dat file. The failure tests put a folder where
 * a file should be, so that opening it fails. State, events and clock live in global managers,
 * which the tests change directly before a save and inspect after a load.
 */
#include "BlackboardTest.h"
#include "Doubles.h"
#include "container/LPropertyList.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "menu/QZSaveGame.h"
#include "object/LRegistry.h"
#include "object/LRestoreManager.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LFileSystemWinCreator.h"
#include "stdlib/LIFileSystem.h"
#include "time/LGameClock.h"
#include "util/QZCleaner.h"
#include "util/QZOptions.h"

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace VEXA_FILE_NAMESPACE {

using ::testing::HasSubstr;

// "//dataroot" is a fresh folder of the test's own; the saves go to its game/.
class SaveGameTest : public BlackboardTest
{
protected:
    void SetUp() override
    {
        BlackboardTest::SetUp();
        LRegistry::Get()->AddCreator(LNEW LFileSystemWinCreator());
        // The process id and the test's name keep concurrent runs apart. A parameterized test's
        // name contains a slash, so the root can be two levels deep; create_directories below
        // makes the missing parent as well.
        fRoot = std::filesystem::temp_directory_path() /
                ("savegame_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(fRoot);
        std::filesystem::create_directories(fRoot / "game");
        LIFileSystem::Get()->Mount(LString(u"//dataroot"), LString(fRoot.string().c_str()));
        // The order here is the order of the records in a game file: events, states, clock. The
        // byte-for-byte test builds its expected data in the same order, so a change here must be
        // made there too.
        LRestoreManager* restore = LRestoreManager::Get();
        restore->AddRestorable(LEventManager::Get());
        restore->AddRestorable(LStateManager::Get());
        restore->AddRestorable(LGameClock::Get());
    }
    void TearDown() override
    {
        delete QZCleaner::Get();
        BlackboardTest::TearDown();
        // Removed last, so that a file written while the base fixture shuts down goes with the
        // folder.
        std::filesystem::remove_all(fRoot);
    }

    // A file that is missing gives an empty vector, just as an empty file does; tests that must
    // tell the two apart ask std::filesystem::exists.
    std::vector<uint8_t> FileBytes(const std::string& aName) const
    {
        // Binary mode keeps the "\r\n" line ends as they are on disk, which the comparisons of the
        // list depend on.
        std::ifstream in(fRoot / "game" / aName, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    std::string FileText(const std::string& aName) const
    {
        std::vector<uint8_t> bytes = FileBytes(aName);
        return std::string(bytes.begin(), bytes.end());
    }
    void WriteFile(const std::string& aName, const std::vector<uint8_t>& aBytes) const
    {
        std::ofstream out(fRoot / "game" / aName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(aBytes.data()), aBytes.size());
    }
    // The fields that open each restorable's record: a zero float, a zero integer, an empty string
    // and the id of the manager the record belongs to.
    static Bytes Header(const char* apRestoreId) { return Bytes().F32(0.0f).U32(0).Str("").Str(apRestoreId); }
    // The inventory record when nothing is held: sixteen 32-bit zeros, 64 bytes in all.
    static Bytes EmptyInventory()
    {
        Bytes bytes;
        for (int i = 0; i < 16; ++i)
            bytes.I32(0);
        return bytes;
    }
    // Type 2 is a state holding a float. A state that is missing or of another type gives -1, so
    // the tests must not use -1 as a real value.
    static float Number(const char* apId)
    {
        LIState* state = LStateManager::Get()->GetState(LString(apId));
        return state != nullptr && state->GetType() == 2 ? *static_cast<float*>(state->GetValue()) : -1.0f;
    }
    // Type 3 is a state holding an LString. Each 16-bit character is cut to a char, so this suits
    // plain ASCII values only.
    static std::string Text(const char* apId)
    {
        LIState* state = LStateManager::Get()->GetState(LString(apId));
        if (state == nullptr || state->GetType() != 3)
            return "<none>";
        std::string text;
        for (const char16_t* c = static_cast<LString*>(state->GetValue())->GetChars(); *c != 0; ++c)
            text += static_cast<char>(*c);
        return text;
    }

    std::filesystem::path fRoot;
};

// The entry of a first save named "abc" without a thumbnail: an empty thumbnail name is written as
// "none", and the timestamp is this fixed text.
const char* const kEntry1 = "game1\r\n\tdescription=abc\r\n\ttimestamp=Not yet implemented\r\n\tthumbnail=none\r\n";

TEST_F(SaveGameTest, first_save_writes_the_list_and_the_game_file_byte_for_byte)
{
    LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"1"), false);
    LGameClock::Get()->SetCurrentClock(1);
    // Read back from the state instead of assumed, since the saved record carries this time.
    const float stamp = LStateManager::Get()->GetState(LString(u"sta_selectedcase"))->GetTime();

    ASSERT_TRUE(QZSaveGame::Save(LString(u"abc"), LString()));

    EXPECT_EQ(FileText(".filelist"), kEntry1);
    Bytes expected = EmptyInventory();
    expected.Then(Header("eventmanager")).I32(0);
    // One state: its time, type 2 for a number, its name, then its value, where the text "1" given
    // to SetState has become the float 1.0.
    expected.Then(Header("statemanager")).I32(1).F32(stamp).I32(2).Str("sta_selectedcase").F32(1.0f);
    expected.Then(Header("gameclock")).I32(1).I32(0);
    // Checks the hand-built bytes, not the file: 64 of the 256 are the inventory. If this fails,
    // look at the helpers before the save code.
    EXPECT_EQ(expected.Size(), 256);
    EXPECT_EQ(FileBytes("game1.dat"), expected.data);
}

TEST_F(SaveGameTest, saves_are_numbered_on_and_keep_the_earlier_entries)
{
    ASSERT_TRUE(QZSaveGame::Save(LString(u"abc"), LString()));
    // The two trailing spaces must survive into the description.
    ASSERT_TRUE(QZSaveGame::Save(LString(u"x y  "), LString(u"case01_riverbank_vp1.bmp")));

    EXPECT_EQ(FileText(".filelist"), std::string(kEntry1) +
                                         "game2\r\n\tdescription=x y  \r\n\ttimestamp=Not yet implemented\r\n"
                                         "\tthumbnail=case01_riverbank_vp1.bmp\r\n");
    // The inventory record opens the file (the items' round trip is the load
    // screen's test, on the sample data).
    Bytes inventory = EmptyInventory();
    std::vector<uint8_t> game2 = FileBytes("game2.dat");
    ASSERT_GE(game2.size(), inventory.data.size());
    EXPECT_EQ(std::vector<uint8_t>(game2.begin(), game2.begin() + inventory.Size()), inventory.data);
    EXPECT_TRUE(std::filesystem::exists(fRoot / "game" / "game1.dat"));
}

TEST_F(SaveGameTest, a_gap_takes_the_new_save_and_every_old_group_is_rewritten)
{
    // The old list has bare "\n" line ends and no timestamp or thumbnail. The rewritten groups
    // gain "\r\n" and the default values, keep their order, and the new group comes last although
    // its number, 2, lies between theirs.
    WriteFile(".filelist", {'g', 'a', 'm', 'e', '1', '\n', '\t', 'd', 'e', 's', 'c', 'r', 'i', 'p', 't', 'i', 'o', 'n',
                            '=', 'o', 'l', 'd', '\n', 'g', 'a', 'm', 'e', '3', '\n', '\t', 'd', 'e', 's', 'c', 'r', 'i',
                            'p', 't', 'i', 'o', 'n', '=', '3', '\n'});
    ASSERT_TRUE(QZSaveGame::Save(LString(u"new"), LString()));
    EXPECT_EQ(FileText(".filelist"),
              "game1\r\n\tdescription=old\r\n\ttimestamp=Not yet implemented\r\n\tthumbnail=none\r\n"
              "game3\r\n\tdescription=3\r\n\ttimestamp=Not yet implemented\r\n\tthumbnail=none\r\n"
              "game2\r\n\tdescription=new\r\n\ttimestamp=Not yet implemented\r\n\tthumbnail=none\r\n");
}

// Each case: the list's text (or a folder in its place), the game files
// there before, whether the save succeeds, its file and the list after it.
struct ForeignFileCase {
    const char* name;
    const char* list; // null: a folder stands where the list should be
    // Numbers of the game files made beforehand; each holds "old" and its number, as "old2" for
    // game2.dat.
    std::vector<int> files;
    bool saved;
    // This and listAfter are looked at only when saved is true.
    int number;
    const char* listAfter;
};

// Found by GoogleTest through the argument's namespace, so that a failure shows the case's name
// and not the struct's bytes.
void PrintTo(const ForeignFileCase& aCase, std::ostream* apOut)
{
    *apOut << aCase.name;
}

// Adds only the parameter interface, because SaveGameTest already brings in the GoogleTest base
// class; TestWithParam would bring it in a second time.
class SaveForeignFileTest : public SaveGameTest, public ::testing::WithParamInterface<ForeignFileCase>
{
};

TEST_P(SaveForeignFileTest, a_save_never_overwrites_or_deletes_a_game_file_it_did_not_write)
{
    const ForeignFileCase& c = GetParam();
    if (c.list == nullptr)
        std::filesystem::create_directories(fRoot / "game" / ".filelist");
    else
        WriteFile(".filelist", std::vector<uint8_t>(c.list, c.list + std::strlen(c.list)));
    // The digit is made by adding to '0', so the numbers must stay between 0 and 9.
    for (int n : c.files)
        WriteFile("game" + std::to_string(n) + ".dat", {'o', 'l', 'd', static_cast<uint8_t>('0' + n)});

    EXPECT_EQ(QZSaveGame::Save(LString(u"new"), LString()), c.saved);

    for (int n : c.files)
        EXPECT_EQ(FileText("game" + std::to_string(n) + ".dat"), "old" + std::to_string(n)) << n;
    std::vector<std::string> games;
    for (const auto& file : std::filesystem::directory_iterator(fRoot / "game"))
        if (file.path().extension() == ".dat")
            games.push_back(file.path().filename().string());
    // Counting the files also catches one written under an unexpected number. The list itself is
    // not counted: a name such as .filelist has no extension for std::filesystem.
    EXPECT_EQ(games.size(), c.files.size() + (c.saved ? 1 : 0));
    if (c.saved) {
        EXPECT_TRUE(std::filesystem::exists(fRoot / "game" / ("game" + std::to_string(c.number) + ".dat")));
        EXPECT_EQ(FileText(".filelist"), c.listAfter);
    } else {
        EXPECT_THAT(LogLines().back(), HasSubstr("Error opening .filelist file during save"));
    }
}

const char* const kNewEntry4 = "game4\r\n\tdescription=new\r\n\ttimestamp=Not yet implemented\r\n\tthumbnail=none\r\n";

// In the damaged list "gamf1" names no save, so by the list alone number 1 would look free.
// Because game1.dat exists it is passed over, 2 and 3 are taken too, and the save becomes 4; the
// damaged group is kept as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveForeignFileTest,
    ::testing::Values(
        ForeignFileCase{"list_neither_read_nor_written", nullptr, {1}, false, 0, ""},
        ForeignFileCase{"files_the_list_does_not_name", "", {1, 2, 3}, true, 4, kNewEntry4},
        ForeignFileCase{"a_damaged_key",
                        "gamf1\n\tdescription=a\ngame2\n\tdescription=b\ngame3\n\tdescription=c\n",
                        {1, 2, 3},
                        true,
                        4,
                        "gamf1\r\n\tdescription=a\r\n\ttimestamp=Not yet implemented\r\n\tthumbnail=none\r\n"
                        "game2\r\n\tdescription=b\r\n\ttimestamp=Not yet implemented\r\n\tthumbnail=none\r\n"
                        "game3\r\n\tdescription=c\r\n\ttimestamp=Not yet implemented\r\n\tthumbnail=none\r\n"
                        "game4\r\n\tdescription=new\r\n\ttimestamp=Not yet implemented\r\n\tthumbnail=none\r\n"}),
    [](const ::testing::TestParamInfo<ForeignFileCase>& aInfo) { return std::string(aInfo.param.name); });

TEST_F(SaveGameTest, a_game_file_that_cannot_be_written_leaves_the_list_alone)
{
    ASSERT_TRUE(QZSaveGame::Save(LString(u"abc"), LString()));
    // The first save took 1, so the next tries 2. A folder there does not make the number count as
    // taken: creating the file fails, and no entry may then appear in the list.
    std::filesystem::create_directories(fRoot / "game" / "game2.dat");  // a folder in the file's place
    EXPECT_FALSE(QZSaveGame::Save(LString(u"second"), LString()));
    EXPECT_EQ(FileText(".filelist"), kEntry1);
    EXPECT_THAT(LogLines().back(), HasSubstr("ASSERT FAILURE: "));
    EXPECT_THAT(LogLines().back(), HasSubstr("Unable to create game save file."));
}

TEST_F(SaveGameTest, loading_restores_states_events_inventory_clock_and_the_options_skill)
{
    LStateManager* states = LStateManager::Get();
    states->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"2"), false);
    states->SetState(LString(u"sta_currentskillsetting"), LString(u"string"), LString(u"hard"), false);
    states->SetState(LString(u"sta_currentscene"), LString(u"string"), LString(u"case02/hall"), false);
    LEventManager::Get()->AddEvent(LString(u"evt_saved"), 0, false);
    ASSERT_TRUE(QZSaveGame::Save(LString(u"abc"), LString()));

    // From here the world is moved away from the save: one state changed, one state and one event
    // added, clock and skill reset. A load must therefore remove what came later as well as bring
    // back what was saved.
    states->SetState(LString(u"sta_currentscene"), LString(u"string"), LString(u"case02/other"), false);
    states->SetState(LString(u"sta_later"), LString(u"number"), LString(u"5"), false);
    LEventManager::Get()->AddEvent(LString(u"evt_later"), 0, false);
    LGameClock::Get()->SetCurrentClock(0);
    QZOptions::Get()->SetSkill(0);

    ASSERT_TRUE(QZSaveGame::Load(1));

    EXPECT_EQ(Text("sta_currentscene"), "case02/hall");
    EXPECT_FALSE(states->HasState(LString(u"sta_later")));
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"evt_saved")));
    EXPECT_FALSE(LEventManager::Get()->IsEventSet(LString(u"evt_later")));
    EXPECT_EQ(LGameClock::Get()->GetCurrentClock(), 2);
    // The save held "hard", but the options were set to skill 0 afterwards; the options' skill
    // wins over the saved one.
    EXPECT_EQ(Text("sta_currentskillsetting"), "easy");
}

TEST_F(SaveGameTest, a_missing_game_file_is_reported_before_anything_is_removed)
{
    LStateManager::Get()->SetState(LString(u"sta_keep"), LString(u"number"), LString(u"3"), false);
    LEventManager::Get()->AddEvent(LString(u"evt_keep"), 0, false);

    // No save was made, so game7.dat does not exist. The state and the event set above must
    // outlive the failed load.
    EXPECT_FALSE(QZSaveGame::Load(7));

    EXPECT_THAT(LogLines().back(), HasSubstr("ASSERT FAILURE: "));
    EXPECT_THAT(LogLines().back(), HasSubstr("Unable to create game load file."));
    EXPECT_EQ(Number("sta_keep"), 3.0f);
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"evt_keep")));
}

TEST_F(SaveGameTest, a_list_that_cannot_be_read_or_written_counts_as_empty_and_saves_nothing)
{
    std::filesystem::create_directories(fRoot / "game" / ".filelist");  // a folder in the list's place
    LPropertyList* list = QZSaveGame::LoadList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 0);
    // The caller owns the list LoadList returns, even when it is empty because of a failed read.
    delete list;

    EXPECT_FALSE(QZSaveGame::Save(LString(u"abc"), LString()));
    EXPECT_THAT(LogLines().back(), HasSubstr("ERROR: "));
    EXPECT_THAT(LogLines().back(), HasSubstr("Error opening .filelist file during save"));
    // A save that cannot be entered in the list must not leave a game file behind.
    EXPECT_FALSE(std::filesystem::exists(fRoot / "game" / "game1.dat"));
}

} // namespace VEXA_FILE_NAMESPACE
