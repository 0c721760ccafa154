// Loading and saving typed values: round trips through the file, defaults, wrong types, errors.
#include "engine/save/SaveStore.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/save/SaveTestFolder.h"
#include "tests/engine/save/SaveTestLock.h"
#include "tests/engine/save/SaveTestRecords.h"

namespace engine {
namespace {

using test::MoneyRecord;
using test::SaveTestFolder;
using test::SaveTestLock;
using test::TaskRecord;
using test::TestTaskType;

// Gives each test a store on its own folder and three ways to look behind it: Reopen swaps in a
// new store on the same file, WriteRaw plants a row without going through the codecs, and
// ReadCommitted sees the file as an outside reader does. Tests that only use the store's own Load
// cannot tell a committed value from one still pending in a batch, which is why the batch tests
// need ReadCommitted.
class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override { store = SaveStore::Open(folder.Path()).store; }

    // Drops the connection and opens the file again, so values come from the disk.
    SaveStore& Reopen() {
        // The old store has to go first, so that the new one opens a file nobody else in the test
        // holds and cannot lean on anything kept in memory.
        store.reset();
        SaveOpenResult result = SaveStore::Open(folder.Path());
        // Any other status would mean the file was not recognised as an existing save, and the
        // loads that follow would then be testing defaults.
        EXPECT_EQ(result.status, SaveOpenStatus::OpenedExisting);
        store = std::move(result.store);
        // The reference is good until the next Reopen, which destroys this store. The fixture's
        // own pointer now names the same object, so tests may use either.
        return *store;
    }

    // Writes a row as another program (or an older build) might have left it.
    void WriteRaw(const std::string& key, const std::string& type, const std::string& value) {
        sqlite3* db = nullptr;
        // A failed ASSERT leaves only this helper, not the test that called it; the caller carries
        // on with the row unwritten.
        ASSERT_EQ(sqlite3_open(folder.File(SaveStore::FileName).c_str(), &db), SQLITE_OK);
        // The values are matched to columns by position: key, type tag, encoded text. A row
        // already stored under the key is replaced, so one key can serve a whole table of cases.
        std::string sql = "INSERT OR REPLACE INTO save_values VALUES (?1, ?2, ?3)";
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK);
        // A length of -1 makes SQLite read up to the first NUL, so this helper cannot plant text
        // that contains one. SQLITE_TRANSIENT makes SQLite take its own copy of the string.
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, type.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, value.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }

    // The value committed to the file, as another connection reads it; empty when none is.
    std::string ReadCommitted(const std::string& key) {
        // A separate connection does not see another connection's open transaction, and that is
        // what tells a committed value from a pending one. The result is the encoded text, so the
        // integer 2 reads as "2". A stored empty string would read as two quote characters, which
        // keeps it distinct from the empty result for a missing row.
        sqlite3* db = nullptr;
        std::string value;
        if (sqlite3_open(folder.File(SaveStore::FileName).c_str(), &db) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM save_values WHERE key = ?1", -1, &st,
                               nullptr);
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
        // Outside the condition because sqlite3_open usually hands back a handle even when it
        // fails, and that handle must be closed too.
        sqlite3_close(db);
        return value;
    }

    SaveTestFolder folder;
    std::unique_ptr<SaveStore> store;
};

TEST_F(SaveStoreTest, EveryValueKindRoundTripsThroughTheFile) {
    const std::vector<int> ints = {0, -1, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()};
    // The keys include a negative one and zero, and in the next map an empty string, a quote and
    // non-ASCII text, since keys have to survive the encoding as well as values.
    const std::map<int, int> levels = {{-3, 1}, {0, 0}, {1, 7}, {12, 2147483647}};
    const std::map<std::string, float> named = {{"", 1.5f}, {"b\"q", -2.0f}, {"总统", 0.1f}};
    const std::map<int, std::vector<int>> nested = {{1, {}}, {2, {4, 5}}};
    const MoneyRecord money{123.456f, 7};
    const std::vector<TaskRecord> tasks = {
        {0, TestTaskType::LevelUp, 1, 0, 6, 0},
        {0, TestTaskType::Arrest, 1, 0, 5, 0},
        {0, TestTaskType::Skill, 2, 3, 2, 9},
    };
    const std::string text = "line\nbreak \"quoted\" \\ tab\t 办公室";
    // The explicit length keeps all three characters; built from the literal alone, the string
    // would end at the NUL and hold just "a".
    const std::string withNul("a\0b", 3);

    for (std::size_t i = 0; i < ints.size(); ++i) store->Save("int" + std::to_string(i), ints[i]);
    // This is -(2^53 + 1), which no double can hold. A trip through floating point would bring
    // back -9007199254740992.
    store->Save("int64", std::int64_t{-9007199254740993});
    store->Save("true", true);
    store->Save("false", false);
    store->Save("text", text);
    store->Save("empty", std::string());
    store->Save("nul", withNul);
    store->Save("skills", std::vector<int>{5, 5, 1});
    store->Save("noSkills", std::vector<int>{});
    store->Save("levels", levels);
    store->Save("named", named);
    store->Save("nested", nested);
    store->Save("money", money);
    store->Save("tasks", tasks);
    store->Save("type", TestTaskType::Skill);

    SaveStore& s = Reopen();
    // The default 42 is not among the saved numbers, so a load that fell back to it would be
    // noticed. The other defaults below differ from the saved values for the same reason.
    for (std::size_t i = 0; i < ints.size(); ++i) {
        EXPECT_EQ(s.Load("int" + std::to_string(i), 42), ints[i]);
    }
    EXPECT_EQ(s.Load("int64", std::int64_t{0}), -9007199254740993);
    EXPECT_TRUE(s.Load("true", false));
    EXPECT_FALSE(s.Load("false", true));
    EXPECT_EQ(s.Load("text", std::string("x")), text);
    EXPECT_EQ(s.Load("empty", std::string("x")), "");
    EXPECT_EQ(s.Load("nul", std::string("x")), withNul);
    EXPECT_EQ(s.Load("skills", std::vector<int>{}), (std::vector<int>{5, 5, 1}));
    // An empty list is a stored value, not a missing one: the default {9} would come back if the
    // two were confused.
    EXPECT_EQ(s.Load("noSkills", std::vector<int>{9}), std::vector<int>{});
    EXPECT_EQ(s.Load("levels", std::map<int, int>{}), levels);
    EXPECT_EQ(s.Load("named", std::map<std::string, float>{}), named);
    EXPECT_EQ(s.Load("nested", std::map<int, std::vector<int>>{}), nested);
    EXPECT_EQ(s.Load("money", MoneyRecord{}), money);
    EXPECT_EQ(s.Load("tasks", std::vector<TaskRecord>{}), tasks);
    EXPECT_EQ(s.Load("type", TestTaskType::None), TestTaskType::Skill);
}

// Integers, lists and maps are written without the JSON tree; the text is the tree's own, byte
// for byte, wherever in a value they stand.
TEST(SaveCodecText, TheTextWrittenDirectlyIsTheTreesText) {
    // Encodes the same value both ways and compares the strings. The parameter is a const
    // reference, so remove_cvref_t is needed to get the plain type that SaveCodec is specialised
    // for.
    auto check = [](const auto& value) {
        using T = std::remove_cvref_t<decltype(value)>;
        std::string text;
        saveDetail::AppendText(text, value);
        EXPECT_EQ(text, SaveCodec<T>::Encode(value).dump());
    };
    // From here on come the extremes of the integer types. The most negative value matters most,
    // because its magnitude does not fit the same signed type and a writer that simply negates it
    // would overflow.
    check(0);
    check(std::numeric_limits<int>::min());
    check(std::numeric_limits<std::int64_t>::min());
    check(std::numeric_limits<std::uint64_t>::max());
    check(std::int8_t{-128});
    check(std::uint8_t{255});
    check(true);
    check(false);
    check(TestTaskType::Skill);
    check(std::vector<int>{});
    check(std::vector<bool>{true, false});
    check(std::map<int, int>{});
    check(std::map<int, int>{{-3, 1}, {0, 0}, {12, 2147483647}});
    check(std::map<std::int64_t, std::uint64_t>{{std::numeric_limits<std::int64_t>::min(),
                                                 std::numeric_limits<std::uint64_t>::max()}});
    // Around every length of number the digits are written for, and the smallest of each type.
    std::vector<std::int64_t> edges;
    // For power 10 this gives 9, 10, 11 and their negatives, so each change in the number of
    // digits up to 100000 is crossed from both sides. Power 1 gives 0 twice, which does no harm.
    for (std::int64_t power = 1; power <= 100000; power *= 10) {
        for (std::int64_t n : {power - 1, power, power + 1}) {
            edges.push_back(n);
            edges.push_back(-n);
        }
    }
    for (std::int64_t n : edges) {
        check(n);
        // Repeats the number as a map key and as its value, because digits inside a pair stand
        // next to brackets and commas. The cast loses nothing, as the largest edge is 100001.
        check(std::map<std::int64_t, int>{{n, static_cast<int>(n)}});
    }
    check(std::map<std::int8_t, std::uint8_t>{{-128, 0}, {-1, 255}, {127, 100}});
    check(std::map<std::int16_t, unsigned>{{-32768, 4294967295u}, {32767, 10000}});
    check(std::map<long long, std::uint16_t>{{std::numeric_limits<long long>::min(), 65535}});
    // Many times the pairs that are written in one piece, so they are handed over in parts.
    std::map<int, int> stations;
    // Makes 12500 pairs with keys from -3500 to 83993. The remainder keeps the sign of its left
    // side, so id -500 gives -18500, while id 2703 gives 100011 % 100000 = 11. Text lengths
    // therefore vary all along the map, and the places where the output is split do not fall at a
    // regular spot in a pair.
    for (int id = -500; id < 12000; ++id) stations[id * 7] = (id * 37) % 100000;
    check(stations);
    check(std::map<int, std::vector<int>>{{1, {}}, {2, {4, -5}}});
    check(std::map<int, std::map<int, int>>{{1, {{2, 3}}}, {4, {}}});
    // Values the tree still writes, inside the ones written directly.
    check(std::map<std::string, float>{{"", 1.5f}, {"b\"q", -2.0f}, {"总统", 0.1f}});
    // JSON has no number for infinity, and negative zero must keep its sign, so both need the same
    // special treatment whether the list or the tree writes them.
    check(std::vector<float>{0.1f, std::numeric_limits<float>::infinity(), -0.0f});
    check(std::vector<TaskRecord>{{0, TestTaskType::LevelUp, 1, 0, 6, 0}});
}

TEST_F(SaveStoreTest, FloatsAndDoublesComeBackBitForBit) {
    using FL = std::numeric_limits<float>;
    using DL = std::numeric_limits<double>;
    // Picks values that are easily lost in decimal text: signed zeros, the smallest denormals, the
    // largest finite values, infinities, and NaNs with different signs and payloads. 16777216 is
    // 2^24, above which a float no longer holds every integer.
    const std::vector<float> floats = {
        0.0f, -0.0f, 0.1f, 1.0f / 3.0f, -2.5e-7f, 16777216.0f, 16777215.0f, 3.4028235e38f,
        FL::min(), FL::denorm_min(), -FL::denorm_min(), FL::max(), FL::lowest(), FL::epsilon(),
        FL::infinity(), -FL::infinity(), FL::quiet_NaN(), -FL::quiet_NaN(),
        std::bit_cast<float>(std::uint32_t{0x7fa00001}),  // signalling NaN with a payload
        std::bit_cast<float>(std::uint32_t{0xffc12345}),
    };
    // The double counterparts, with 2^53 and the integer just below it. The last pattern has all
    // exponent bits set, the quiet bit clear and a non-zero payload, which makes it a signalling
    // NaN.
    const std::vector<double> doubles = {
        0.0, -0.0, 0.1, 1.0 / 3.0, 1e21, 1e300, -1.7976931348623157e308, DL::max(), DL::min(),
        DL::denorm_min(), 9007199254740992.0, 9007199254740991.0, 1712345678.123456,
        DL::infinity(), -DL::infinity(), DL::quiet_NaN(),
        std::bit_cast<double>(std::uint64_t{0x7ff0000000000abc}),
    };
    for (std::size_t i = 0; i < floats.size(); ++i) store->Save("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < doubles.size(); ++i) {
        store->Save("d" + std::to_string(i), doubles[i]);
    }
    // The same floats inside a list and a record, because there they are encoded as part of a
    // larger value and not as the whole text of a row.
    store->Save("floatList", floats);
    store->Save("money", MoneyRecord{-0.0f, 3});

    SaveStore& s = Reopen();
    for (std::size_t i = 0; i < floats.size(); ++i) {
        float loaded = s.Load("f" + std::to_string(i), 99.0f);
        // Bit patterns are compared because == cannot do this job: a NaN is unequal to itself, and
        // -0.0f equals 0.0f even when the sign was lost.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded), std::bit_cast<std::uint32_t>(floats[i]))
            << "float #" << i << " " << floats[i];
    }
    for (std::size_t i = 0; i < doubles.size(); ++i) {
        double loaded = s.Load("d" + std::to_string(i), 99.0);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(loaded), std::bit_cast<std::uint64_t>(doubles[i]))
            << "double #" << i << " " << doubles[i];
    }
    std::vector<float> list = s.Load("floatList", std::vector<float>{});
    ASSERT_EQ(list.size(), floats.size());
    for (std::size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(list[i]), std::bit_cast<std::uint32_t>(floats[i]));
    }
    // An equality test would accept 0.0f here. The default mantissa is positive, so falling back
    // to it fails as well.
    EXPECT_TRUE(std::signbit(s.Load("money", MoneyRecord{1.0f, 0}).Mantissa));
}

TEST_F(SaveStoreTest, MissingKeysGiveTheirDefaultsWithoutWarnings) {
    LogCapture log;
    EXPECT_FALSE(store->HasKey("Money"));
    EXPECT_EQ(store->Load("MaxSignFiles", 2), 2);
    EXPECT_EQ(store->Load("Approval", 3.0f), 3.0f);
    EXPECT_EQ(store->Load("OfflineTimestamp", 0.0), 0.0);
    EXPECT_TRUE(store->Load("IsMusicOn", true));
    EXPECT_EQ(store->Load("UnlockAreas", std::vector<int>{0}), std::vector<int>{0});
    EXPECT_EQ(store->Load("Money", MoneyRecord{100, 0}), (MoneyRecord{100, 0}));
    EXPECT_EQ(store->Load("TaskData", std::vector<TaskRecord>(3)), std::vector<TaskRecord>(3));
    // A missing key is the normal state of a new game, so nothing may be logged at any level. The
    // wrong-type tests below expect a warning instead, which makes the log the way to tell the two
    // apart.
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(SaveStoreTest, SavingReplacesAndDeletingRemoves) {
    store->Save("Gem", 3);
    store->Save("Gem", 5);
    store->Save("Exp", 10);
    store->Save("Name", std::string("a"));
    EXPECT_TRUE(store->HasKey("Gem"));
    EXPECT_EQ(store->Load("Gem", 0), 5);

    store->DeleteKey("Gem");
    EXPECT_FALSE(store->HasKey("Gem"));
    EXPECT_EQ(store->Load("Gem", -1), -1);
    // Reopening shows that the deletion left the neighbouring key alone on disk. It also replaces
    // the fixture's store, so the calls below run on the new connection.
    EXPECT_EQ(Reopen().Load("Exp", 0), 10);

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("Exp"));
    EXPECT_FALSE(Reopen().HasKey("Name"));
}

TEST_F(SaveStoreTest, KeysMayBeAnyText) {
    // The quote in the third key would end a string literal if keys were pasted into the SQL text.
    // It comes back as an ordinary key only when keys are passed as bound values.
    const std::vector<std::string> keys = {"", "a b", "'; DROP TABLE save_values; --", "键"};
    // Values start at 1 so that none of them equals the default 0 used when loading.
    for (std::size_t i = 0; i < keys.size(); ++i) store->Save(keys[i], static_cast<int>(i) + 1);
    SaveStore& s = Reopen();
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(s.Load(keys[i], 0), int(i) + 1);
}

// Each case saves under "Key" as one type and reads it as another: the default comes back.
struct WrongTypeCase {
    const char* name;
    // The saved and the loaded type differ from case to case, so each case hides its types in
    // lambdas; that lets them all share one table and one loop.
    std::function<void(SaveStore&)> save;
    std::function<bool(SaveStore&)> loadGivesDefault;
};

TEST_F(SaveStoreTest, AValueOfAnotherTypeReadsAsTheDefaultWithAWarningNamingTheKey) {
    // The defaults are chosen so that a silent conversion would show: an int 5 read as a float
    // must give 3.0, not 5.0. Even a lossless step such as int to int64 counts as another type, so
    // changing the declared type of a saved field loses its old value.
    const std::vector<WrongTypeCase> cases = {
        {"int as float", [](SaveStore& s) { s.Save("Key", 5); },
         [](SaveStore& s) { return s.Load("Key", 3.0f) == 3.0f; }},
        {"float as int", [](SaveStore& s) { s.Save("Key", 5.0f); },
         [](SaveStore& s) { return s.Load("Key", 2) == 2; }},
        {"float as double", [](SaveStore& s) { s.Save("Key", 0.5f); },
         [](SaveStore& s) { return s.Load("Key", 9.0) == 9.0; }},
        {"double as float", [](SaveStore& s) { s.Save("Key", 0.5); },
         [](SaveStore& s) { return s.Load("Key", 9.0f) == 9.0f; }},
        {"bool as int", [](SaveStore& s) { s.Save("Key", true); },
         [](SaveStore& s) { return s.Load("Key", 7) == 7; }},
        {"int as int64", [](SaveStore& s) { s.Save("Key", 1); },
         [](SaveStore& s) { return s.Load("Key", std::int64_t{7}) == 7; }},
        {"string as record", [](SaveStore& s) { s.Save("Key", std::string("x")); },
         [](SaveStore& s) { return s.Load("Key", MoneyRecord{1, 2}) == MoneyRecord{1, 2}; }},
        {"record as list of records", [](SaveStore& s) { s.Save("Key", MoneyRecord{}); },
         [](SaveStore& s) {
             return s.Load("Key", std::vector<MoneyRecord>(2)) == std::vector<MoneyRecord>(2);
         }},
        {"list as map", [](SaveStore& s) { s.Save("Key", std::vector<int>{1, 2}); },
         [](SaveStore& s) {
             return s.Load("Key", std::map<int, int>{{0, 1}}) == std::map<int, int>{{0, 1}};
         }},
        {"int-keyed map as string-keyed map",
         [](SaveStore& s) { s.Save("Key", std::map<int, int>{{1, 2}}); },
         [](SaveStore& s) { return s.Load("Key", std::map<std::string, int>{}).empty(); }},
        {"list of ints as list of floats", [](SaveStore& s) { s.Save("Key", std::vector<int>{1}); },
         [](SaveStore& s) { return s.Load("Key", std::vector<float>{}).empty(); }},
    };
    for (const WrongTypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.save(*store);
        // Capturing starts after the save, so the single warning expected below can only come from
        // the load.
        LogCapture log;
        EXPECT_TRUE(c.loadGivesDefault(*store));
        EXPECT_EQ(log.Count(LogLevel::Warning, "\"Key\""), 1);
        EXPECT_TRUE(store->HasKey("Key")) << "a wrong read must not drop the value";
    }
}

// Rows with the right type tag whose text is not a value of that type.
TEST_F(SaveStoreTest, AValueThatDoesNotDecodeReadsAsTheDefaultWithAWarningNamingTheKey) {
    struct Case {
        const char* type;
        std::string value;
        std::function<bool(SaveStore&)> loadGivesDefault;
    };
    // Well-formed JSON nested 100000 levels deep. A decoder that recursed once per level could
    // exhaust the stack, so this has to end in the default like any other bad value.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Each text breaks one rule: 3000000000 exceeds the int maximum of 2147483647, 256 is one past
    // a u8, and 1e300 is a valid double but beyond any float. Near misses are not converted
    // either, so 1 is no bool and "7" in quotes is no integer. In the last case only the second
    // record is bad, yet the whole list falls back: the size must be 3 from the default, not 2.
    const std::vector<Case> cases = {
        {"i32", "not json", [](SaveStore& s) { return s.Load("Bad", 4) == 4; }},
        {"f64", "1e400", [](SaveStore& s) { return s.Load("Bad", 4.0) == 4.0; }},
        {"list<i32>", deep,
         [](SaveStore& s) { return s.Load("Bad", std::vector<int>{8}) == std::vector<int>{8}; }},
        {"i32", "", [](SaveStore& s) { return s.Load("Bad", 4) == 4; }},
        {"i32", "\"7\"", [](SaveStore& s) { return s.Load("Bad", 4) == 4; }},
        {"i32", "3000000000", [](SaveStore& s) { return s.Load("Bad", 4) == 4; }},
        {"i32", "-3000000000", [](SaveStore& s) { return s.Load("Bad", 4) == 4; }},
        {"i32", "1.5", [](SaveStore& s) { return s.Load("Bad", 4) == 4; }},
        {"u8", "256", [](SaveStore& s) { return s.Load("Bad", std::uint8_t{4}) == 4; }},
        {"u32", "-1", [](SaveStore& s) { return s.Load("Bad", std::uint32_t{4}) == 4; }},
        {"f32", "1e300", [](SaveStore& s) { return s.Load("Bad", 4.0f) == 4.0f; }},
        {"f32", "\"0x7fc0\"", [](SaveStore& s) { return s.Load("Bad", 4.0f) == 4.0f; }},
        {"f64", "null", [](SaveStore& s) { return s.Load("Bad", 4.0) == 4.0; }},
        {"bool", "1", [](SaveStore& s) { return !s.Load("Bad", false); }},
        {"str", "12", [](SaveStore& s) { return s.Load("Bad", std::string("d")) == "d"; }},
        {"list<i32>", "[1, 2.5]",
         [](SaveStore& s) { return s.Load("Bad", std::vector<int>{8}) == std::vector<int>{8}; }},
        {"map<i32,i32>", "[[1, 2, 3]]",
         [](SaveStore& s) { return s.Load("Bad", std::map<int, int>{}).empty(); }},
        {"map<i32,i32>", "{\"1\": 2}",
         [](SaveStore& s) { return s.Load("Bad", std::map<int, int>{}).empty(); }},
        {"rec", "[1, 2]",
         [](SaveStore& s) {
             return s.Load("Bad", MoneyRecord{1, 2}) == MoneyRecord{1, 2};
         }},
        {"rec", "{\"Mantissa\": \"much\", \"Exponent\": 1}",
         [](SaveStore& s) {
             return s.Load("Bad", MoneyRecord{1, 2}) == MoneyRecord{1, 2};
         }},
        {"list<rec>", "[{\"taskType\": 1}, {\"taskTarget\": true}]",
         [](SaveStore& s) { return s.Load("Bad", std::vector<TaskRecord>(3)).size() == 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value.substr(0, 40));
        // Written through a second connection while the store stays open, so the load has to pick
        // up the row as it is in the file now.
        WriteRaw("Bad", c.type, c.value);
        LogCapture log;
        EXPECT_TRUE(c.loadGivesDefault(*store));
        // Exactly one warning per load, even when the fault lies deep inside a list or record.
        EXPECT_EQ(log.Count(LogLevel::Warning, "\"Bad\""), 1);
    }
}

// The same record before and after a release that added one field and dropped another.
struct OldTask {
    int taskTarget = 0;
    int retired = 0;
    template <class F>
    static void SaveFields(F& f) {
        // The string is the name stored in the file and the pointer says which member it fills.
        // Renaming the member is harmless, but changing the string cuts the link to values already
        // saved.
        f("taskTarget", &OldTask::taskTarget);
        f("retired", &OldTask::retired);
    }
};
struct NewTask {
    // 11 appears nowhere in the saved data, so finding it after the load proves that the field was
    // left untouched.
    int taskProgress = 11;
    int taskTarget = 0;
    template <class F>
    static void SaveFields(F& f) {
        f("taskProgress", &NewTask::taskProgress);
        f("taskTarget", &NewTask::taskTarget);
    }
};

TEST_F(SaveStoreTest, RecordsReadByFieldNameSoAddedFieldsKeepTheirDefaults) {
    // The first record stores taskTarget 6 and retired 1. Matching by position would load it as
    // taskProgress 6 and taskTarget 1; matching by name gives 11 and 6.
    store->Save("TaskData", std::vector<OldTask>{{6, 1}, {5, 1}});
    LogCapture log;
    std::vector<NewTask> loaded = Reopen().Load("TaskData", std::vector<NewTask>{});
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].taskTarget, 6);
    EXPECT_EQ(loaded[1].taskTarget, 5);
    EXPECT_EQ(loaded[0].taskProgress, 11);
    // Neither the absent taskProgress nor the unknown "retired" counts as damage, so old saves
    // load without a warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SaveStoreTest, ASaveThatSQLiteRefusesIsLoggedWithTheKeyAndTheRunGoesOn) {
    store->Save("Gem", 1);
    {
        // Holds the database from outside the store, so the store's next write is refused by
        // SQLite itself.
        SaveTestLock other(folder.File(SaveStore::FileName));
        ASSERT_TRUE(other.Held());
        LogCapture log;
        store->Save("Gem", 2);
        EXPECT_EQ(log.Count(LogLevel::Error, "\"Gem\""), 1);
        // Reading still works under the lock and gives the last committed value, so the failed
        // save did not leave 2 behind in memory.
        EXPECT_EQ(store->Load("Gem", 0), 1);
    }

    // The lock ended with the block above. The same store must be able to write again without
    // being reopened.
    LogCapture log;
    store->Save("Gem", 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Reopen().Load("Gem", 0), 3);
}

TEST_F(SaveStoreTest, TextThatIsNotUtf8IsRefusedWithTheKeyAndKeepsTheOldValue) {
    store->Save("Name", std::string("kept"));
    LogCapture log;
    // The bytes ff and fe never occur in UTF-8, so this string has no valid JSON text. The refusal
    // has to come before the stored row is touched, or "kept" would be lost.
    store->Save("Name", std::string("bad \xff\xfe"));
    EXPECT_EQ(log.Count(LogLevel::Error, "\"Name\""), 1);
    EXPECT_EQ(store->Load("Name", std::string()), "kept");
}

// --- Batches ------------------------------------------------------------------------------

TEST_F(SaveStoreTest, ABatchCommitsItsWritesTogetherWhenTheOutermostBatchEnds) {
    store->Save("Gem", 1);
    store->Save("Old", 1);
    store->BeginBatch();
    store->Save("Gem", 2);
    store->DeleteKey("Old");
    {
        // Ending this inner batch only closes its own level. If it committed, the outer batch's
        // writes to "Gem" and "Old" would reach the file too early.
        SaveStore::Batch inner(*store);
        store->Save("Exp", 5);
    }
    // The store reads through the connection that holds the open transaction, whereas
    // ReadCommitted below uses another one and still sees the state from before the batch.
    EXPECT_EQ(store->Load("Gem", 0), 2) << "loads see the batch's writes at once";
    EXPECT_FALSE(store->HasKey("Old"));
    EXPECT_EQ(ReadCommitted("Gem"), "1") << "nothing is committed before the outer batch ends";
    EXPECT_EQ(ReadCommitted("Exp"), "");
    EXPECT_EQ(ReadCommitted("Old"), "1");
    // All three changes become visible together: the new value, the added key and the deletion.
    store->EndBatch();
    EXPECT_EQ(ReadCommitted("Gem"), "2");
    EXPECT_EQ(ReadCommitted("Exp"), "5");
    EXPECT_EQ(ReadCommitted("Old"), "");
    EXPECT_EQ(Reopen().Load("Exp", 0), 5);
}

TEST_F(SaveStoreTest, AWriteRefusedInsideABatchIsLoggedAndTheOtherWritesAreStillCommitted) {
    store->Save("Gem", 1);
    // Taken before the batch begins, so the first write inside it is the one that meets the lock.
    SaveTestLock other(folder.File(SaveStore::FileName));
    ASSERT_TRUE(other.Held());
    LogCapture log;
    {
        SaveStore::Batch batch(*store);
        store->Save("Gem", 2);
        EXPECT_EQ(log.Count(LogLevel::Error, "\"Gem\""), 1);
        // With the lock gone, a later write in the same batch must go through, so one refusal must
        // not spoil the rest of the batch.
        other.Release();
        store->Save("Exp", 3);
    }
    // Still just the one error from the refused save: committing what remains of the batch adds
    // none.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(Reopen().Load("Exp", 0), 3);
    // The refused write is dropped, not retried when the batch ends, so the value from before the
    // batch stands.
    EXPECT_EQ(store->Load("Gem", 0), 1);
}

TEST_F(SaveStoreTest, EndingABatchThatWasNeverBegunIsLoggedAndChangesNothing) {
    store->Save("Gem", 1);
    LogCapture log;
    // No batch is open here, so there is nothing to commit and the call must not disturb how the
    // store tracks its batches.
    store->EndBatch();
    EXPECT_EQ(log.Count(LogLevel::Error, "never begun"), 1);
    store->Save("Gem", 2);
    // Read through another connection, since the store's own Load would also show 2 if the save
    // were left pending in a transaction.
    EXPECT_EQ(ReadCommitted("Gem"), "2") << "the next save is still committed at once";
}

}  // namespace
}  // namespace engine
