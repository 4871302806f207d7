// Waypoint path tables of 200, 800 and 2,000 waypoints (scattered points, each
// linked both ways to its four nearest neighbours): build time and the peak
// memory of the build, ours (the first lookup after ClearTable) against a
// plain std::vector Floyd-Warshall table with next hops, and the ratios.
// An optional argument caps the waypoint count (a quick run: "bench 50"); the
// smoke pass caps it at 50.
#include "BenchSupport.h"
#include "Render/LPathFindingWeb.h"
#include "container/LPropertyList.h"
#include "memory/LHeap.h"
#include "memory/LMemoryManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The lists share one index: waypoint i lies at x[i], y[i], and links[i] holds the numbers of its
// neighbours.
struct Graph
{
    std::vector<float> x, y;
    std::vector<std::vector<int>> links;
};

Graph Scatter(int aCount)
{
    Graph graph;
    // A fixed seed gives the same points on every run, so figures from different runs can be
    // compared.
    std::mt19937 random(97);
    std::uniform_real_distribution<float> place(0.0f, 1000.0f);
    for (int i = 0; i < aCount; ++i) {
        graph.x.push_back(place(random));
        graph.y.push_back(place(random));
    }
    graph.links.resize(aCount);
    for (int i = 0; i < aCount; ++i) {
        // Squared distances are enough to put the neighbours in order. The distance comes first in
        // the pair, and equal distances fall back to the lower number.
        std::vector<std::pair<float, int>> near;
        for (int j = 0; j < aCount; ++j)
            if (j != i)
                near.emplace_back((graph.x[i] - graph.x[j]) * (graph.x[i] - graph.x[j]) +
                                      (graph.y[i] - graph.y[j]) * (graph.y[i] - graph.y[j]),
                                  j);
        // A very small graph has fewer than four others to link to: with a cap of 3, each waypoint
        // has two.
        const size_t k = std::min<size_t>(4, near.size());
        // Only the k nearest are put in order; the rest of the list is not needed.
        std::partial_sort(near.begin(), near.begin() + static_cast<long>(k), near.end());
        for (size_t n = 0; n < k; ++n) {
            const int j = near[n].second;
            // Two waypoints are often among each other's nearest, so a link may already be there.
            // Because links are added from both sides, a waypoint can end up with more than four.
            auto add = [&graph](int a, int b) {
                if (std::find(graph.links[a].begin(), graph.links[a].end(), b) == graph.links[a].end())
                    graph.links[a].push_back(b);
            };
            add(i, j);
            add(j, i);
        }
    }
    return graph;
}

// Writes the graph as property-list text, one heading for each waypoint: a link list of 3 and 7
// becomes links=w3|w7.
std::string Text(const Graph& aGraph)
{
    std::string text;
    for (size_t i = 0; i < aGraph.x.size(); ++i) {
        text += "w" + std::to_string(i) + "\n\tcoords=" + std::to_string(aGraph.x[i]) + "|" +
                std::to_string(aGraph.y[i]) + "\n\tlinks=";
        for (size_t l = 0; l < aGraph.links[i].size(); ++l)
            text += (l ? "|w" : "w") + std::to_string(aGraph.links[i][l]);
        text += "\n";
    }
    return text;
}

// What a C++ programmer would write otherwise: all-pairs Floyd-Warshall over
// distance and next-hop matrices.
struct Plain
{
    // The cost from i to j is at i * width + j; -1 means that no way is known.
    std::vector<float> dist;
    // Laid out like dist: the waypoint to step to first on the way from i to j, or -1 when there
    // is none.
    std::vector<int> next;
};

Plain FloydWarshall(LPathFindingWeb& aWeb)
{
    const int n = aWeb.GetWayPointCount();
    const size_t width = static_cast<size_t>(n);
    Plain plain;
    plain.dist.assign(width * width, -1.0f);
    plain.next.assign(width * width, -1);
    for (int i = 0; i < n; ++i) {
        plain.dist[i * width + i] = 0.0f;
        plain.next[i * width + i] = i;
        const LWayPoint* point = aWeb.GetWayPoint(i);
        for (int l = 0; l < point->fLinkCount; ++l) {
            const size_t at = i * width + static_cast<size_t>(point->fpLinks[l]);
            plain.dist[at] = point->fpLinkCosts[l];
            plain.next[at] = point->fpLinks[l];
        }
    }
    // The waypoint passed through has to be the outermost loop: after round k, the table holds the
    // best ways that pass only through waypoints 0 to k, and the next round builds on them.
    for (size_t k = 0; k < width; ++k) {
        for (size_t i = 0; i < width; ++i) {
            const float ik = plain.dist[i * width + k];
            // If i cannot reach k, no way through k can help this row.
            if (ik < 0.0f)
                continue;
            float* row = &plain.dist[i * width];
            const float* through = &plain.dist[k * width];
            int* hop = &plain.next[i * width];
            // A way from i to j through k begins with the same step as the way from i to k. If
            // that step is 5, hop[j] becomes 5 too.
            const int first = hop[k];
            for (size_t j = 0; j < width; ++j) {
                if (through[j] < 0.0f)
                    continue;
                const float c = ik + through[j];
                // Unreached entries are tested first, since -1 would otherwise count as the
                // cheapest cost.
                if (row[j] < 0.0f || c < row[j]) {
                    row[j] = c;
                    hop[j] = first;
                }
            }
        }
    }
    return plain;
}

struct Figures
{
    double ms;
    double megabytes;
};

// Best of three runs; the memory is the peak of a heap of its own (the first
// run's, as the heap starts empty).
template <typename F>
Figures Measure(const char16_t* apHeapName, F aWork)
{
    const int heap = LMemoryManager::CreateHeap(apHeapName, 0);
    double best = 1e30;
    for (int round = 0; round < 3; ++round) {
        // While the heap is pushed, allocations made through the memory manager are counted there.
        // The pop below has to match it in every round, or later allocations would go to this heap
        // too.
        LMemoryManager::PushHeap(heap);
        const auto start = std::chrono::steady_clock::now();
        aWork();
        // The clock is read before the heap is popped, so that only the work is timed.
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        LMemoryManager::PopHeap();
        best = std::min(best, took.count());
    }
    return Figures{best, LMemoryManager::GetHeap(heap)->GetPeakBytes() / (1024.0 * 1024.0)};
}

} // namespace

int main(int argc, char** argv)
{
    // An argument takes precedence over the smoke pass. A cap of 0 means none, which is also what
    // atoi returns for text that is not a number.
    const int cap = argc > 1 ? std::atoi(argv[1]) : bench::Count(0, 50);
    // Each size and each side has a heap of its own, so one measurement's peak cannot hide
    // another's.
    const char16_t* const ourHeaps[3] = {u"path table 200", u"path table 800", u"path table 2000"};
    const char16_t* const plainHeaps[3] = {u"floyd-warshall 200", u"floyd-warshall 800", u"floyd-warshall 2000"};
    const int sizes[3] = {200, 800, 2000};
    for (int s = 0; s < 3; ++s) {
        // The cap only lowers a size: with 50, all three rounds use 50 waypoints.
        const int count = cap > 0 ? std::min(sizes[s], cap) : sizes[s];
        const Graph graph = Scatter(count);
        LPropertyList list;
        list.Parse(LString(Text(graph).c_str()));
        LPathFindingWeb web;
        web.Create(&list);
        float ours = 0.0f;
        // The table is measured while it is alive: the heap's peak counts it.
        const Figures our = Measure(ourHeaps[s], [&] {
            // Drops the table of the previous round, so the lookup has to build again and two
            // tables are not held at once.
            web.ClearTable();
            ours = web.GetShortestPath(0, count - 1).fCost;
        });
        float plainCost = 0.0f;
        const Figures plain = Measure(plainHeaps[s], [&] {
            // The table lives only inside the call, so its release is part of the measured time.
            Plain table = FloydWarshall(web);
            // Row 0, last column: the same pair as in the lookup above, or -1 if the two are not
            // connected.
            plainCost = table.dist[count - 1];
        });
        // These ratios are ours over Floyd-Warshall, so values below 1 are in our favour.
        std::printf("path table, %d waypoints: build %.1f ms, %.1f MB (Floyd-Warshall %.1f ms, %.1f MB; "
                    "time ratio %.2f, memory ratio %.2f); first to last %g / %g\n",
                    count, our.ms, our.megabytes, plain.ms, plain.megabytes, our.ms / plain.ms,
                    our.megabytes / plain.megabytes, ours, plainCost);
        web.ClearTable();
    }
    return 0;
}
