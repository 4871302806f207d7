// Script conditions of 1, 16 and 64 KB: milliseconds per build, ours
// against a plain recursive-descent parser over std::u16string building a
// tree of std::unique_ptr nodes (what a C++ programmer would otherwise
// write), and the ratio. The conditions are and-chains of groups of event
// and state tests, a few of them nested, written so that the build reports
// nothing.
#include "container/LString.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::u16string Widen(const std::string& aText)
{
    return std::u16string(aText.begin(), aText.end());
}

std::u16string Condition(size_t aBytes)
{
    // Groups of twenty tests joined by '|', the groups joined by '&' with a
    // test between each two: a group right after another group's tag and
    // one operator would be passed over by the group pass.
    std::string text;
    int group = 0;
    while (text.size() < aBytes) {
        if (group > 0)
            text += "&e[evt_gate_" + std::to_string(group) + "]&";
        text += group % 10 == 0 ? "((" : "(";
        for (int i = 0; i < 20; ++i)
            text += (i ? "|e[evt_" : "e[evt_") + std::to_string(group) + "_" + std::to_string(i) + "]&state[sta_" +
                    std::to_string(i % 7) + "]>=" + std::to_string(i % 3);
        text += group % 10 == 0 ? "))" : ")";
        ++group;
    }
    return Widen(text);
}

// The baseline: tokens read as they come, one function per precedence
// level, operators grouping to the left.
struct Node
{
    std::u16string op;
    std::u16string leaf;
    std::unique_ptr<Node> a, b;
};

class Parser
{
public:
    explicit Parser(const std::u16string& aText) : fText(aText) {}
    std::unique_ptr<Node> Parse() { return Level(0); }

private:
    static const std::u16string* Operators(int aLevel)
    {
        static const std::u16string kLevels[4][8] = {
            {u"|", u"&"},
            {u"<=", u">=", u"!=", u"==", u"<", u">"},
            {u"+", u"-"},
            {u"*", u"/"},
        };
        return kLevels[aLevel];
    }
    bool Take(const std::u16string& aOperator)
    {
        if (aOperator.empty() || fText.compare(fAt, aOperator.size(), aOperator) != 0)
            return false;
        fAt += aOperator.size();
        return true;
    }
    std::unique_ptr<Node> Level(int aLevel)
    {
        if (aLevel == 4)
            return Unary();
        std::unique_ptr<Node> left = Level(aLevel + 1);
        for (;;) {
            const std::u16string* taken = nullptr;
            for (int i = 0; i < 8 && taken == nullptr; ++i)
                if (Take(Operators(aLevel)[i]))
                    taken = &Operators(aLevel)[i];
            if (taken == nullptr)
                return left;
            std::unique_ptr<Node> node(new Node());
            node->op = *taken;
            node->a = std::move(left);
            node->b = Level(aLevel + 1);
            left = std::move(node);
        }
    }
    std::unique_ptr<Node> Unary()
    {
        if (Take(u"!")) {
            std::unique_ptr<Node> node(new Node());
            node->op = u"!";
            node->b = Unary();
            return node;
        }
        if (Take(u"(")) {
            std::unique_ptr<Node> inner = Level(0);
            Take(u")");
            return inner;
        }
        std::unique_ptr<Node> leaf(new Node());
        const size_t start = fAt;
        int depth = 0;
        while (fAt < fText.size()) {
            const char16_t c = fText[fAt];
            if (c == u'[')
                ++depth;
            else if (c == u']')
                --depth;
            else if (depth == 0 && std::u16string(u"&|<>=!+-*/()").find(c) != std::u16string::npos)
                break;
            ++fAt;
        }
        leaf->leaf = fText.substr(start, fAt - start);
        return leaf;
    }

    const std::u16string& fText;
    size_t fAt = 0;
};

template <typename F>
double BestOfThree(int aRepeats, F aWork)
{
    double best = 1e30;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int r = 0; r < aRepeats; ++r)
            aWork();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / aRepeats);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    // An optional argument divides the sizes (a quick run: "bench 64").
    const int divisor = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    LScriptBuilder* builder = LScriptBuilder::Get();
    for (int kilobytes : {1, 16, 64}) {
        const std::u16string text = Condition(static_cast<size_t>(kilobytes) * 1024 / static_cast<size_t>(divisor));
        const LString condition(text.c_str());
        const int repeats = kilobytes == 1 ? 20 : 3;
        LScript script;
        const double ours = BestOfThree(repeats, [&] { builder->Build(condition, &script); });
        size_t leaves = 0;
        const double plain = BestOfThree(repeats, [&] {
            std::unique_ptr<Node> tree = Parser(text).Parse();
            leaves += tree != nullptr ? 1 : 0;
        });
        std::printf("script build, %zu-unit condition: %.3f ms (recursive descent %.3f ms, ours / baseline %.2f)\n",
                    text.size(), ours, plain, ours / plain);
    }
    return 0;
}
