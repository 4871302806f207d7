// The sample data folder written by tools/make_data.py (data/ of the source
// tree) and the tests' fixtures it writes beside it (tests/fixtures/data/,
// under the same data paths: "movies/test/...", "textures/test/...", a
// subtitle table with the tests' entries added), mounted under the symbolic
// roots the program maps at start-up: "//gameroot" the source tree,
// "//dataroot" a run folder (see RunFolder), and "//textures", "//meshes",
// "//animations", "//interviews", "//sounds", "//scenes", "//characters",
// "//gestures" the folders of those names in it.
#pragma once

#include <string>

namespace sampledata {

// The native path of the data folder, the sample as a player gets it.
std::string Folder();
// The native path of the tests' fixtures.
std::string FixtureFolder();
// "run" in the current folder (each test's own): the data folder with the
// fixtures laid over it (a file of the fixtures stands in for the sample's
// of the same path), as links to the entries of one such overlay the
// process makes in a temporary folder, but "game", which is a new empty
// folder, so the player's files (options, saves) never land in the
// repository. Made once; empty on failure.
std::string RunFolder();
// "data" in the current folder, the data folder of a program started from
// there, as a player's: links to every entry of the sample but "game" and
// "meshes", which are copied, since the program writes its options and
// saves into "game" and its shadow caches beside the meshes. No fixture.
// False on failure.
bool ProgramFolder();
// Mounts every root through the file-system service, the data roots in the
// run folder; false when one fails.
bool MountRoots();

} // namespace sampledata
