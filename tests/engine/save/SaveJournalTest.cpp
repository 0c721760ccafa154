// The save journal: each commit of the store is witnessed by a line of its changes before it is
// made and a line of its outcome after, and only commits are witnessed.
#include "engine/save/SaveJournal.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "tests/engine/save/SaveTestFolder.h"
#include "tests/engine/save/SaveTestLock.h"

namespace engine {
namespace {

using nlohmann::json;
using test::SaveTestFolder;

// Each test drives the store and then compares the whole journal file, line by line, with the JSON
// it expects. A missing, extra or reordered line therefore fails a test as surely as a wrong one.
class SaveJournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = SaveStore::Open(folder.Path()).store;
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a store
        // without its journal.
        ASSERT_TRUE(store->OpenJournal(journalFile(), error)) << error;
    }
    std::filesystem::path journalFile() const { return folder.File("journal.jsonl"); }
    // Reads the file while the store is still open, so a line has to have reached the file by the
    // time the write that caused it returns.
    std::vector<json> Lines() const {
        std::vector<json> lines;
        std::istringstream in(SaveTestFolder::ReadBytes(journalFile()));
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }

    // Declared before the store because members are destroyed in reverse order: the store is gone
    // before its folder is.
    SaveTestFolder folder;
    std::unique_ptr<SaveStore> store;
};

TEST_F(SaveJournalTest, EachCommitIsOneLineOfItsChangesThenOneOfItsOutcome) {
    store->Save("Gem", 3);
    {
        SaveStore::Batch batch(*store);
        store->Save("Name", std::string("a \"b\""));
        store->DeleteKey("Gem");
    }
    { SaveStore::Batch nothingWritten(*store); }
    // The empty batch above takes no sequence number, which is why this commit is 3 and not 4.
    store->DeleteAll();

    // A value is journalled as its encoded text inside a JSON string, so 3 appears as "3" and the
    // quotes in the name are escaped twice.
    const std::vector<json> expected = {
        {{"seq", 1}, {"writes", {{{"key", "Gem"}, {"type", "i32"}, {"value", "3"}}}}},
        {{"seq", 1}, {"committed", true}},
        {{"seq", 2},
         {"writes",
          {{{"key", "Name"}, {"type", "str"}, {"value", "\"a \\\"b\\\"\""}}, {{"delete", "Gem"}}}}},
        {{"seq", 2}, {"committed", true}},
        {{"seq", 3}, {"writes", {{{"clear", true}}}}},
        {{"seq", 3}, {"committed", true}},
    };
    EXPECT_EQ(Lines(), expected);
}

TEST_F(SaveJournalTest, AWriteThatIsRefusedIsWitnessedAsNotCommitted) {
    {
        test::SaveTestLock other(folder.File(SaveStore::FileName));
        ASSERT_TRUE(other.Held());
        LogCapture log;
        store->Save("Gem", 3);
        // Declared after the lock, so it ends while the lock is still held.
        SaveStore::Batch batch(*store);
        store->Save("Exp", 4);  // refused too: the batch has nothing to commit
    }

    // The refused save inside the batch leaves no line at all: without a write that took effect,
    // the end of the batch is not a commit attempt.
    const std::vector<json> expected = {
        {{"seq", 1}, {"writes", {{{"key", "Gem"}, {"type", "i32"}, {"value", "3"}}}}},
        {{"seq", 1}, {"committed", false}},
    };
    EXPECT_EQ(Lines(), expected);
}

TEST(SaveJournal, AFileThatCannotBeOpenedIsRefusedWithTheReason) {
    SaveTestFolder folder;
    std::string error;
    // The folder "missing" is not there and opening does not create it, so the system's own error
    // text comes back.
    EXPECT_EQ(SaveJournal::Open(folder.File("missing") / "journal.jsonl", error), nullptr);
    EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
}  // namespace engine
