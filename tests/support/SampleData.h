// The sample data folder written by tools/make_data.py (data/ of the source
// tree), mounted under the symbolic roots the program maps at start-up:
// "//gameroot" the source tree, "//dataroot" its data/ folder, and
// "//textures", "//meshes", "//animations", "//interviews", "//sounds",
// "//scenes", "//characters", "//gestures" the folders of those names in it.
#pragma once

#include <string>

namespace sampledata {

// The native path of the data folder.
std::string Folder();
// Mounts every root through the file-system service; false when one fails.
bool MountRoots();

} // namespace sampledata
