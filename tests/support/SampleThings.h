// What the sample's scene files list, read from the files themselves: every
// viewpoint of every scene, and the things whose action opens a close-up, a
// puzzle or another screen. Header only.
#pragma once

#include "SampleData.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace samplethings {

struct Viewpoint
{
    std::string scene;
    std::string viewpoint;
};

// The viewpoints of the sample's scene.txt files (the names in their
// "viewpoints" group), scenes in the order of their folders.
inline std::vector<Viewpoint> Viewpoints()
{
    namespace fs = std::filesystem;
    std::vector<Viewpoint> found;
    const fs::path root = fs::path(sampledata::Folder()) / "scenes";
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.path().filename() == "scene.txt")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string scene = fs::relative(file.parent_path(), root).generic_string();
        std::ifstream in(file);
        std::string line;
        bool inViewpoints = false;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const size_t depth = line.find_first_not_of('\t');
            if (depth == 0)
                inViewpoints = line == "viewpoints";
            else if (inViewpoints && depth == 1 && line.find('=') == std::string::npos)
                found.push_back({scene, line.substr(1)});
        }
    }
    return found;
}

// A thing of a viewpoint whose action opens a close-up, a puzzle or another
// screen; the action by its name in the action cursor's record ("use",
// "collect", "analyze", "look").
struct Opener
{
    std::string id;
    std::string action;
    std::string state; // the state the action sets true
};

// The things of the viewpoint in the sample's hotspot file whose action
// record sets a close-up's, a puzzle's or a screen's state true (a name
// ending "_open", "_visible" or "_active").
inline std::vector<Opener> Openers(const std::string& aScene, const std::string& aViewpoint)
{
    std::vector<Opener> found;
    std::ifstream in(sampledata::Folder() + "/scenes/" + aScene + "/hotspots_" + aViewpoint + ".txt");
    const char* const actions[] = {"use", "collect", "analyze", "look"};
    const auto endsWith = [](const std::string& aText, const std::string& aEnd) {
        return aText.size() >= aEnd.size() && aText.compare(aText.size() - aEnd.size(), aEnd.size(), aEnd) == 0;
    };
    std::string line;
    std::string id;
    std::string action;
    bool inCursor = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t depth = line.find_first_not_of('\t');
        if (depth == std::string::npos)
            continue;
        const std::string text = line.substr(depth);
        if (depth == 1 && text.rfind("id=", 0) == 0)
            id = text.substr(3);
        if (depth <= 2)
            inCursor = depth == 2 && text == "multicursor";
        if (depth == 3 && inCursor) {
            action.clear();
            for (const char* name : actions)
                if (text == name)
                    action = name;
        }
        if (depth == 4 && inCursor && !action.empty() && text.rfind("statechanges=", 0) == 0) {
            std::vector<std::string> parts;
            std::stringstream fields(text.substr(13));
            for (std::string part; std::getline(fields, part, '|');)
                parts.push_back(part);
            for (size_t i = 0; i + 2 < parts.size(); i += 3)
                if (parts[i + 2] == "true" &&
                    (endsWith(parts[i], "_open") || endsWith(parts[i], "_visible") || endsWith(parts[i], "_active")))
                    found.push_back({id, action, parts[i]});
        }
    }
    return found;
}

// The first viewpoint of the scene (in its scene.txt's order) whose hotspot
// file lists a hotspot of that id; empty when none does.
inline std::string ViewpointOf(const std::string& aScene, const std::string& aId)
{
    for (const Viewpoint& viewpoint : Viewpoints()) {
        if (viewpoint.scene != aScene)
            continue;
        std::ifstream in(sampledata::Folder() + "/scenes/" + aScene + "/hotspots_" + viewpoint.viewpoint + ".txt");
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line == "\tid=" + aId)
                return viewpoint.viewpoint;
        }
    }
    return std::string();
}

} // namespace samplethings
