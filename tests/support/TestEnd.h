// Steps a test program adds to what the test entry does after every test
// (see TestMain.cpp): a layer above the engine (the game) ends its own
// singletons there, before the engine's cleaner is emptied, as its
// shut-down does.
#pragma once

namespace testsupport {

// Runs the step after every test, before the engine's own resets; steps run
// in the order they were added. Meant for static initialisers.
bool AddTestEndStep(void (*apStep)());

} // namespace testsupport
