// What a C++ programmer would otherwise use for the work of the engine's core
// cases (core.cpp), case for case under the same names with the baseline's
// label after a "|". This program does not link the engine, so malloc is the
// C run-time's own.
#include "BenchSupport.h"
#include "CoreData.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

std::u16string Wide(const std::string& aText)
{
    std::u16string wide;
    wide.reserve(aText.size());
    // Each byte becomes one unit, with its sign extended: plain ASCII keeps its value, while byte
    // 0xE9 becomes 0xFFE9. No UTF-8 is decoded, so the length stays the same as the input's.
    for (char c : aText)
        wide.push_back(static_cast<char16_t>(static_cast<signed char>(c)));
    return wide;
}

struct JsonText
{
    // MakeTree and LookupParts get the same size as in the engine's program, so both sides work
    // from the same request and differ in the text format. The path stays in parts, because the
    // lookup here goes one level at a time.
    explicit JsonText(std::size_t aBytes) : json(coredata::JsonText(coredata::MakeTree(aBytes))), parts(coredata::LookupParts(aBytes))
    {
        // For 1 << 20 this gives core_baseline_1048576.json, a name that differs from the engine
        // program's files.
        char name[64];
        std::snprintf(name, sizeof(name), "core_baseline_%zu.json", aBytes);
        file = name;
        // Leaving the constructor closes the stream, so the whole text is on its way to the file
        // system before ReadFile opens it.
        std::ofstream out(file, std::ios::binary);
        out << json;
    }
    std::string json;
    std::vector<std::string> parts;
    std::string file;
};

// The first call builds both sizes, and a size other than 1 << 20 gets the larger text.
const JsonText& Text(std::size_t aBytes)
{
    static JsonText oneMB(1u << 20);
    static JsonText tenMB(10u << 20);
    return aBytes == (1u << 20) ? oneMB : tenMB;
}

// Reads the whole file in one call, after finding its length by seeking to the end. A file that
// cannot be opened gives an empty string. Binary mode matters, since the length found has to be
// the number of bytes that fread delivers.
std::string ReadFile(const std::string& aPath)
{
    std::FILE* file = std::fopen(aPath.c_str(), "rb");
    std::string bytes;
    if (file == nullptr)
        return bytes;
    std::fseek(file, 0, SEEK_END);
    long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t got = std::fread(&bytes[0], 1, bytes.size(), file);
    // Cuts the string to what was really read, so a short read leaves no zero bytes at the end.
    bytes.resize(got);
    std::fclose(file);
    return bytes;
}

void RapidParse(benchmark::State& aState)
{
    const JsonText& text = Text(static_cast<std::size_t>(aState.range(0)));
    for (auto _ : aState) {
        // A new document for each pass, so that building and freeing its memory are both timed, as
        // with the engine's list. Parse takes the text as const and leaves it intact for the next
        // pass.
        rapidjson::Document document;
        document.Parse(text.json.c_str());
        benchmark::DoNotOptimize(document.MemberCount());
    }
}

void NlohmannParse(benchmark::State& aState)
{
    const JsonText& text = Text(static_cast<std::size_t>(aState.range(0)));
    for (auto _ : aState) {
        // Malformed text would throw here, so a pass that completes has parsed the whole document.
        nlohmann::json document = nlohmann::json::parse(text.json);
        benchmark::DoNotOptimize(document.size());
    }
}

void RapidLoad(benchmark::State& aState)
{
    const JsonText& text = Text(static_cast<std::size_t>(aState.range(0)));
    for (auto _ : aState) {
        // The file is opened and read anew on each pass, so the time is that of reading plus
        // parsing.
        std::string bytes = ReadFile(text.file);
        rapidjson::Document document;
        document.Parse(bytes.c_str());
        benchmark::DoNotOptimize(document.MemberCount());
    }
}

void NlohmannLoad(benchmark::State& aState)
{
    const JsonText& text = Text(static_cast<std::size_t>(aState.range(0)));
    for (auto _ : aState) {
        std::string bytes = ReadFile(text.file);
        nlohmann::json document = nlohmann::json::parse(bytes);
        benchmark::DoNotOptimize(document.size());
    }
}

void RapidLookup(benchmark::State& aState)
{
    const JsonText& text = Text(1u << 20);
    rapidjson::Document document;
    document.Parse(text.json.c_str());
    for (auto _ : aState) {
        // Starts at the root and goes down one member per part, so a path of three parts takes
        // three FindMember calls, each comparing names in turn. The result of one step is the
        // object searched in the next, which means every part but the last must name an object.
        const rapidjson::Value* node = &document;
        for (const std::string& part : text.parts) {
            auto member = node->FindMember(part.c_str());
            if (member == node->MemberEnd()) {
                // A missing part sets node to null, and the value below then becomes an empty
                // string.
                node = nullptr;
                break;
            }
            node = &member->value;
        }
        // The value is copied into a string of its own, because the engine's GetString also hands
        // back a string.
        std::string value = node != nullptr ? node->GetString() : "";
        benchmark::DoNotOptimize(value.size());
    }
}

// The maps in MapAdd and MapFind keep pointers to these elements, so the vector must not grow once
// it has been built.
struct KeySet
{
    KeySet()
    {
        for (const std::string& key : coredata::Keys(100000))
            keys.push_back(Wide(key));
    }
    std::vector<std::u16string> keys;
};

const KeySet& Keys()
{
    static KeySet keys;
    return keys;
}

void MapAdd(benchmark::State& aState)
{
    const KeySet& keys = Keys();
    for (auto _ : aState) {
        // Nothing is reserved, so the time includes rehashing as the map grows. The map stores its
        // own copy of each key, and emplace leaves an existing entry alone if a key comes twice.
        std::unordered_map<std::u16string, const void*> map;
        for (const std::u16string& key : keys.keys)
            map.emplace(key, &key);
        benchmark::DoNotOptimize(map.size());
    }
}

void MapFind(benchmark::State& aState)
{
    const KeySet& keys = Keys();
    // Filled outside the timed loop, so the passes measure lookups only.
    std::unordered_map<std::u16string, const void*> map;
    for (const std::u16string& key : keys.keys)
        map.emplace(key, &key);
    for (auto _ : aState) {
        for (const std::u16string& key : keys.keys) {
            auto found = map.find(key);
            // Using the stored pointer, not just the iterator, makes the lookup's result count as
            // needed.
            benchmark::DoNotOptimize(found == map.end() ? nullptr : found->second);
        }
    }
}

void VectorPushBack(benchmark::State& aState)
{
    int item = 0;
    for (auto _ : aState) {
        // Starts empty and without reserve, so the repeated growth is part of the measurement.
        std::vector<void*> vector;
        for (int i = 0; i < 100000; ++i)
            vector.push_back(&item);
        benchmark::DoNotOptimize(vector.size());
    }
}

const std::u16string& WordText()
{
    static std::u16string text = Wide(coredata::Words());
    return text;
}

void StringAppend(benchmark::State& aState)
{
    // Seven characters 585 times over make 4,095, the same length as in the engine's case.
    std::u16string word(u"word17 ");
    for (auto _ : aState) {
        std::u16string text;
        for (int i = 0; i < 585; ++i)
            text += word;
        benchmark::DoNotOptimize(text.size());
    }
}

void StringFind(benchmark::State& aState)
{
    const std::u16string& text = WordText();
    std::u16string needle(u"word49|");
    for (auto _ : aState) {
        int count = 0;
        // The search goes on one character after the start of the last match, the same step as in
        // the engine's loop, so both count alike.
        for (std::size_t at = text.find(needle); at != std::u16string::npos; at = text.find(needle, at + 1))
            ++count;
        benchmark::DoNotOptimize(count);
    }
}

// Every occurrence of aFind replaced by aWith, in one pass into a new string.
void ReplaceAll(std::u16string& aText, const std::u16string& aFind, const std::u16string& aWith)
{
    std::u16string result;
    // The first character of aText not yet copied. Replacing "word1" by "wordone" in "word17
    // word2" finds a match at 0, adds "wordone" and moves position to 5; no further match follows,
    // and the tail "7 word2" completes "wordone7 word2".
    std::size_t position = 0;
    // The search runs over the old text, so inserted text is never searched again. aFind must have
    // at least one character, since position advances by its length.
    for (std::size_t at = aText.find(aFind); at != std::u16string::npos; at = aText.find(aFind, position)) {
        result.append(aText, position, at - position);
        result += aWith;
        position = at + aFind.size();
    }
    // Adds what follows the last match; with no match at all, this is the whole text.
    result.append(aText, position, std::u16string::npos);
    aText.swap(result);
}

void StringReplace(benchmark::State& aState)
{
    const std::u16string& text = WordText();
    std::u16string find(u"word1");
    std::u16string with(u"wordone");
    for (auto _ : aState) {
        // ReplaceAll alters its argument, so each pass takes a copy and the shared words stay as
        // they were.
        std::u16string copy(text);
        ReplaceAll(copy, find, with);
        benchmark::DoNotOptimize(copy.size());
    }
}

void StringFindShort(benchmark::State& aState)
{
    const std::u16string text = Wide(coredata::ShortFindText());
    const std::u16string needle = Wide(coredata::ShortNeedle());
    for (auto _ : aState) {
        benchmark::DoNotOptimize(text.find(needle));
    }
}

void StringReplaceShort(benchmark::State& aState)
{
    const std::u16string text = Wide(coredata::ShortReplaceText());
    std::u16string find(u"ab|");
    std::u16string with(u"AB||B");
    for (auto _ : aState) {
        std::u16string copy(text);
        ReplaceAll(copy, find, with);
        benchmark::DoNotOptimize(copy.size());
    }
}

void StringSplit(benchmark::State& aState)
{
    const std::u16string& text = WordText();
    for (auto _ : aState) {
        std::vector<std::u16string> pieces;
        // The start of the current piece. For "a  b" the loop finds a space at 1 and stores "a",
        // finds the next at 2 where the piece would be empty and skips it, then reaches the end
        // and stores "b".
        std::size_t position = 0;
        for (;;) {
            std::size_t found = text.find(u' ', position);
            // With no space left, the piece runs to the end of the text, so the last word is kept
            // even without a space after it.
            std::size_t end = found == std::u16string::npos ? text.size() : found;
            if (end > position)
                pieces.emplace_back(text, position, end - position);
            if (found == std::u16string::npos)
                break;
            position = found + 1;
        }
        benchmark::DoNotOptimize(pieces.size());
    }
}

void MallocPair(benchmark::State& aState)
{
    const std::size_t size = static_cast<std::size_t>(aState.range(0));
    for (auto _ : aState) {
        // The same sizes as the engine's pairs, passed in through Arg.
        void* const block = std::malloc(size);
        // Read-only: the read-write form lets the compiler hand the
        // sanitizer a stack copy to free.
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
}

void MallocRandomFree(benchmark::State& aState)
{
    std::vector<void*> blocks(100000);
    std::vector<int> order(100000);
    // The seed, the shuffle and the size formula match AllocRandomFreeCase; change them in both
    // programs or the ratio no longer compares the same work.
    coredata::Random random(5u);
    for (int i = 0; i < 100000; ++i)
        order[static_cast<std::size_t>(i)] = i;
    for (int i = 99999; i > 0; --i)
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(random.Below(i + 1))]);
    for (auto _ : aState) {
        for (int i = 0; i < 100000; ++i)
            blocks[static_cast<std::size_t>(i)] = std::malloc(static_cast<std::size_t>(16 + (i * 37) % 241));
        for (int i : order)
            std::free(blocks[static_cast<std::size_t>(i)]);
    }
}

// The same condition as the engine's case, as a tree of std::function over
// hash maps of 1,000 states and 200 events; ids are looked up lower-cased,
// as the engine's managers do.
struct Value
{
    // The type tells which of the fields below holds the value. It starts as None, which is also
    // what a lookup of an unknown state returns.
    enum Type { None, Bool, Number, Text } type = None;
    bool flag = false;
    float number = 0.0f;
    std::u16string text;
};

struct Board
{
    Board()
    {
        // Follows the engine board's pattern of kinds and values: state 999 becomes the number 5
        // and state 502 the boolean false, the two states the condition reads.
        for (int i = 0; i < 1000; ++i) {
            Value value;
            if (i % 3 == 0) {
                value.type = Value::Number;
                value.number = static_cast<float>(i % 7);
            } else if (i % 3 == 1) {
                value.type = Value::Bool;
                value.flag = i % 2 != 0;
            } else {
                value.type = Value::Text;
                value.text = Wide("value " + std::to_string(i));
            }
            states.emplace(Wide("sta_s_" + std::to_string(i)), value);
        }
        // An event exists if its id is in the map; the evaluation asks for the count only and does
        // not read the stored true.
        for (int i = 0; i < 200; ++i)
            events.emplace(Wide("evt_e_" + std::to_string(i)), true);
    }
    std::unordered_map<std::u16string, Value> states;
    std::unordered_map<std::u16string, bool> events;
};

std::u16string Lower(const std::u16string& aId)
{
    std::u16string lower(aId);
    // Only A to Z change, by adding 32, so 65 becomes 97; digits, underscores and letters beyond
    // ASCII pass through.
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 32);
    return lower;
}

void FunctionTreeEvaluate(benchmark::State& aState)
{
    // Static, so the board is filled once even if the function is entered several times, and the
    // lambdas can use it without capturing it.
    static Board board;
    using Node = std::function<Value()>;
    // Builds a leaf that keeps its own copy of the id, as the parameter is gone by the time the
    // node runs. Lower-casing and the lookup take place at each evaluation, so their cost is in
    // the measured time.
    auto event = [](std::u16string aId) -> Node {
        return [aId] {
            Value value;
            value.type = Value::Bool;
            value.flag = board.events.count(Lower(aId)) != 0;
            return value;
        };
    };
    auto state = [](std::u16string aId) -> Node {
        return [aId] {
            auto found = board.states.find(Lower(aId));
            // A state that is not there gives a Value of type None, which truth counts as false. A
            // found state is returned as a copy.
            return found == board.states.end() ? Value() : found->second;
        };
    };
    // Turns a value into a yes or no for the operators. The condition below passes it only Bool
    // values, because state 999 goes through the comparison first.
    auto truth = [](const Value& aValue) {
        switch (aValue.type) {
        case Value::Bool: return aValue.flag;
        case Value::Number: return aValue.number == 0.0f;
        case Value::Text: return aValue.text.empty();
        default: return false;
        }
    };
    auto boolean = [](bool aFlag) {
        Value value;
        value.type = Value::Bool;
        value.flag = aFlag;
        return value;
    };
    Node a = event(u"evt_e_17");
    Node b = state(u"sta_s_502");
    Node c = state(u"sta_s_999");
    Node d = event(u"evt_e_300");
    // Capturing by value copies the child nodes into the parent, so each operator owns its whole
    // subtree and does not depend on the local variables.
    Node notB = [=] { return boolean(!truth(b())); };
    Node andAB = [=] { return boolean(truth(a()) && truth(notB())); };
    Node atLeast = [=] {
        // The type is checked along with the number, so a missing state or one of another kind
        // fails the comparison; state 999 holds 5 and passes.
        Value value = c();
        return boolean(value.type == Value::Number && value.number >= 2.0f);
    };
    Node notD = [=] { return boolean(!truth(d())); };
    Node andCD = [=] { return boolean(truth(atLeast()) && truth(notD())); };
    // Event 17 exists and state 502 is false, so andAB is true and the || never calls andCD. Each
    // pass therefore runs a, b and the nodes above them, and leaves c and d alone.
    Node root = [=] { return boolean(truth(andAB()) || truth(andCD())); };
    for (auto _ : aState)
        benchmark::DoNotOptimize(truth(root()));
}

} // namespace

// The part before the "|" has to equal the engine case's name exactly, since that is what pairs
// the two times; several baselines may share one name.
BENCHMARK(RapidParse)->Name("PropertyList/Parse/1MB|rapidjson")->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(NlohmannParse)->Name("PropertyList/Parse/1MB|nlohmann")->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(RapidParse)->Name("PropertyList/Parse/10MB|rapidjson")->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(NlohmannParse)->Name("PropertyList/Parse/10MB|nlohmann")->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(RapidLoad)->Name("PropertyList/Load/1MB|rapidjson")->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(NlohmannLoad)->Name("PropertyList/Load/1MB|nlohmann")->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(RapidLoad)->Name("PropertyList/Load/10MB|rapidjson")->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(NlohmannLoad)->Name("PropertyList/Load/10MB|nlohmann")->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(RapidLookup)->Name("PropertyList/DottedLookup|rapidjson");
BENCHMARK(MapAdd)->Name("KeyList/CheckedAdd/100k|unordered_map")->Unit(benchmark::kMillisecond);
BENCHMARK(MapFind)->Name("KeyList/Find/100k|unordered_map")->Unit(benchmark::kMillisecond);
BENCHMARK(VectorPushBack)->Name("Vector/Add/100k|std::vector")->Unit(benchmark::kMicrosecond);
BENCHMARK(StringAppend)->Name("String/Append|u16string");
BENCHMARK(StringFind)->Name("String/Find|u16string");
BENCHMARK(StringReplace)->Name("String/Replace|u16string");
BENCHMARK(StringFindShort)->Name("String/FindShort|u16string");
BENCHMARK(StringReplaceShort)->Name("String/ReplaceShort|u16string");
BENCHMARK(StringSplit)->Name("String/Split|u16string");
// One function covers the three sizes, with Arg and the name giving the same number.
BENCHMARK(MallocPair)->Name("Alloc/Pair/16|malloc")->Arg(16);
BENCHMARK(MallocPair)->Name("Alloc/Pair/64|malloc")->Arg(64);
BENCHMARK(MallocPair)->Name("Alloc/Pair/256|malloc")->Arg(256);
BENCHMARK(MallocRandomFree)->Name("Alloc/RandomFree/100k|malloc")->Unit(benchmark::kMillisecond);
BENCHMARK(FunctionTreeEvaluate)->Name("Script/Evaluate|std::function");

// The text files the cases read are written to a scratch folder, never to
// the folder the program was started from.
int main(int argc, char** argv)
{
    // Has to come before the cases run, because Text writes its files when a case first asks for
    // them.
    bench::ScratchFolder scratch;
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
