// Tests of the list helpers (lookups, sorting, snapshot iteration, list parsing) and the sorter.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/common/ListExtensions.h"
#include "framework/common/Sorter.h"

namespace {

using Kelvo::Common::ListExtensions;
using Kelvo::Common::CommonLibrary::Sorter;

struct Row {
    int id = 0;
    std::string name;
};
struct TextRow {
    std::string id;
    int value = 0;
};
struct KeyRow {
    std::string key;
    int value = 0;
};

// The checks sort the row types by their lookup field: an integer id counts for HasIntId, while a
// text id or no id at all does not. KeyRow names its field key, so it meets HasTextKey and is
// searched through GetDic instead of Get.
static_assert(Kelvo::Common::HasIntId<Row>);
static_assert(!Kelvo::Common::HasIntId<TextRow>);
static_assert(!Kelvo::Common::HasIntId<KeyRow>);
static_assert(Kelvo::Common::HasTextKey<KeyRow>);

// Gives exactly -1, 0 or 1, which is the range DimidiateSort needs. A plain difference has the
// right sign but not the right size, and the last Sorter test shows what that does to the order.
int Sign(int a, int b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

TEST(ListExtensionsGet, FirstMatchInListOrderOrNull) {
    // Id 3 appears twice, so a search from the back would return "c". The address check on rows[0]
    // also proves that the result points into the list and not at a copy, so it stays valid only
    // as long as the list's storage does.
    std::vector<Row> rows{{3, "a"}, {1, "b"}, {3, "c"}};
    const Row* found = ListExtensions::Get(rows, 3);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "a");
    EXPECT_EQ(found, &rows[0]);
    EXPECT_EQ(ListExtensions::Get(rows, 2), nullptr);
    // A default Row has id 0, so looking for 0 in an empty list shows that a miss gives null and
    // not a default row.
    EXPECT_EQ(ListExtensions::Get(std::vector<Row>{}, 0), nullptr);

    // The mutable form hands back the element itself.
    ListExtensions::Get(rows, 1)->name = "changed";
    EXPECT_EQ(rows[1].name, "changed");
}

TEST(ListExtensionsGet, TextIdAndKeyMatchExactly) {
    // The empty id is an ordinary value that matches only its own row. "a" and "A" differ by case,
    // and "a " with a trailing blank matches nothing, so the search neither trims nor folds case.
    std::vector<TextRow> rows{{"a", 1}, {"", 2}, {"A", 3}, {"a", 4}};
    ASSERT_NE(ListExtensions::Get(rows, "a"), nullptr);
    EXPECT_EQ(ListExtensions::Get(rows, "a")->value, 1);
    EXPECT_EQ(ListExtensions::Get(rows, "A")->value, 3);
    EXPECT_EQ(ListExtensions::Get(rows, "")->value, 2);
    EXPECT_EQ(ListExtensions::Get(rows, "a "), nullptr);

    std::vector<KeyRow> keyed{{"k1", 1}, {"k2", 2}};
    ASSERT_NE(ListExtensions::GetDic(keyed, "k2"), nullptr);
    EXPECT_EQ(ListExtensions::GetDic(keyed, "k2")->value, 2);
    EXPECT_EQ(ListExtensions::GetDic(keyed, "K2"), nullptr);
}

TEST(ListExtensionsSort, SortsACloneAndLeavesTheListAlone) {
    struct Descending {
        // A positive result puts b ahead of a, which turns the order round: for (3, 5) it gives 2,
        // so 5 comes first. Differences larger than one are fine for CustomSort and CustomSort2,
        // unlike for DimidiateSort.
        int Compare(int a, int b) const { return b - a; }
    };
    const std::vector<int> list{3, 1, 2, 5, 4};
    EXPECT_EQ(ListExtensions::CustomSort(list, Descending{}), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(ListExtensions::CustomSort2(list, [](int a, int b) { return a - b; }),
              (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(list, (std::vector<int>{3, 1, 2, 5, 4}));
}

TEST(ListExtensions, CloneSharesPointedObjects) {
    std::vector<std::shared_ptr<Row>> list{std::make_shared<Row>(Row{1, "x"})};
    // Only the pointers are copied. Adding to the copy leaves the list at length 1, but a change
    // made through copy[0] would show in list[0], because both point at the same Row.
    auto copy = ListExtensions::Clone(list);
    copy.push_back(std::make_shared<Row>());
    EXPECT_EQ(ListExtensions::Length(list), 1);
    EXPECT_EQ(ListExtensions::Length(copy), 2);
    EXPECT_EQ(copy[0].get(), list[0].get());
}

TEST(ListExtensions, ForEachVisitsTheSnapshotWhileTheListChanges) {
    std::vector<int> list{1, 2, 3};
    std::vector<int> seen;
    // Traced: visiting 1 appends 10 and erases the 2, leaving {1, 3, 10}; visiting 2 appends 20
    // and visiting 3 appends 30. The erased 2 is still visited and the added values are not,
    // because the walk runs over a copy taken at the start.
    ListExtensions::ForEach(list, [&](const int& v) {
        seen.push_back(v);
        list.push_back(v * 10);  // would invalidate a live walk
        if (v == 1) list.erase(list.begin() + 1);
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list, (std::vector<int>{1, 3, 10, 20, 30}));
}

TEST(ListExtensionsStringToArray, IntegersAllowBlanksAndSkipBadPiecesWithALog) {
    struct Case {
        const char* text;
        std::vector<int> expected;
        int errors;
    };
    // No case has more than one bad piece, so errors is 0 or 1. An empty piece is bad for
    // integers: "1," ends in one, and "" is itself a single empty piece. A number too large for
    // int is dropped, not clamped, and 2.5 is dropped, not cut to 2.
    const Case cases[] = {
        {"1,2,3", {1, 2, 3}, 0}, {"1, 2 ,3", {1, 2, 3}, 0}, {"3, 7", {3, 7}, 0},
        {"-4,+5", {-4, 5}, 0},   {"1,,3", {1, 3}, 1},       {"1,x,3", {1, 3}, 1},
        {"1,2.5,3", {1, 3}, 1},  {"99999999999,2", {2}, 1}, {"", {}, 1},
        {"1,", {1}, 1},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the errors of earlier texts out of the count.
        engine::LogCapture log;
        EXPECT_EQ(ListExtensions::StringToArray<int>(c.text), c.expected) << c.text;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors) << c.text;
        if (c.errors > 0) {
            EXPECT_EQ(log.Count(engine::LogLevel::Error, std::string("\"") + c.text + "\""), 1)
                << "the message names the whole text: " << c.text;
        }
    }
}

TEST(ListExtensionsStringToArray, TextsKeepEveryPieceAsIs) {
    // One capture spans the whole test. Empty and padded text pieces log nothing, so the single
    // error counted at the end belongs to "nan", which is refused even though it can be read as a
    // float.
    engine::LogCapture log;
    EXPECT_EQ(ListExtensions::StringToArray<std::string>("a,,b"),
              (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(ListExtensions::StringToArray<std::string>(" a , b"),
              (std::vector<std::string>{" a ", " b"}));
    EXPECT_EQ(ListExtensions::StringToArray<float>("1.5, 2"), (std::vector<float>{1.5f, 2.0f}));
    EXPECT_EQ(ListExtensions::StringToArray<float>("nan,1"), (std::vector<float>{1.0f}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(Sorter, SortsInPlaceWithMinusOneZeroOne) {
    std::vector<int> empty;
    Sorter::DimidiateSort(empty, Sign);
    EXPECT_TRUE(empty.empty());

    std::vector<int> one{7};
    Sorter::DimidiateSort(one, Sign);
    EXPECT_EQ(one, std::vector<int>{7});

    std::vector<int> list{3, 1, 2, 2};
    Sorter::DimidiateSort(list, Sign);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 2, 3}));

    // Only the given range moves.
    std::vector<int> ranged{9, 5, 4, 3, 0};
    // Both bounds are included: positions 1 to 3 hold 5, 4, 3 and become 3, 4, 5. The 9 in front
    // and the 0 behind are out of order on purpose, so they would move if the sort went past
    // either bound.
    Sorter::DimidiateSort(ranged, 1, 3, Sorter::Compare<int>(Sign));
    EXPECT_EQ(ranged, (std::vector<int>{9, 3, 4, 5, 0}));
}

TEST(Sorter, MatchesAFullSortOnRandomLists) {
    // The fixed seed gives the same lists on each run, so a failing round can be repeated. Lengths
    // run from 0 to 59 and values from 0 to 11, so longer lists must hold duplicates.
    std::mt19937 rng(12345);
    for (int round = 0; round < 200; ++round) {
        std::vector<int> list(rng() % 60);
        for (int& v : list) v = static_cast<int>(rng() % 12);      // many duplicates
        if (round % 10 == 0) std::sort(list.begin(), list.end());  // already ordered input
        std::vector<int> expected = list;
        std::sort(expected.begin(), expected.end());
        Sorter::DimidiateSort(list, Sign);
        ASSERT_EQ(list, expected) << "round " << round;
    }
}

TEST(Sorter, ComparisonOutsideMinusOneZeroOneDoesNotCount) {
    // A plain difference returns -2 for (1, 3): the scan treats it as "not before".
    std::vector<int> list{1, 3, 2};
    // The difference is -1 for (1, 2) and (2, 3), which counts as "before", but -2 for (1, 3),
    // which does not. The order is therefore inconsistent and the list ends up unsorted, without
    // an error.
    Sorter::DimidiateSort(list, [](int a, int b) { return a - b; });
    EXPECT_EQ(list, (std::vector<int>{2, 3, 1}));
}

}  // namespace
