// The engine's core measured case by case: property-list parsing and lookup,
// keyed lists, vectors, strings, the allocator, restore records through a
// file, loose-tree memory and script evaluation. Every case has a twin of the
// same name in core_baseline.cpp (or, for the restore cases, a "Baseline/"
// twin here); run.sh prints the two times and their ratio.
#include "BenchSupport.h"
#include "CoreData.h"

#include "LQuadTreeLoose.h"
#include "container/LHashKeyList.h"
#include "container/LPropertyList.h"
#include "container/LString.h"
#include "container/LVector.h"
#include "container/LVectorString.h"
#include "event/LEventManager.h"
#include "event/LEventManagerCreator.h"
#include "memory/LHeap.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "object/LRestoreManager.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"
#include "state/LStateManager.h"
#include "state/LStateManagerCreator.h"
#include "stdlib/LFileStream.h"
#include "stdlib/LFileSystemWinCreator.h"
#include "stdlib/LMemoryStream.h"
#include "stdlib/LTimerWinCreator.h"
#include "time/LGameClock.h"
#include "time/LGameClockCreator.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Bytes the current heap holds, block headers included.
long long HeapBytes()
{
    // Block headers are counted apart from the bytes in use, so the sum is the current bytes plus
    // one LBlockHeader for each live block. The cases take this figure before and after building
    // something and report the difference, which makes many small blocks show their header cost
    // too.
    const LHeap* heap = LMemoryManager::GetCurrentHeap();
    return static_cast<long long>(heap->GetCurrentBytes()) +
           static_cast<long long>(heap->GetLiveBlocks()) * static_cast<long long>(sizeof(LBlockHeader));
}

LString Wide(const std::string& aText)
{
    // The text goes over as a C string, so it ends at the first zero byte.
    return LString(aText.c_str());
}

// One generated tree in each form the cases need: raw bytes, engine string, a path to look up and
// a file on disk. The members are built in the order they are declared, and text is made from
// bytes, so bytes must stay declared ahead of it.
struct PropertyText
{
    explicit PropertyText(std::size_t aBytes)
        : bytes(coredata::PropertyListText(coredata::MakeTree(aBytes))), text(bytes.c_str()),
          path(Wide(coredata::Joined(coredata::LookupParts(aBytes))))
    {
        // The size asked for goes into the name, so the two texts never share a file: 1 << 20
        // gives core_bench_1048576.txt. The name is relative, so the file lands in whatever folder
        // is current when Text is first called.
        char name[64];
        std::snprintf(name, sizeof(name), "core_bench_%zu.txt", aBytes);
        file = name;
        // Binary mode keeps line ends as they are, so the file has exactly bytes.size() bytes, the
        // figure LoadCase reports its throughput with. The stream closes at the end of the
        // constructor, before a case can open the file.
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    std::string bytes;
    LString text;
    LString path;
    std::string file;
};

// The file-system service, which LoadFromFile asks for the size of a file.
void Services()
{
    // LoadCase and the Blackboard both call this, and a filter on the command line can let either
    // come first. The flag keeps the creator from being added twice.
    static bool registered = false;
    if (!registered)
        LRegistry::Get()->AddCreator(LNEW LFileSystemWinCreator());
    registered = true;
}

// Both texts are built on the first call, whichever size is asked for, and live until the program
// ends. A size other than 1 << 20 gets the 10 MB text, so a new size needs its own static here.
const PropertyText& Text(std::size_t aBytes)
{
    static PropertyText oneMB(1u << 20);
    static PropertyText tenMB(10u << 20);
    return aBytes == (1u << 20) ? oneMB : tenMB;
}

void ParseCase(benchmark::State& aState)
{
    // Fetching the text before the loop keeps its generation out of the measured time. Each pass
    // then builds and destroys a whole list, so the time covers freeing the tree as well as
    // parsing it.
    const PropertyText& text = Text(static_cast<std::size_t>(aState.range(0)));
    for (auto _ : aState) {
        LPropertyList list;
        list.Parse(text.text);
        benchmark::DoNotOptimize(list.GetCount());
    }
    // One more parse after the timed loop measures memory. A list that is still alive is compared
    // with the heap as it stood before; growth of 3,000,000 bytes for a text of 1,000,000 would be
    // reported as 3.0.
    long long before = HeapBytes();
    LPropertyList* list = LNEW LPropertyList();
    list->Parse(text.text);
    // This has to be read before the delete below, while the tree is still held.
    aState.counters["tree_bytes_per_text_byte"] =
        static_cast<double>(HeapBytes() - before) / static_cast<double>(text.bytes.size());
    delete list;
    aState.SetBytesProcessed(static_cast<long long>(aState.iterations()) * static_cast<long long>(text.bytes.size()));
}

void LoadCase(benchmark::State& aState)
{
    const PropertyText& text = Text(static_cast<std::size_t>(aState.range(0)));
    LString path = Wide(text.file);
    // The service must be in place before the first LoadFromFile, and registering it here keeps
    // that work out of the timing.
    Services();
    for (auto _ : aState) {
        LPropertyList list;
        if (!list.LoadFromFile(path, false))
            aState.SkipWithError("load failed");
        benchmark::DoNotOptimize(list.GetCount());
    }
    aState.SetBytesProcessed(static_cast<long long>(aState.iterations()) * static_cast<long long>(text.bytes.size()));
}

void LookupCase(benchmark::State& aState)
{
    // The list is parsed once outside the loop, so only the walk along the path and the making of
    // the returned string are timed.
    const PropertyText& text = Text(1u << 20);
    LPropertyList list;
    list.Parse(text.text);
    bool found = false;
    for (auto _ : aState) {
        LString value = list.GetString(text.path, &found);
        benchmark::DoNotOptimize(value.GetLength());
    }
    // Each pass writes found again, so this tests the last pass. Testing after the loop keeps the
    // branch out of the measured time, and a path that misses is reported as an error instead of
    // as a fast lookup.
    if (!found)
        aState.SkipWithError("lookup missed");
}

// The 100,000 keys are converted once and shared by the add and find cases. Those cases store the
// addresses of the elements as list values, so the vector must not change after the constructor;
// Keys hands it out as const for that reason or none.
struct KeySet
{
    KeySet()
    {
        for (const std::string& key : coredata::Keys(100000))
            keys.push_back(Wide(key));
    }
    std::vector<LString> keys;
};

const KeySet& Keys()
{
    static KeySet keys;
    return keys;
}

void KeyListAddCase(benchmark::State& aState)
{
    const KeySet& keys = Keys();
    for (auto _ : aState) {
        // A new list on each pass makes the time include growth from empty and the final
        // destruction.
        LHashKeyList list(7, false);
        // The value stored is just the address of the key. The cast is there because the list
        // takes a pointer to non-const.
        for (const LString& key : keys.keys)
            list.Add(key, const_cast<LString*>(&key), true);
        benchmark::DoNotOptimize(list.GetCount());
    }
    // This count has to match the number of keys KeySet asks for, or the items per second will be
    // wrong.
    aState.SetItemsProcessed(static_cast<long long>(aState.iterations()) * 100000);
}

void KeyListFindCase(benchmark::State& aState)
{
    const KeySet& keys = Keys();
    // Filled once before timing; each pass then looks up every key, in the order they were added,
    // so no lookup is for a key that was not put in.
    LHashKeyList list(7, false);
    for (const LString& key : keys.keys)
        list.Add(key, const_cast<LString*>(&key), true);
    for (auto _ : aState) {
        for (const LString& key : keys.keys)
            benchmark::DoNotOptimize(list.Find(key));
    }
    aState.SetItemsProcessed(static_cast<long long>(aState.iterations()) * 100000);
}

void VectorAddCase(benchmark::State& aState)
{
    // The same address is added each time, so the loop measures the vector's own growth and
    // storing and no work on the items.
    int item = 0;
    for (auto _ : aState) {
        LVector vector;
        for (int i = 0; i < 100000; ++i)
            vector.Add(&item);
        benchmark::DoNotOptimize(vector.GetCount());
    }
    aState.SetItemsProcessed(static_cast<long long>(aState.iterations()) * 100000);
}

// Shared by the find, replace and split cases, so it has to stay unchanged; the replace case works
// on a copy.
const LString& WordText()
{
    static LString text = Wide(coredata::Words());
    return text;
}

void StringAppendCase(benchmark::State& aState)
{
    // The word has 7 characters, so 585 appends build a text of 4,095 characters, starting from an
    // empty string on every pass.
    LString word(u"word17 ");
    for (auto _ : aState) {
        LString text;
        for (int i = 0; i < 585; ++i)
            text += word;
        benchmark::DoNotOptimize(text.GetLength());
    }
}

void StringFindCase(benchmark::State& aState)
{
    const LString& text = WordText();
    LString needle(u"word49|");
    for (auto _ : aState) {
        int count = 0;
        // A negative position ends the search. Each search resumes one character after the last
        // match began, so a hit at 10 continues from 11.
        for (int at = text.Find(needle, 0); at >= 0; at = text.Find(needle, at + 1))
            ++count;
        benchmark::DoNotOptimize(count);
    }
}

void StringReplaceCase(benchmark::State& aState)
{
    const LString& text = WordText();
    LString find(u"word1");
    LString with(u"wordone");
    for (auto _ : aState) {
        // Replace changes the string it is called on, so each pass needs a fresh copy or later
        // passes would find nothing left to replace. The copy is part of the measured time, as it
        // is in the baseline.
        LString copy(text);
        copy.Replace(find, with, true);
        benchmark::DoNotOptimize(copy.GetLength());
    }
}

void StringFindShortCase(benchmark::State& aState)
{
    const LString text = Wide(coredata::ShortFindText());
    const LString needle = Wide(coredata::ShortNeedle());
    for (auto _ : aState) {
        benchmark::DoNotOptimize(text.Find(needle, 0));
    }
}

void StringReplaceShortCase(benchmark::State& aState)
{
    const LString text = Wide(coredata::ShortReplaceText());
    // Three characters become five, so each replacement makes the text longer.
    LString find(u"ab|");
    LString with(u"AB||B");
    for (auto _ : aState) {
        LString copy(text);
        copy.Replace(find, with, true);
        benchmark::DoNotOptimize(copy.GetLength());
    }
}

void StringSplitCase(benchmark::State& aState)
{
    const LString& text = WordText();
    LString space(u" ");
    for (auto _ : aState) {
        // The pieces are made and freed within the pass, so both costs are timed.
        LVectorString pieces;
        text.Split(space, pieces);
        benchmark::DoNotOptimize(pieces.GetCount());
    }
}

void AllocPairCase(benchmark::State& aState)
{
    const std::size_t size = static_cast<std::size_t>(aState.range(0));
    for (auto _ : aState) {
        // Calling operator new directly constructs no object, so the pair measures the allocator
        // alone.
        void* const block = ::operator new(size);
        // Read-only: the read-write form lets the compiler hand the
        // sanitizer a stack copy to free.
        benchmark::DoNotOptimize(block);
        ::operator delete(block);
    }
}

void AllocRandomFreeCase(benchmark::State& aState)
{
    std::vector<void*> blocks(100000);
    std::vector<int> order(100000);
    coredata::Random random(5u);
    for (int i = 0; i < 100000; ++i)
        order[static_cast<std::size_t>(i)] = i;
    // A shuffle from the top down: each place swaps with one at or below it, so order stays a
    // permutation and every block is freed exactly once. The fixed seed of 5 is also used in the
    // baseline, which keeps the two free orders alike.
    for (int i = 99999; i > 0; --i)
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(random.Below(i + 1))]);
    for (auto _ : aState) {
        // Sizes run from 16 to 256 bytes: i = 0 gives 16, and i = 7 gives 16 + 259 % 241 = 34. As
        // 37 and 241 share no factor, each run of 241 blocks has every size once.
        for (int i = 0; i < 100000; ++i)
            blocks[static_cast<std::size_t>(i)] = ::operator new(static_cast<std::size_t>(16 + (i * 37) % 241));
        for (int i : order)
            ::operator delete(blocks[static_cast<std::size_t>(i)]);
    }
    aState.SetItemsProcessed(static_cast<long long>(aState.iterations()) * 100000);
}

// The game's blackboard with 1,000 states and 200 events, registered for
// saving as the game registers it.
struct Blackboard
{
    Blackboard()
    {
        // The creators are added before the Get calls below, and the restorables only after the
        // managers have been fetched.
        LRegistry* registry = LRegistry::Get();
        registry->AddCreator(LNEW LTimerWinCreator());
        Services();
        registry->AddCreator(LNEW LEventManagerCreator());
        registry->AddCreator(LNEW LStateManagerCreator());
        registry->AddCreator(LNEW LGameClockCreator());
        restore = LRestoreManager::Get();
        events = LEventManager::Get();
        states = LStateManager::Get();
        clock = LGameClock::Get();
        restore->AddRestorable(events);
        restore->AddRestorable(states);
        restore->AddRestorable(clock);
        Fill();
    }
    void Fill()
    {
        // The kinds take turns by i % 3. State 999 is the number 5 (999 % 7), state 502 is a
        // boolean and even, hence false, and state 2 is the string "value 2". ScriptEvaluateCase
        // depends on the first two, and the baseline's Board must follow the same pattern.
        for (int i = 0; i < 1000; ++i) {
            LString id = LString(u"sta_s_") + i;
            if (i % 3 == 0)
                states->SetState(id, LString(u"number"), LString(u"") + (i % 7), false);
            else if (i % 3 == 1)
                states->SetState(id, LString(u"boolean"), LString(i % 2 ? u"true" : u"false"), false);
            else
                states->SetState(id, LString(u"string"), LString(u"value ") + i, false);
        }
        for (int i = 0; i < 200; ++i)
            events->AddEvent(LString(u"evt_e_") + i, 0, false);
    }
    // Clears what was registered for saving, so that a load starts from empty managers.
    void Empty()
    {
        events->RemoveAllEvents();
        states->RemoveAllStates();
        clock->Clear();
    }
    // These come from the managers' Get calls and are not deleted here.
    LRestoreManager* restore;
    LEventManager* events;
    LStateManager* states;
    LGameClock* clock;
};

Blackboard& Board()
{
    // One board serves the restore and script cases. A load case empties it on each pass and the
    // load fills it again, so the cases after it still find their states and events.
    static Blackboard board;
    return board;
}

const LString kSaveFile(u"core_bench_restore.bin");

// The save and load cases keep one stream open, as the game keeps its save
// file open while it writes or reads the restore block; each pass goes back
// to the start. The file's pass ends with a flush, so every byte has been
// handed to the file.
void RestoreSaveFileCase(benchmark::State& aState)
{
    Blackboard& board = Board();
    LFileStream stream(kSaveFile, false);
    stream.SetMode(1);
    stream.Open();
    for (auto _ : aState) {
        // Without going back to the start, each pass would write after the last one and the file
        // would keep growing.
        stream.SetPosition(0);
        board.restore->Save(stream, 0);
        stream.Flush();
    }
    stream.Close();
}

void RestoreSaveMemoryCase(benchmark::State& aState)
{
    Blackboard& board = Board();
    LMemoryStream stream(1024, -1);
    stream.Open();
    for (auto _ : aState) {
        stream.SetPosition(0);
        board.restore->Save(stream, 0);
        benchmark::DoNotOptimize(stream.GetPosition());
    }
}

void RestoreLoadFileCase(benchmark::State& aState)
{
    Blackboard& board = Board();
    // Saving to memory first gives both the bytes and their length: the stream starts at 0, so its
    // position after the save is the end of the block. The case writes its own file and so does
    // not need the save case to have run.
    LMemoryStream saved(1024, -1);
    saved.Open();
    board.restore->Save(saved, 0);
    const int end = saved.GetPosition();
    {
        // The inner scope finishes with the writing stream, closed and destroyed, before the file
        // is opened again for reading.
        LFileStream file(kSaveFile, false);
        file.SetMode(1);
        file.Open();
        file.Write(end, saved.GetData());
        file.Close();
    }
    LFileStream stream(kSaveFile, false);
    stream.Open();
    for (auto _ : aState) {
        // Emptying the board is preparation for the load, so the clock is stopped while it runs.
        aState.PauseTiming();
        board.Empty();
        aState.ResumeTiming();
        stream.SetPosition(0);
        if (!board.restore->Load(stream, 0, end))
            aState.SkipWithError("load failed");
    }
    stream.Close();
}

void RestoreLoadMemoryCase(benchmark::State& aState)
{
    Blackboard& board = Board();
    LMemoryStream saved(1024, -1);
    saved.Open();
    board.restore->Save(saved, 0);
    const int end = saved.GetPosition();
    LMemoryStream stream(16, -1);
    // The buffer belongs to saved, which stays alive until the loop is done.
    stream.CreateFromBuffer(end, saved.GetData());
    for (auto _ : aState) {
        aState.PauseTiming();
        board.Empty();
        aState.ResumeTiming();
        stream.SetPosition(0);
        if (!board.restore->Load(stream, 0, end))
            aState.SkipWithError("load failed");
    }
}

void ScriptEvaluateCase(benchmark::State& aState)
{
    // Called for its effect alone: the first call fills the managers that the script reads from.
    Board();
    LScript script;
    // With the grouping the baseline uses, the left half decides: evt_e_17 was added and sta_s_502
    // is false, so its negation holds. On the right, sta_s_999 is 5, which passes >= 2, and
    // evt_e_300 does not exist, as the events stop at 199.
    LScriptBuilder::Get()->Build(LString(u"event[evt_e_17]&!state[sta_s_502]|state[sta_s_999]>=2&!event[evt_e_300]"),
                                 &script);
    for (auto _ : aState)
        benchmark::DoNotOptimize(script.Evaluate());
}

void QuadTreeCase(benchmark::State& aState)
{
    const long long before = HeapBytes();
    LQuadTreeLoose* tree = LNEW LQuadTreeLoose();
    tree->Create(LVector2(0.0f, 0.0f), 200.0f, 8);
    coredata::Random random(3u);
    // The elements serve only as distinct addresses to insert. The vector is sized up front and
    // not resized, so the pointers held by the tree stay valid.
    std::vector<int> triangles(2000);
    for (int i = 0; i < 2000; ++i) {
        // Draws of 0 to 18,999 give corners from -95.00 to 94.99, and a draw of 10,750 gives 12.5.
        // Sizes run from 0.50 to 3.49, so no box reaches beyond 98.48.
        float x = static_cast<float>(random.Below(19000)) / 100.0f - 95.0f;
        float y = static_cast<float>(random.Below(19000)) / 100.0f - 95.0f;
        float size = 0.5f + static_cast<float>(random.Below(300)) / 100.0f;
        tree->Insert(&triangles[static_cast<std::size_t>(i)], LBox2(LVector2(x, y), LVector2(x + size, y + size)));
    }
    // Read once the tree is full and before the result vector exists, so the query's memory is not
    // counted.
    aState.counters["tree_MB"] = static_cast<double>(HeapBytes() - before) / (1024.0 * 1024.0);
    LVector nodes;
    for (auto _ : aState) {
        // Clearing first keeps the count to the nodes of one query.
        nodes.Clear();
        tree->GetNodesPoint(LVector2(12.5f, -40.25f), nodes, true);
        benchmark::DoNotOptimize(nodes.GetCount());
    }
    delete tree;
}

} // namespace

// The 1 MB cases run before the 10 MB ones, so each size meets the memory
// the cases of its own size left behind.
BENCHMARK(ParseCase)->Name("PropertyList/Parse/1MB")->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadCase)->Name("PropertyList/Load/1MB")->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseCase)->Name("PropertyList/Parse/10MB")->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadCase)->Name("PropertyList/Load/10MB")->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(LookupCase)->Name("PropertyList/DottedLookup");
BENCHMARK(KeyListAddCase)->Name("KeyList/CheckedAdd/100k")->Unit(benchmark::kMillisecond);
BENCHMARK(KeyListFindCase)->Name("KeyList/Find/100k")->Unit(benchmark::kMillisecond);
BENCHMARK(VectorAddCase)->Name("Vector/Add/100k")->Unit(benchmark::kMicrosecond);
BENCHMARK(StringAppendCase)->Name("String/Append");
BENCHMARK(StringFindCase)->Name("String/Find");
BENCHMARK(StringReplaceCase)->Name("String/Replace");
BENCHMARK(StringFindShortCase)->Name("String/FindShort");
BENCHMARK(StringReplaceShortCase)->Name("String/ReplaceShort");
BENCHMARK(StringSplitCase)->Name("String/Split");
BENCHMARK(AllocPairCase)->Name("Alloc/Pair/16")->Arg(16);
BENCHMARK(AllocPairCase)->Name("Alloc/Pair/64")->Arg(64);
BENCHMARK(AllocPairCase)->Name("Alloc/Pair/256")->Arg(256);
BENCHMARK(AllocRandomFreeCase)->Name("Alloc/RandomFree/100k")->Unit(benchmark::kMillisecond);
BENCHMARK(RestoreSaveFileCase)->Name("Restore/Save")->Unit(benchmark::kMicrosecond);
// The memory stream is the yardstick for the file stream: same board, same Save call, no file.
BENCHMARK(RestoreSaveMemoryCase)->Name("Baseline/Restore/Save")->Unit(benchmark::kMicrosecond);
BENCHMARK(RestoreLoadFileCase)->Name("Restore/Load")->Unit(benchmark::kMicrosecond);
BENCHMARK(RestoreLoadMemoryCase)->Name("Baseline/Restore/Load")->Unit(benchmark::kMicrosecond);
BENCHMARK(ScriptEvaluateCase)->Name("Script/Evaluate");
BENCHMARK(QuadTreeCase)->Name("QuadTree/GroundQuery");

// The text files the cases read are written to a scratch folder, never to
// the folder the program was started from.
int main(int argc, char** argv)
{
    // Declared first so that it is in place before any case writes a file, and it lasts until main
    // returns.
    bench::ScratchFolder scratch;
    ::benchmark::Initialize(&argc, argv);
    // An unknown argument ends the program before any case has run.
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
