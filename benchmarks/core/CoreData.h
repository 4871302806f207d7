// Test content shared by the engine's core benchmarks and their baselines:
// a tree shaped like the game's data files (scenes with cameras, lights,
// hotspots, scripts and number vectors), written both as property-list text
// (TAB indentation, comments, a continued line, CR LF endings) and as JSON of
// the same keys and values. Generation is deterministic, so both programs
// time the same content.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace coredata {

struct Node
{
    std::string key;
    std::string value;           // a property's text (groups leave it empty)
    std::vector<Node> children;  // a group's entries
    bool isGroup = false;
    bool continued = false;      // written as two lines joined by a backslash
};

class Random
{
public:
    explicit Random(std::uint32_t aSeed) : fState(aSeed) {}
    std::uint32_t Next()
    {
        fState = fState * 1664525u + 1013904223u;
        return fState >> 8;
    }
    int Below(int aLimit) { return static_cast<int>(Next() % static_cast<std::uint32_t>(aLimit)); }

private:
    std::uint32_t fState;
};

inline std::string Number(Random& aRandom)
{
    int whole = aRandom.Below(2000) - 1000;
    int fraction = aRandom.Below(1000000);
    char text[32];
    std::snprintf(text, sizeof(text), "%d.%06d", whole, fraction);
    return text;
}

inline std::string Vector(Random& aRandom, int aCount)
{
    std::string text;
    for (int i = 0; i < aCount; ++i) {
        if (i > 0)
            text += '|';
        text += Number(aRandom);
    }
    return text;
}

inline Node Property(const std::string& aKey, const std::string& aValue)
{
    Node node;
    node.key = aKey;
    node.value = aValue;
    return node;
}

inline Node Group(const std::string& aKey)
{
    Node node;
    node.key = aKey;
    node.isGroup = true;
    return node;
}

inline std::string Numbered(const char* apPrefix, int aNumber)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%s%04d", apPrefix, aNumber);
    return text;
}

// One scene: about 2.3 KB of text.
inline Node Scene(Random& aRandom, int aNumber)
{
    Node scene = Group(Numbered("scene_", aNumber));
    Node camera = Group("camera");
    camera.children.push_back(Property("position", Vector(aRandom, 3)));
    camera.children.push_back(Property("target", Vector(aRandom, 3)));
    camera.children.push_back(Property("fov", std::to_string(30 + aRandom.Below(40))));
    scene.children.push_back(camera);

    Node lights = Group("lights");
    for (int l = 0; l < 3; ++l) {
        Node lamp = Group(Numbered("lamp_", l));
        lamp.children.push_back(Property("type", l == 0 ? "directional" : "point"));
        lamp.children.push_back(Property("color", Vector(aRandom, 4)));
        lamp.children.push_back(Property("range", Number(aRandom)));
        Node caption = Property("caption", "Old desk lamp near the window");
        caption.continued = true;
        lamp.children.push_back(caption);
        lights.children.push_back(lamp);
    }
    scene.children.push_back(lights);

    Node hotspots = Group("hotspots");
    for (int h = 0; h < 6; ++h) {
        Node hotspot = Group(Numbered("hotspot_", h));
        hotspot.children.push_back(Property("name", Numbered("Drawer ", aRandom.Below(10000))));
        hotspot.children.push_back(Property(
            "condition", "event[evt_open_" + std::to_string(h) + "]&!state[sta_locked_" + std::to_string(aNumber) +
                             "]|state[sta_count]>" + std::to_string(aRandom.Below(9))));
        hotspot.children.push_back(Property("polygon", Vector(aRandom, 8)));
        hotspot.children.push_back(Property("cursor", "examine"));
        hotspots.children.push_back(hotspot);
    }
    scene.children.push_back(hotspots);
    scene.children.push_back(Property("music", "sounds/music/theme_" + std::to_string(aNumber % 12) + ".ogg"));
    scene.children.push_back(Property("ambient", Number(aRandom)));
    return scene;
}

// A tree whose property-list text is about aBytes long.
inline std::vector<Node> MakeTree(std::size_t aBytes)
{
    Random random(12345u);
    std::vector<Node> roots;
    roots.push_back(Property("version", "3"));
    std::size_t scenes = aBytes / 2330 + 1;
    for (std::size_t s = 0; s < scenes; ++s)
        roots.push_back(Scene(random, static_cast<int>(s)));
    return roots;
}

inline void WriteText(const std::vector<Node>& aNodes, int aDepth, std::string& aOut)
{
    for (const Node& node : aNodes) {
        if (node.isGroup && aDepth <= 1)
            aOut.append(std::string(static_cast<std::size_t>(aDepth), '\t') + "// " + node.key + ": placed by hand\r\n");
        aOut.append(static_cast<std::size_t>(aDepth), '\t');
        aOut += node.key;
        if (node.isGroup) {
            aOut += "\r\n";
            WriteText(node.children, aDepth + 1, aOut);
            continue;
        }
        aOut += '=';
        if (node.continued) {
            // "Old desk lamp ..." split after its first word; the next line is
            // indented one level deeper and its TABs do not count.
            std::size_t space = node.value.find(' ');
            aOut += node.value.substr(0, space + 1) + "\\\r\n";
            aOut.append(static_cast<std::size_t>(aDepth + 1), '\t');
            aOut += node.value.substr(space + 1);
        } else {
            aOut += node.value;
        }
        aOut += "\r\n";
    }
}

inline std::string PropertyListText(const std::vector<Node>& aTree)
{
    std::string text;
    WriteText(aTree, 0, text);
    return text;
}

inline void WriteJson(const std::vector<Node>& aNodes, std::string& aOut)
{
    aOut += '{';
    for (std::size_t i = 0; i < aNodes.size(); ++i) {
        if (i > 0)
            aOut += ',';
        aOut += '"' + aNodes[i].key + "\":";
        if (aNodes[i].isGroup)
            WriteJson(aNodes[i].children, aOut);
        else
            aOut += '"' + aNodes[i].value + '"';
    }
    aOut += '}';
}

inline std::string JsonText(const std::vector<Node>& aTree)
{
    std::string text;
    WriteJson(aTree, text);
    return text;
}

// A dotted path to a property deep in the middle of the tree, and its parts.
inline std::vector<std::string> LookupParts(std::size_t aBytes)
{
    return {Numbered("scene_", static_cast<int>(aBytes / 2330 / 2)), "hotspots", "hotspot_0003", "condition"};
}

inline std::string Joined(const std::vector<std::string>& aParts)
{
    std::string path;
    for (const std::string& part : aParts)
        path += (path.empty() ? "" : ".") + part;
    return path;
}

// Shuffled distinct keys like the engine's ids ("sta_key_000123").
inline std::vector<std::string> Keys(int aCount)
{
    std::vector<std::string> keys;
    for (int i = 0; i < aCount; ++i)
        keys.push_back("sta_key_" + std::to_string(i * 7919 % 1000003));
    Random random(99u);
    for (int i = aCount - 1; i > 0; --i)
        std::swap(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(random.Below(i + 1))]);
    return keys;
}

// The text the string cases work on: 4 KB of words.
inline std::string Words()
{
    std::string text;
    Random random(7u);
    while (text.size() < 4096) {
        text += "word" + std::to_string(random.Below(50));
        text += random.Below(8) == 0 ? "|" : " ";
    }
    return text;
}

// The needle of ShortFindText: 10 units.
inline const char* ShortNeedle()
{
    return "word|found";
}

// A short text of 256 units with the 10-unit needle below only at unit 241:
// words that begin like it come before.
inline std::string ShortFindText()
{
    std::string text;
    for (int i = 0; text.size() < 241; ++i)
        text += "word" + std::to_string(i % 10) + " ";
    text.resize(241, ' ');
    text += ShortNeedle();
    text.resize(256, '.');
    return text;
}

// A short text of 256 units holding 3-unit matches of "ab|" among near misses,
// each to become the 5 units "AB||B".
inline std::string ShortReplaceText()
{
    std::string text;
    for (int i = 0; text.size() < 256; ++i)
        text += i % 3 == 0 ? "ab|" : i % 3 == 1 ? "abc" : "x ";
    text.resize(256);
    return text;
}

} // namespace coredata
