// The sample data folder written by tools/make_data.py (data/ of the source
// tree), mounted under the symbolic roots the program maps at start-up:
// "//gameroot" the source tree, "//dataroot" a run folder (see RunFolder), and
// "//textures", "//meshes", "//animations", "//interviews", "//sounds",
// "//scenes", "//characters", "//gestures" the folders of those names in it.
#pragma once

#include <string>

namespace sampledata {

// The native path of the data folder.
std::string Folder();
// "run" in the current folder (each test's own): links to every entry of the
// data folder but "game", which is a new empty folder, so the player's files
// (options, saves) never land in the repository. Made once; empty on failure.
std::string RunFolder();
// "data" in the current folder, the data folder of a program started from
// there: links to every entry of the sample data but "game" and "meshes",
// which are copied, since the program writes its options and saves into
// "game" and its shadow caches beside the meshes. False on failure.
bool ProgramFolder();
// Mounts every root through the file-system service; false when one fails.
bool MountRoots();

} // namespace sampledata
