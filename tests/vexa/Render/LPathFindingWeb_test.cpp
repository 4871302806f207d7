// The waypoint graph: reading the waypoint list, the closest waypoint, and
// the shortest-path table with its sweep-per-source costs.
#include "Render/LPathFindingWeb.h"

#include "SampleData.h"
#include "TestLog.h"
#include "container/LPropertyList.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <sstream>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

const char* const kSource = "vexa/Render/LPathFindingWeb.cpp";

std::string Assert(const std::string& aMessage)
{
    return testlog::LinePattern("ASSERT FAILURE: ", kSource, aMessage);
}

std::vector<int> Indices(const LShortestPath& aPath)
{
    std::vector<int> out;
    for (int i = 0; i < aPath.fPath.GetCount(); ++i)
        out.push_back(aPath.fPath[i]);
    return out;
}

// The table as first built: a full copy of every path, swept per source.
// Kept here to check that the compact table gives the same paths, costs and
// ties.
std::vector<std::vector<LShortestPath>> CopyingTable(int aCount, const LWayPoint* apPoints)
{
    std::vector<std::vector<LShortestPath>> table(aCount, std::vector<LShortestPath>(aCount));
    for (int s = 0; s < aCount; ++s) {
        if (!apPoints[s].fEnabled)
            continue;
        std::vector<LShortestPath>& row = table[s];
        row[s].fCost = 0.0f;
        row[s].fPath.Add(s);
        std::vector<int> visited(1, s);
        std::vector<int> frontier;
        for (int l = 0; l < apPoints[s].fLinkCount; ++l) {
            const int t = apPoints[s].fpLinks[l];
            if (!apPoints[t].fEnabled)
                continue;
            frontier.push_back(t);
            row[t].fCost = apPoints[s].fpLinkCosts[l];
            row[t].fPath = row[s].fPath;
            row[t].fPath.Add(t);
        }
        while (!frontier.empty()) {
            const std::vector<int> sweep = frontier;
            frontier.clear();
            for (int u : sweep) {
                if (std::find(visited.begin(), visited.end(), u) == visited.end())
                    visited.push_back(u);
                for (int l = 0; l < apPoints[u].fLinkCount; ++l) {
                    const int t = apPoints[u].fpLinks[l];
                    if (!apPoints[t].fEnabled)
                        continue;
                    const float c = row[u].fCost + apPoints[u].fpLinkCosts[l];
                    if (row[t].fCost == -1.0f || row[t].fCost > c) {
                        row[t].fCost = c;
                        row[t].fPath = row[u].fPath;
                        row[t].fPath.Add(t);
                    }
                    if (std::find(visited.begin(), visited.end(), t) == visited.end() &&
                        std::find(frontier.begin(), frontier.end(), t) == frontier.end())
                        frontier.push_back(t);
                }
            }
        }
    }
    return table;
}

class PathFindingWebTest : public LogTest
{
protected:
    void LoadSample()
    {
        const std::string path = sampledata::Folder() + "/scenes/case01/riverbank/waypoints.txt";
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in.good());
        std::stringstream text;
        text << in.rdbuf();
        Parse(text.str().c_str());
        testlog::Clear();
    }
    void Parse(const char* apText)
    {
        fList.Parse(LString(apText));
        ASSERT_TRUE(fWeb.Create(&fList));
    }
    int Index(const char* apName) { return static_cast<int>(fWeb.GetWayPoint(LString(apName)) - fWeb.GetWayPoint(0)); }

    LPropertyList fList;
    LPathFindingWeb fWeb;
};

TEST_F(PathFindingWebTest, SampleWaypointsGiveTheChainAndItsCost)
{
    LoadSample();
    // The yard's and the landing's, the yard's grid and corners, the
    // alley's with its grid, and the six round the witness.
    ASSERT_EQ(fWeb.GetWayPointCount(), 44);
    EXPECT_EQ(fWeb.GetClosestWayPoint(LVector2(1.0f, 1.0f)), Index("wp_mid"));
    // Names are matched without regard to case; the waypoint keeps its own spelling.
    LWayPoint* top = fWeb.GetWayPoint(LString(u"WP_TOP"));
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->fName == LString(u"wp_top"));
    EXPECT_EQ(top->fStairClass, 1);
    EXPECT_EQ(fWeb.GetWayPoint(LString(u"wp_bottom"))->fStairClass, 2);
    EXPECT_EQ(fWeb.GetWayPoint(LString(u"wp_door"))->fStairClass, 0);

    // The way from the door crosses the yard to its middle, takes the ramp
    // onto the landing's floor and goes up to the top of the stairs.
    const int door = Index("wp_door"), mid = Index("wp_mid"), ramp = Index("wp_ramp"), last = Index("wp_top");
    EXPECT_EQ(fWeb.GetLastPath(), nullptr);
    LShortestPath path = fWeb.GetShortestPath(door, last);
    EXPECT_THAT(Indices(path), ElementsAre(door, mid, ramp, last));
    const LWayPoint* p = fWeb.GetWayPoint(0);
    const float sum = p[door].fPosition.Distance(p[mid].fPosition) + p[mid].fPosition.Distance(p[ramp].fPosition) +
                      p[ramp].fPosition.Distance(p[last].fPosition);
    EXPECT_FLOAT_EQ(path.fCost, sum);
    ASSERT_NE(fWeb.GetLastPath(), nullptr);
    EXPECT_FLOAT_EQ(fWeb.GetLastPath()->fCost, sum);

    LShortestPath self = fWeb.GetShortestPath(mid, mid);
    EXPECT_EQ(self.fCost, 0.0f);
    EXPECT_THAT(Indices(self), ElementsAre(mid));

    // A disabled waypoint is never entered: with the one way from the yard
    // onto the landing's floor disabled the chain is cut, silently.
    fWeb.GetWayPoint(ramp)->fEnabled = false;
    EXPECT_TRUE(fWeb.ClearTable());
    EXPECT_EQ(fWeb.GetLastPath(), nullptr);
    LShortestPath cut = fWeb.GetShortestPath(door, last);
    EXPECT_EQ(cut.fCost, -1.0f);
    EXPECT_EQ(cut.fPath.GetCount(), 0);
    EXPECT_TRUE(LogLines().empty());

    LShortestPath bad = fWeb.GetShortestPath(-1, 3);
    EXPECT_EQ(bad.fCost, -1.0f);
    EXPECT_EQ(bad.fPath.GetCount(), 0);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Assert("LookUpShortestPath failure. Invalid index."))));
}

TEST_F(PathFindingWebTest, ACheaperWayFoundLaterDoesNotLowerWhatLiesBeyond)
{
    // From a, the first sweep reaches b and c; b gives x the cost 1 + |bx|.
    // The second sweep expands x (giving y its cost through b) before d
    // lowers x to 10 along a, c, d, x: x is not expanded again, so y keeps
    // the cost and path through b.
    Parse("a\n\tcoords=0|0\n\tlinks=b|c\n"
          "b\n\tcoords=0|1\n\tlinks=x\n"
          "c\n\tcoords=3|0\n\tlinks=d\n"
          "d\n\tcoords=6|0\n\tlinks=x\n"
          "x\n\tcoords=10|0\n\tlinks=y\n"
          "y\n\tcoords=10|1\n\tlinks=x\n");
    const int a = Index("a"), b = Index("b"), c = Index("c"), d = Index("d"), x = Index("x"), y = Index("y");
    LShortestPath toX = fWeb.GetShortestPath(a, x);
    EXPECT_THAT(Indices(toX), ElementsAre(a, c, d, x));
    EXPECT_FLOAT_EQ(toX.fCost, 10.0f);
    LShortestPath toY = fWeb.GetShortestPath(a, y);
    EXPECT_THAT(Indices(toY), ElementsAre(a, b, x, y));
    EXPECT_FLOAT_EQ(toY.fCost, 1.0f + LVector2(0.0f, 1.0f).Distance(LVector2(10.0f, 0.0f)) + 1.0f);
}

TEST_F(PathFindingWebTest, CompactTableGivesTheCopyingTablesPathsCostsAndTies)
{
    // Random graphs on a small integer grid (many equal costs), with links to
    // self, repeated links, one-way links and disabled waypoints; each table
    // is built twice, the second time with other waypoints disabled.
    std::mt19937 random(4321);
    int keptOlderPrefix = 0;
    for (int graph = 0; graph < 150; ++graph) {
        SCOPED_TRACE(graph);
        const int count = 1 + static_cast<int>(random() % 40);
        const int linksEach = 1 + static_cast<int>(random() % 5);
        std::string text;
        for (int k = 0; k < count; ++k) {
            text += "w" + std::to_string(k) + "\n\tcoords=" + std::to_string(random() % 7) + "|" +
                    std::to_string(random() % 7) + "\n\tlinks=";
            const int links = static_cast<int>(random() % (linksEach + 1));
            for (int l = 0; l < links; ++l)
                text += (l > 0 ? "|w" : "w") + std::to_string(random() % count);
            text += "\n";
        }
        LPropertyList list;
        list.Parse(LString(text.c_str()));
        LPathFindingWeb web;
        ASSERT_TRUE(web.Create(&list));
        int n = 0;
        LWayPoint* points = nullptr;
        ASSERT_TRUE(web.GetWayPoints(n, points));
        ASSERT_EQ(n, count);
        for (int round = 0; round < 2; ++round) {
            for (int k = 0; k < count; ++k)
                points[k].fEnabled = round == 0 || random() % 6 != 0;
            web.ClearTable();
            const auto expected = CopyingTable(count, points);
            for (int from = 0; from < count; ++from) {
                for (int to = 0; to < count; ++to) {
                    const LShortestPath got = web.GetShortestPath(from, to);
                    ASSERT_EQ(got.fCost, expected[from][to].fCost) << from << " to " << to;
                    ASSERT_EQ(Indices(got), Indices(expected[from][to])) << from << " to " << to;
                    ASSERT_EQ(Indices(*web.GetLastPath()), Indices(got));
                    // A path that does not run through its second-last
                    // waypoint's present path: kept when that waypoint was
                    // lowered after it was expanded.
                    std::vector<int> prefix = Indices(got);
                    if (prefix.size() > 1) {
                        prefix.pop_back();
                        keptOlderPrefix += prefix != Indices(expected[from][prefix.back()]) ? 1 : 0;
                    }
                }
            }
        }
    }
    EXPECT_TRUE(LogLines().empty());
    EXPECT_GT(keptOlderPrefix, 0);
}

TEST_F(PathFindingWebTest, ReadingRulesAndFailures)
{
    // Two links to one target: the later cost wins the first step. An unknown
    // link is left out and named; "class" other than the two stair words is 0;
    // a duplicate id cannot be found by name but keeps its place.
    Parse("s\n\tcoords=0|0\n\tclass=TopStair\n\tlinks=t|ghost|t\n"
          "t\n\tcoords=3|4\n\tclass=stairs\n\tlinks=s\n"
          "S\n\tcoords=9|9\n\tlinks=t\n"
          "nocoords\n\tlinks=s\n");
    EXPECT_EQ(fWeb.GetWayPointCount(), 4);
    LWayPoint* s = fWeb.GetWayPoint(0);
    EXPECT_EQ(s->fStairClass, 1);
    EXPECT_EQ(fWeb.GetWayPoint(1)->fStairClass, 0);
    EXPECT_EQ(s->fLinkCount, 2);
    EXPECT_EQ(fWeb.GetWayPoint(LString(u"s")), s);
    EXPECT_EQ(fWeb.GetWayPoint(3)->fPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(fWeb.GetShortestPath(0, 1).fCost, 5.0f);
    EXPECT_EQ(fWeb.GetWayPoint(4), nullptr);
    LWayPoint* array = s;
    int count = -1;
    EXPECT_FALSE(fWeb.GetWayPoints(count, array));
    array = nullptr;
    EXPECT_TRUE(fWeb.GetWayPoints(count, array));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(array, s);
    fWeb.SetMode(2);
    EXPECT_EQ(fWeb.GetShortestPath(0, 1).fCost, -1.0f);

    const std::string vectorLine = "(ERROR|WARNING): .*Index out of bounds.*";
    EXPECT_THAT(LogLines(),
                ElementsAre(MatchesRegex(".*AddAt failure. Duplicate key:s.*"), MatchesRegex(Assert("")),
                            MatchesRegex(vectorLine), MatchesRegex(vectorLine),
                            MatchesRegex(Assert("Create failure. Link to unknown waypoint:ghost")),
                            MatchesRegex(Assert("GetWayPoint failure. Invalid index.")),
                            MatchesRegex(Assert("GetWayPoints failure. NULL arg.")),
                            MatchesRegex(Assert("GetShortestPath failure."))));

    LPathFindingWeb empty;
    testlog::Clear();
    EXPECT_EQ(empty.GetClosestWayPoint(LVector2(0.0f, 0.0f)), -1);
    EXPECT_EQ(empty.GetWayPoint(LString(u"s")), nullptr);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Assert("GetWayPoint failure. WayPoints undefined."))));
}

} // namespace VEXA_FILE_NAMESPACE
