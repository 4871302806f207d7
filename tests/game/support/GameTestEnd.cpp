// The game's part of the reset between the tests of one program: what a
// test left in the game's cleaner goes, as at the game's shut-down, before
// the engine's cleaner. No cached interview, screen or manager of one test
// then meets the next test's objects, which reuse its handle and texture
// numbers. The phone, which belongs to no cleaner, goes too, and the
// recording doubles forget what they noted.
#include "Doubles.h"
#include "TestEnd.h"
#include "pda/QZPhone.h"
#include "util/QZCleaner.h"

namespace {

void EndGameSingletons()
{
    delete QZPhone::GetExisting();
    delete QZCleaner::GetExisting();
    doubles::Reset();
}

const bool kAdded = testsupport::AddTestEndStep(&EndGameSingletons);

} // namespace
