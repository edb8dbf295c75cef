/*
 * Compares the list, dictionary, callback and object helpers with literal results, then judges the
 * random helpers by drawing many times and counting. The plain tests work on local values alone.
 * The random ones share a fixture that seeds the generator with a constant and tallies what a draw
 * returns, so that shares can be checked within a tolerance. Calls that report bad input are
 * checked through the log or the exception they raise.
 */
#include <limits>
#include <list>
#include <map>
#include <unordered_map>

#include "platform/engine/core/random.h"
#include "sdk/foundation/utilities/random_choices.h"
#include "tests/support/app_test.h"

namespace Kivo {
namespace {

using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

bool IsEven(int number) {
    return number % 2 == 0;
}

TEST(ListUtil, FindsAndCounts) {
    using namespace ListUtil;
    const Ints list{3, 4, 3, 6, 5};
    const Ints none;
    // An index outside the list and a search without a match give the default 0, while Find
    // reports -1 because 0 is a valid index. Folding without a start value begins with the first
    // element, 3-4-3-6-5 = -15; starting from 100 gives 100-21 = 79.
    const std::pair<int, int> cases[] = {
        {GetElement(list, 4), 5},
        {GetElement(list, 5), 0},
        {GetElement(list, -1), 0},
        {Find(list, IsEven), 1},
        {Find(none, IsEven), -1},
        {FindFirstOrDefault(list, IsEven), 4},
        {FindLastOrDefault(list, IsEven), 6},
        {FindLastOrDefault(Ints{1}, IsEven), 0},
        {FirstOneOrDef(none), 0},
        {LastOneOrDef(list), 5},
        {GetElementCount(list, 5), 1},
        {GetElementCount(list, IsEven), 2},
        {FoldList(list, std::minus()), -15},
        {FoldList(list, 100, std::minus()), 79},
    };
    for (const auto& row : cases) {
        // The row is a reference into the array, so its address minus the array's start is the
        // index a failure prints.
        EXPECT_EQ(row.first, row.second) << "row " << &row - cases;
    }
    // Without a start value there must be a first element to begin with, so an empty list throws.
    EXPECT_THROW(FoldList(none, std::plus()), std::out_of_range);

    EXPECT_TRUE(IsNullOrEmpty(none) && IsNullOrEmpty(std::optional<Ints>()));
    // An empty list has no two elements that differ, so it counts as all the same.
    EXPECT_TRUE(IsAllElementsSame(none) && !IsAllElementsSame(list));
    EXPECT_TRUE(IsAnyElementSatisfied(list, IsEven) && !IsAllElementsSatisfied(list, IsEven));
    // Repeats are not counted: 5 occurs once in the list, yet {5, 5} is contained.
    EXPECT_TRUE(IsContainAllElements(list, {5, 5}) && !IsContainAllElements(list, {5, 7}));
    EXPECT_FALSE(IsEqualLists(list, {3, 4}));
}

TEST(ListUtil, TakesTheFirstOfEqualExtremes) {
    // The comparer yields an ordering here and a plain int from std::minus below; both are read by
    // their sign.
    const auto byLength = [](const std::string& left, const std::string& right) {
        return left.size() <=> right.size();
    };
    // Two texts share the greatest length and two the smallest, so the results show that the
    // earlier one wins.
    const Texts list{"bb", "c", "ddd", "e", "fff"};
    EXPECT_EQ(ListUtil::FindMaxItem(list, byLength), "ddd");
    EXPECT_EQ(ListUtil::FindMinItem(list, byLength), "c");
    EXPECT_THROW(ListUtil::FindMaxItem(Ints{}, std::minus()), std::out_of_range);
}

TEST(ListUtil, MakesListsInTheSourcesOrder) {
    using namespace ListUtil;
    constexpr int Max = std::numeric_limits<int>::max();
    const Ints list{3, 4, 3, 6};
    // Ranges exclude their end, so (Max - 1, Max) holds one number. With three arguments the first
    // is repeated from the second up to the third: (7, 2, 5) gives 5-2 = 3 copies. From Max to
    // -Max the difference does not fit an int, yet the result must be empty. Intersection and
    // subtraction keep the first list's order and its repeats.
    const std::pair<Ints, Ints> cases[] = {
        {CreateIntList(-1, 2), {-1, 0, 1}},
        {CreateIntList(5, 3), {}},
        {CreateIntList(Max - 1, Max), {Max - 1}},
        {CreateIntList(7, 2, 5), {7, 7, 7}},
        {CreateIntList(7, Max, -Max), {}},
        {IntersectList(list, {6, 3}), {3, 3, 6}},
        {SubtractList(list, {4}), {3, 3, 6}},
        {FindAllIndexes(Texts{"a", "b", "a"}, "a"), {0, 2}},
        {FindAllIndexes(std::vector{true, false}, [](bool flag) { return !flag; }), {1}},
        {MapList(Texts{"1", "22"}, [](const std::string& text) { return std::stoi(text); }), {1, 22}},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(row.first, row.second) << "row " << &row - cases;
    }
}

TEST(ListUtil, ChangesListsInPlace) {
    using namespace ListUtil;
    Ints list{1, 2, 2, 3, 4};
    // Keeps only what the second list also holds, in the order of the first: {1, 2, 2, 3, 4}
    // becomes {1, 4}.
    RemoveDifferenceSet(list, {4, 1});
    // Source and target are the same vector, so growth must neither invalidate what is being read
    // nor extend it; the result is {1, 4, 1, 4}.
    AddElementsToList(list, list);
    MapList(Ints{9}, [&list](int number) { list.push_back(number); });
    EXPECT_EQ(list, (Ints{1, 4, 1, 4, 9}));
    // The fill value is itself an element of the list. It is 4, so all five places become 4 and
    // the length stays.
    FillElements(list, list[1]);
    EXPECT_EQ(list, Ints(5, 4));

    // An optional holding 0 has a value and must stay; only the empty ones go.
    std::vector<std::optional<int>> sparse{std::nullopt, std::nullopt, 0};
    RemoveAllNull(sparse);
    EXPECT_THAT(sparse, testing::ElementsAre(0));
}

TEST(IEnumerableExtension, PassesWhatTheActionAsksFor) {
    using namespace IEnumerableExtension;
    std::string seen;
    char array[] = {'a', 'b'};
    // The action takes its element by reference, so the array itself becomes 'b', 'c'. The call
    // returns that same array, not a copy.
    EXPECT_EQ(&ForEach(array, [](char& letter) { ++letter; }), &array);
    ForEach(array, [&](int index, char letter) { seen += std::to_string(index) + letter; });
    ForEach(std::list{'d'}, [&](char letter) { seen += letter; });
    ForEach(std::map<char, char>{{'k', 'v'}}, [&](char key, char value) { seen += {key, value}; });
    ForEachReverse(array, [&](char letter) { seen += letter; });
    EXPECT_EQ(seen, "0b1cdkvcb");

    Ints list{2, 4, 5, 6};
    // Here the index comes second, unlike in ForEach. Walking from the end lets the action erase
    // the current element, since only elements already visited move: 6 goes, 5 stays, then 4 and 2
    // go.
    ForEachReverse(list, [&list](int number, int index) {
        if (IsEven(number)) {
            list.erase(list.begin() + index);
        }
    });
    EXPECT_EQ(list, Ints{5});
}

TEST(IEnumerableExtension, MergesDictionaries) {
    using Map = std::map<int, char>;
    Map map{{1, 'a'}};
    // AddRange keeps the value of a key that is already there, so 1 stays 'a'.
    IEnumerableExtension::AddRange(map, Map{{1, 'x'}, {2, 'b'}});
    EXPECT_EQ(map, (Map{{1, 'a'}, {2, 'b'}}));
    // In Merge the last dictionary wins: key 2 goes from 'b' to 'x' to 'y'.
    EXPECT_EQ(
        IEnumerableExtension::Merge(map, Map{{2, 'x'}, {3, 'c'}}, std::unordered_map<int, char>{{2, 'y'}}),
        (Map{{1, 'a'}, {2, 'y'}, {3, 'c'}}));
}

TEST(DelegateExtension, SkipsAbsentCallbacks) {
    using QuorlActionExtension::InvokeGracefully;
    // A callback with a result yields that result, or its default when absent; the other forms
    // below return whether anything was called.
    EXPECT_EQ(InvokeGracefully(std::function<int()>()), 0);
    EXPECT_EQ(InvokeGracefully(std::function([] { return 5; })), 5);
    EXPECT_FALSE(InvokeGracefully(std::function<void()>()));
    EXPECT_FALSE(InvokeGracefully(Listener<int>(), 1));
    // IsEven(1) is false, so the true expected here reports the call and not its result.
    EXPECT_TRUE(InvokeGracefully(&IsEven, 1));

    int sum = 0;
    EXPECT_TRUE(InvokeGracefully(Listener<int, int>([&sum](int t, int k) { sum = t + k; }), 1, 2));
    EXPECT_EQ(sum, 3);
}

TEST(ScriptObjectExtension, TellsIdentityFromEqualityAndRunsConditionalActions) {
    using namespace ScriptObjectExtension;
    const auto first = std::make_shared<int>(2);
    const auto equal = std::make_shared<int>(2);
    // Identity compares addresses, whether given as object, raw pointer or shared pointer; a
    // function as second argument is a predicate on the value instead.
    EXPECT_TRUE(Is(first, first.get()) && Is(*first, first) && Is(*first, IsEven));
    EXPECT_FALSE(Is(first, equal) || Is(*first, *equal));
    EXPECT_TRUE(IsNotNull(first) && IsNull(std::optional<int>()));

    std::string ran;
    Do(false, [&] { ran += "a"; });
    Do(true, [&] { ran += "b"; });
    // An action that takes the condition runs in both cases and is told which; one without a
    // parameter runs only on true.
    Do(false, [&](bool condition) { ran += condition ? "c" : "d"; });
    DoIfNotNull(std::optional<char>(), [&](const auto&) { ran += "e"; });
    DoIfNotNull(std::optional('f'), [&](const auto& letter) { ran += *letter; });
    EXPECT_EQ(ran, "bdf");
}

class RandomChoicesTest : public Testing::AppTest {
protected:
    static constexpr int Draws = 4000;
    // For 4000 draws at a probability of a half the standard deviation is about 32, so 150 leaves
    // more than four deviations of room.
    static constexpr int Tolerance = 150;

    void OnStarted() override { Random::Seed(1); }

    template <class Draw>
    static auto Tally(Draw draw, int draws = Draws) {
        // Counts start at 0 on first use, so the keys are exactly the values that were drawn.
        std::map<decltype(draw()), int> counts;
        for (int round = 0; round < draws; ++round) {
            ++counts[draw()];
        }
        return counts;
    }
};

TEST_F(RandomChoicesTest, WeightsAreShares) {
    using QuorlActionExtension::GetRandomWithPower;
    // The weights add up to 2.8 billion, more than an int holds, although each one fits. Index 1
    // has a quarter of the sum, about 1000 of 4000 draws, and the zero weights are not drawn.
    constexpr int Huge = 700'000'000;
    auto counts = Tally([] { return GetRandomWithPower({0, Huge, 0, 3 * Huge}); });
    EXPECT_EQ(counts.size(), 2U);
    EXPECT_NEAR(counts[1], Draws * 0.25, Tolerance);
    EXPECT_NEAR(Tally([] { return GetRandomWithPower({1, 1}); })[0], Draws * 0.5, Tolerance);
    EXPECT_EQ(GetRandomWithPower(std::map<std::string, int>{{"never", 0}, {"sure", 5}}), "sure");

    // With no weight to share, the list form logs an error and returns -1, while the dictionary
    // form throws.
    EXPECT_EQ(GetRandomWithPower({0, 0}), -1);
    EXPECT_TRUE(Logged("权值范围计算错误！", LogType::Error));
    EXPECT_THROW(GetRandomWithPower(std::map<int, int>{{1, 0}}), std::out_of_range);
}

TEST_F(RandomChoicesTest, APercentageIsTheProbability) {
    const auto hits = [](double percent) {
        return Tally([percent] { return ProbilityHelper::PercentProbability(percent); })[true];
    };
    EXPECT_EQ(hits(0), 0);
    // Half a percent means about 20 hits in 4000 draws; cutting the percentage to a whole number
    // would give none.
    EXPECT_GT(hits(0.5), 0);
    EXPECT_NEAR(hits(20), Draws * 0.2, Tolerance);
    EXPECT_EQ(hits(100), Draws);
}

TEST_F(RandomChoicesTest, DrawsReachEveryElementAndNoOther) {
    const Ints list{1, 2, 3};
    const auto everyElement = testing::ElementsAre(testing::Key(1), testing::Key(2), testing::Key(3));
    EXPECT_THAT(Tally([&] { return QuorlActionExtension::GetRandomItem(list); }), everyElement);
    EXPECT_THAT(Tally([] { return ProbilityHelper::RandomValueFrom(1, 2, 3); }), everyElement);
    EXPECT_THAT(Tally([&] { return ListUtil::RandomOne(list); }, 200), everyElement);
    // A fixed seed as second argument picks the same element each time, so 50 draws leave one key.
    EXPECT_EQ(Tally([&] { return ListUtil::RandomOne(list, 42); }, 50).size(), 1U);
    EXPECT_FALSE(Tally([&] { return ListUtil::RandomOneAvoid(list, 3, 0); }, 200).contains(3));
    // When every element is the avoided one it is returned after all; the third argument only
    // serves an empty list.
    EXPECT_EQ(ListUtil::RandomOneAvoid(Ints{3, 3}, 3, 0), 3);
}

TEST_F(RandomChoicesTest, AnEmptyListHasNothingToDraw) {
    EXPECT_EQ(ListUtil::RandomOne(Texts{}), "");
    EXPECT_THAT(Lines(LogType::Error), testing::ElementsAre("list is null or empty"));
    EXPECT_EQ(ListUtil::RandomOneAvoid(Texts{}, "avoid", "fallback"), "fallback");
    EXPECT_THROW(ListUtil::Random(Texts{}), std::out_of_range);
}

} // namespace
} // namespace Kivo
