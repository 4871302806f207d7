// The two readers whose work grows with their data: the PDA's case log
// (QZLogPanel::Open over a "case01" list of n shown entries, every entry
// timed by its own event, the events raised in a shuffled order) and an
// interview's topic building (QZInterviewManager::GetInterview of an
// interview of n topics: the topic records, the row buttons with their five
// states and the first refresh of the topic area). For each n: milliseconds
// of ours against a baseline, what a C++ programmer would otherwise write
// over the standard library for the same job (the log: the file read and
// parsed, the events looked up in a hash map, a stable sort by time and each
// text wrapped by glyph widths; the topics: the data and subtitle files read
// and parsed and five row states of two sprites and a text built per topic
// into vectors), and the ratio, which stays flat when our growth is linear.
// The counts double from 250 to the largest (4,000 unless given).
//
//   bench_game_log_and_topics [largest n [log | topics]]
//   (SDL_VIDEODRIVER=offscreen headless)
#include "BenchSupport.h"
#include "GameStart.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LIFont.h"
#include "event/LEventManager.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "interview/QZInterviewTopicArea.h"
#include "pda/QZLogPanel.h"
#include "pda/QZPDA.h"
#include "state/LStateManager.h"
#include "time/LGameClock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Fastest of aRounds timings of aWork, in milliseconds.
double Best(int aRounds, const std::function<void()>& aWork)
{
    double best = 1e30;
    for (int i = 0; i < aRounds; ++i) {
        const Clock::time_point start = Clock::now();
        aWork();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

// aFolder made a real folder whose entries link those of aSample, but for
// the names in aOwn, which the caller writes.
void LinkFolder(const fs::path& aSample, const fs::path& aFolder, const std::vector<std::string>& aOwn)
{
    fs::create_directories(aFolder);
    for (const auto& entry : fs::directory_iterator(aSample)) {
        const std::string name = entry.path().filename().string();
        if (std::find(aOwn.begin(), aOwn.end(), name) == aOwn.end())
            fs::create_symlink(entry.path(), aFolder / name);
    }
}

// The run folder: data/ links the sample data, with textures/pda/ and
// interviews/ folders of their own so that the case log and the interview
// list can be written.
bool MakeData(const std::string& aFolder)
{
    const fs::path sample = fs::path(VEXA_SOURCE_DIR) / "data";
    const fs::path data = fs::path(aFolder) / "data";
    LinkFolder(sample, data, {"textures", "interviews", "game"});
    fs::create_directories(data / "game");
    LinkFolder(sample / "textures", data / "textures", {"pda"});
    LinkFolder(sample / "textures" / "pda", data / "textures" / "pda", {"logdata.txt"});
    LinkFolder(sample / "interviews", data / "interviews", {"interviews.txt"});
    return fs::exists(data / "textures" / "fonts");
}

std::string EntryText(int aIndex)
{
    return "Entry " + std::to_string(aIndex) + ": the witness was seen near the boat house with a lantern, and "
                                                "the knife lay under the bench by the water.";
}

// The case log of n entries, each shown by its own event.
void WriteLog(const std::string& aPath, int aCount)
{
    std::ofstream out(aPath, std::ios::binary);
    out << "case01\r\n";
    for (int i = 0; i < aCount; ++i)
        out << "\tl" << i << "\r\n\t\ttext=" << EntryText(i) << "\r\n\t\tevents=script[e[evt_log_" << i
            << "]]\r\n";
}

// An interview of n topics with the sample's fonts and its subtitles.
void WriteInterview(const std::string& aFolder, const std::string& aName, int aCount)
{
    std::ofstream data(aFolder + "/" + aName + ".txt", std::ios::binary);
    data << "type=regular\r\nfonts\r\n\twitness=tahoma10\r\ntopics\r\n";
    std::ofstream subtitles(aFolder + "/" + aName + "_subtitles.txt", std::ios::binary);
    for (int i = 0; i < aCount; ++i) {
        data << "\tt" << i << "\r\n\t\tname=t" << i << "_name\r\n\t\tlevel=1\r\n\t\tdependencies=script[true]\r\n"
             << "\t\tskilllevels=1|1|1\r\n\t\tdoneevent=evt_t" << i << "_done\r\n\t\tviewedevent=evt_t" << i
             << "_viewed\r\n\t\tmodes\r\n\t\t\tconf\r\n\t\t\t\ttype=good\r\n\t\t\tempa\r\n\t\t\t\ttype=bad\r\n";
        subtitles << "t" << i << "_name=Topic " << i << ": the night at the harbour\r\n";
    }
}

// The baseline's case log: parse, look the events up, sort, wrap.
struct PlainLine
{
    std::string text;
    float y;
};

size_t PlainLog(const std::string& aPath, const std::unordered_map<std::string, float>& aEvents,
                const float* apWidths)
{
    struct Entry
    {
        std::string text;
        float time;
    };
    std::vector<Entry> entries;
    std::ifstream in(aPath, std::ios::binary);
    std::string line;
    std::string text;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t at = line.find('=');
        if (at == std::string::npos)
            continue;
        const std::string key = line.substr(line.find_first_not_of('\t'), at - line.find_first_not_of('\t'));
        const std::string value = line.substr(at + 1);
        if (key == "text") {
            text = value;
        } else if (key == "events") {
            const size_t open = value.find("e[");
            const size_t close = value.find(']', open);
            const auto event = aEvents.find(value.substr(open + 2, close - open - 2));
            if (event != aEvents.end())
                entries.push_back(Entry{text, event->second});
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
    std::vector<PlainLine> lines;
    float y = 10.0f;
    for (const Entry& entry : entries) {
        std::string current;
        float width = 0.0f;
        size_t start = 0;
        while (start < entry.text.size()) {
            size_t end = entry.text.find(' ', start);
            end = end == std::string::npos ? entry.text.size() : end + 1;
            float word = 0.0f;
            for (size_t c = start; c < end; ++c)
                word += apWidths[static_cast<unsigned char>(entry.text[c])];
            if (width + word > 210.0f && !current.empty()) {
                lines.push_back(PlainLine{current, y});
                y += 12.0f;
                current.clear();
                width = 0.0f;
            }
            current.append(entry.text, start, end - start);
            width += word;
            start = end;
        }
        lines.push_back(PlainLine{current, y});
        y += 22.0f;
    }
    return lines.size();
}

// The baseline's topics: parse the records, then five row states per topic.
struct PlainSprite
{
    std::string id;
    float x, y, scaleX;
};

struct PlainState
{
    std::string id;
    std::vector<PlainSprite> sprites;
    std::string title;
};

size_t PlainTopics(const std::string& aData, const std::string& aSubtitles)
{
    std::unordered_map<std::string, std::string> titles;
    std::ifstream subtitles(aSubtitles, std::ios::binary);
    std::string entry;
    while (std::getline(subtitles, entry)) {
        if (!entry.empty() && entry.back() == '\r')
            entry.pop_back();
        const size_t at = entry.find('=');
        if (at != std::string::npos)
            titles[entry.substr(0, at)] = entry.substr(at + 1);
    }
    struct Topic
    {
        std::string key, name, dependencies, done, viewed, skills;
    };
    std::vector<Topic> topics;
    std::ifstream in(aData, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t depth = line.find_first_not_of('\t');
        if (depth == std::string::npos)
            continue;
        const size_t at = line.find('=');
        if (depth == 1 && at == std::string::npos) {
            topics.push_back(Topic{line.substr(1), "", "", "", "", ""});
        } else if (depth == 2 && at != std::string::npos && !topics.empty()) {
            const std::string key = line.substr(2, at - 2);
            const std::string value = line.substr(at + 1);
            Topic& topic = topics.back();
            if (key == "name")
                topic.name = value;
            else if (key == "dependencies")
                topic.dependencies = value;
            else if (key == "doneevent")
                topic.done = value;
            else if (key == "viewedevent")
                topic.viewed = value;
            else if (key == "skilllevels")
                topic.skills = value;
        }
    }
    static const char* const kSuffixes[] = {"_n", "_o", "_d", "_x", "_h"};
    std::vector<std::vector<PlainState>> rows;
    float y = 0.0f;
    for (const Topic& topic : topics) {
        const auto title = titles.find(topic.name);
        std::vector<PlainState> states;
        for (const char* suffix : kSuffixes) {
            PlainState state{topic.key + suffix + "topicbutton", {}, title != titles.end() ? title->second : ""};
            state.sprites.push_back(PlainSprite{"middle", 10.0f, y, 12.0f});
            state.sprites.push_back(PlainSprite{"right_cap", 145.0f, y, 1.0f});
            states.push_back(std::move(state));
        }
        rows.push_back(std::move(states));
        y += 30.0f;
    }
    return rows.size();
}

int Run(int aLargest, const std::string& aOnly)
{
    bench::ScratchFolder scratch;
    if (scratch.Path().empty() || !MakeData(scratch.Path()))
        return 2;
    const std::vector<int> counts = bench::Smoke() ? std::vector<int>{8, 16} : [aLargest] {
        std::vector<int> out;
        for (int n = aLargest; n >= 250; n /= 2)
            out.insert(out.begin(), n);
        return out;
    }();
    const std::string interviews = scratch.Path() + "/data/interviews";
    {
        std::ofstream list(interviews + "/interviews.txt", std::ios::binary);
        list << std::ifstream(std::string(VEXA_SOURCE_DIR) + "/data/interviews/interviews.txt", std::ios::binary)
                    .rdbuf();
        for (int n : counts) {
            const std::string name = "bench" + std::to_string(n);
            list << "\r\n" << name << "\r\n\tdata=" << name << ".txt\r\n\tsubtitles=" << name << "_subtitles.txt\r\n";
            WriteInterview(interviews, name, n);
        }
    }

    LPlatformPCDX9* platform = bench::StartGame();
    if (platform == nullptr)
        return 3;
    LFontManager::Get()->CreateFonts(LString(u"//dataroot/textures/fonts/fonts.txt"),
                                     LString(u"//dataroot/textures/fonts/"));
    LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"1"), false);
    QZPDA* pda = QZPDA::Get();
    auto* log = pda != nullptr ? dynamic_cast<QZLogPanel*>(pda->GetPanel(LString(u"log"))) : nullptr;
    QZInterviewManager* manager = QZInterviewManager::Get();
    if (log == nullptr || manager == nullptr)
        return 4;

    // Glyph widths of the baseline: those of the log's font.
    float widths[256];
    LIFont* font = LFontManager::Get()->GetFont(LString(u"tahoma10black"));
    for (int c = 0; c < 256; ++c) {
        const char16_t unit[2] = {static_cast<char16_t>(c >= 32 && c < 127 ? c : 32), 0};
        widths[c] = font != nullptr ? font->GetStringWidth(LString(unit)) : 6.0f;
    }

    const int rounds = bench::Count(3);
    const std::string logPath = scratch.Path() + "/data/textures/pda/logdata.txt";
    std::mt19937 random(65);
    for (int n : counts) {
        if (aOnly == "topics")
            break;
        WriteLog(logPath, n);
        std::vector<int> order(n);
        for (int i = 0; i < n; ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), random);
        LEventManager* events = LEventManager::Get();
        events->RemoveAllEvents();
        std::unordered_map<std::string, float> times;
        for (int i = 0; i < n; ++i) {
            LGameClock::Get()->AdvanceTime(1.0f, false);
            const std::string id = "evt_log_" + std::to_string(order[i]);
            events->AddEvent(LString(id.c_str()), 0, false);
            times[id] = LGameClock::Get()->GetTime();
        }
        size_t shown = 0;
        const double ours = Best(rounds, [&] { log->Open(); });
        const double plain = Best(rounds, [&] { shown = PlainLog(logPath, times, widths); });
        const int listed = log->GetLogGroup() != nullptr ? log->GetLogGroup()->GetMemberCount() : 0;
        log->Close();
        std::printf("case log, %5d entries (%d listed, %zu baseline lines): ours %9.2f ms, baseline %7.2f ms, "
                    "ratio %6.1f\n",
                    n, listed, shown, ours, plain, ours / plain);
    }

    for (int n : counts) {
        if (aOnly == "log")
            break;
        const std::string name = "bench" + std::to_string(n);
        int rows = 0;
        const double ours = Best(rounds, [&] {
            QZInterview* interview = manager->GetInterview(LString(name.c_str()));
            rows = interview != nullptr && interview->GetTopicArea() != nullptr
                       ? interview->GetTopicArea()->GetMemberCount()
                       : 0;
            delete interview;
        });
        size_t built = 0;
        const double plain = Best(rounds, [&] { built = PlainTopics(interviews + "/" + name + ".txt", interviews + "/" + name + "_subtitles.txt"); });
        std::printf("interview topics, %5d topics (%d rows, %zu baseline rows): ours %9.2f ms, baseline %7.2f ms, "
                    "ratio %6.1f\n",
                    n, rows, built, ours, plain, ours / plain);
    }
    delete platform;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int largest = argc > 1 ? std::max(250, std::atoi(argv[1])) : 4000;
    const int result = Run(largest, argc > 2 ? argv[2] : "");
    if (result != 0)
        std::fprintf(stderr, "bench_game_log_and_topics: set-up failed (%d)\n", result);
    return result;
}
