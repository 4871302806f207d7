// What the recording doubles of the stand-in classes (one file each; and,
// for the shell's tests, of the scene) were asked, in order: "<Class>" for the first Get of each singleton, "<Class>::<Op>" for
// the operations that matter to the tests.
#pragma once

#include <string>
#include <vector>

namespace doubles {

std::vector<std::string>& Calls();
// Whether the scene manager double answers a current scene.
bool& HasScene();

// What the PDA's inventory panel holds in one subpanel (0..15): the space
// index and display id of each item, in ascending space index.
struct InventoryItem
{
    int space;
    std::string id;
    bool operator==(const InventoryItem& aOther) const { return space == aOther.space && id == aOther.id; }
};
std::vector<InventoryItem> Inventory(int aSubpanel);
// How many of the item (its display id) the inventory's sixteen subpanels hold.
int Held(const std::string& aId);

// The one scene id the scene manager double loads (empty: none); a load of
// it makes a scene double current. With HasScene true a scene double is
// current all along and every load succeeds. LoadScene notes the id and its
// two flags as "QZSceneManager::LoadScene(id,1,0)" and keeps the screen
// stack's size in StackAtLoad; SetPlayerPosition and SetPlayerDirection note
// their two numbers, QZScene::SetViewpoint its viewpoint id.
std::string& LoadableScene();
int& StackAtLoad();

// With a scene the scene manager's GetCurrentScene gives one scene, which
// notes "QZScene::SetInputEnabled <0|1>" and keeps the last value.
void SetSceneLoaded(bool aLoaded);
bool SceneInputEnabled();

// Notes the name in Calls() at its first call since the last Reset: the
// first Get of a double singleton, as in a new process.
void NoteFirstGet(const char* apName);
// Between the tests of one program: no call noted, no singleton got yet.
void Reset();

// The one instance of a double singleton; its first call is noted by name.
template <class T> T* Single(const char* apName)
{
    static T sInstance;
    NoteFirstGet(apName);
    return &sInstance;
}

} // namespace doubles
