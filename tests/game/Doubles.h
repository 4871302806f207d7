// What the recording doubles of the game's later subsystems were asked, in
// order: "<Class>" for the first Get of each singleton, "<Class>::<Op>" for
// the operations that matter to the tests.
#pragma once

#include <string>
#include <vector>

namespace doubles {

std::vector<std::string>& Calls();

// The inventory panel double's items: per subpanel (16) the space index and
// item id of each item, in order. Write writes them, Read replaces them.
struct InventoryItem
{
    int space;
    std::string id;
    bool operator==(const InventoryItem& aOther) const { return space == aOther.space && id == aOther.id; }
};
std::vector<std::vector<InventoryItem>>& Inventory();

// The one scene id the scene manager double loads (empty: none); a load of
// it makes a scene double current. LoadScene notes the id, its two flags and
// the screen stack's size, SetPlayerPosition and SetPlayerDirection their
// two numbers, QZScene::SetViewpoint its viewpoint id.
std::string& LoadableScene();

} // namespace doubles
