// A game killed at any moment loses no committed save and leaves no half-written value.
#include "engine/save/SaveStore.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/save/SaveTestFolder.h"
#include "tests/engine/save/SaveTestRecords.h"

namespace engine {
namespace {

using test::MoneyRecord;
using test::SaveTestFolder;
using test::TaskRecord;
using test::TestTaskType;

// The value of every key at step i of the writer's loop; each can be traced back to its step.
float FloatAt(std::int64_t i) { return std::bit_cast<float>(std::uint32_t(0x3f800000u + i)); }
double DoubleAt(std::int64_t i) {
    return std::bit_cast<double>(std::uint64_t(0x41d0000000000000ull + i * 977));
}
std::string NameAt(std::int64_t i) {
    return "step " + std::to_string(i) + " " + std::string(std::size_t(i % 300), 'x');
}
std::map<int, int> LevelsAt(std::int64_t i) {
    std::map<int, int> levels;
    for (int id = 0; id < 12; ++id) levels[id] = int(i % 1000000) + id;
    levels[-1] = int(i / 1000000);
    return levels;
}
MoneyRecord MoneyAt(std::int64_t i) { return {FloatAt(i), int(i % 1000)}; }
std::vector<TaskRecord> TasksAt(std::int64_t i) {
    std::vector<TaskRecord> tasks(3);
    for (int s = 0; s < 3; ++s) {
        tasks[s] = {0, TestTaskType::Arrest, 1, s, int(i % 100000), int(i / 100000)};
    }
    return tasks;
}

// Keys in the order the writer saves them.
const char* const kKeys[] = {"Counter", "Approval", "Offline", "Name", "Levels", "Money",
                             "TaskData"};
constexpr int kKeyCount = 7;

void SaveStep(SaveStore& store, std::int64_t i) {
    store.Save("Counter", i);
    store.Save("Approval", FloatAt(i));
    store.Save("Offline", DoubleAt(i));
    store.Save("Name", NameAt(i));
    store.Save("Levels", LevelsAt(i));
    store.Save("Money", MoneyAt(i));
    store.Save("TaskData", TasksAt(i));
}

// The step each key's value belongs to, after checking it is exactly that step's value; -1 for
// a value the writer never wrote.
std::vector<std::int64_t> StepsOnDisk(SaveStore& store) {
    std::vector<std::int64_t> steps(kKeyCount, -1);
    std::int64_t counter = store.Load("Counter", std::int64_t{-1});
    if (counter >= 0) steps[0] = counter;
    std::int64_t f = std::int64_t(std::bit_cast<std::uint32_t>(store.Load("Approval", 0.0f))) -
                     0x3f800000;
    if (f >= 0) steps[1] = f;
    std::int64_t d =
        (std::int64_t(std::bit_cast<std::uint64_t>(store.Load("Offline", 0.0))) -
         std::int64_t(0x41d0000000000000ull));
    if (d >= 0 && d % 977 == 0) steps[2] = d / 977;
    std::string name = store.Load("Name", std::string());
    if (name.rfind("step ", 0) == 0) {
        std::int64_t i = std::stoll(name.substr(5));
        if (NameAt(i) == name) steps[3] = i;
    }
    std::map<int, int> levels = store.Load("Levels", std::map<int, int>{});
    if (levels.count(0) && levels.count(-1)) {
        std::int64_t i = std::int64_t(levels[-1]) * 1000000 + levels[0];
        if (LevelsAt(i) == levels) steps[4] = i;
    }
    // The money record alone does not name its step; it must match the float's step.
    if (steps[1] >= 0 && store.Load("Money", MoneyRecord{}) == MoneyAt(steps[1])) {
        steps[5] = steps[1];
    } else if (steps[1] >= 1 && store.Load("Money", MoneyRecord{}) == MoneyAt(steps[1] - 1)) {
        steps[5] = steps[1] - 1;
    }
    std::vector<TaskRecord> tasks = store.Load("TaskData", std::vector<TaskRecord>{});
    if (tasks.size() == 3) {
        std::int64_t i = std::int64_t(tasks[0].taskProgress) * 100000 + tasks[0].taskTarget;
        if (TasksAt(i) == tasks) steps[6] = i;
    }
    return steps;
}

void WriteInt(int fd, std::int64_t value) {
    if (write(fd, &value, sizeof value) != sizeof value) _exit(4);
}

// Forks a writer that runs `run` (which never returns) with the write end of a pipe, and gives
// the read end in `reports`; -1 when no process could be started.
template <class Run>
pid_t StartWriter(Run run, int& reports) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        run(pipeFds[1]);
    }
    close(pipeFds[1]);
    reports = pipeFds[0];
    return child;
}

// The writer: reports -1 once open, then each step number after all its keys are saved.
[[noreturn]] void RunWriter(const std::filesystem::path& folder, std::int64_t first, int fd) {
    Log::SetConsole(false);
    SaveOpenResult opened = SaveStore::Open(folder);
    if (opened.status != SaveOpenStatus::OpenedExisting) _exit(3);
    WriteInt(fd, -1);
    for (std::int64_t i = first;; ++i) {
        SaveStep(*opened.store, i);
        WriteInt(fd, i);
    }
}

TEST(SaveStoreCrash, AWriterKilledAtRandomMomentsLosesNoCommittedSaveAndCorruptsNone) {
    SaveTestFolder folder;
    {
        SaveOpenResult first = SaveStore::Open(folder.Path());
        ASSERT_EQ(first.status, SaveOpenStatus::OpenedFresh);
        SaveStep(*first.store, 0);
    }
    std::mt19937 random(20240611);
    std::vector<std::int64_t> previous(kKeyCount, 0);
    int roundsWithProgress = 0;
    constexpr int kRounds = 50;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Every fifth writer dies while it may still be opening the file.
        bool waitForOpen = round % 5 != 0;
        auto delay = std::chrono::microseconds(random() % (waitForOpen ? 12000 : 3000));
        // The writer redoes the step it may have left half saved, so keys never drift more than
        // one step apart.
        std::int64_t first = previous[0];

        int reports = -1;
        pid_t child = StartWriter([&](int fd) { RunWriter(folder.Path(), first, fd); }, reports);
        ASSERT_GE(child, 0);
        std::int64_t reported = -2;
        if (waitForOpen) {
            ASSERT_EQ(read(reports, &reported, sizeof reported), ssize_t(sizeof reported));
            ASSERT_EQ(reported, -1) << "the writer could not open the save";
            // Wait for its first committed step, so a busy machine still kills mid-writing
            // rather than always before the first save.
            ASSERT_EQ(read(reports, &reported, sizeof reported), ssize_t(sizeof reported));
        }
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
        std::int64_t value = 0;
        while (read(reports, &value, sizeof value) == ssize_t(sizeof value)) reported = value;
        close(reports);

        LogCapture log;
        SaveOpenResult opened = SaveStore::Open(folder.Path());
        ASSERT_EQ(opened.status, SaveOpenStatus::OpenedExisting) << opened.message;
        std::vector<std::int64_t> steps = StepsOnDisk(*opened.store);
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
        for (int k = 0; k < kKeyCount; ++k) {
            SCOPED_TRACE(kKeys[k]);
            ASSERT_GE(steps[k], 0) << "a value the writer never wrote";
            ASSERT_GE(steps[k], previous[k]) << "an older value came back";
            // Within one step the keys are saved in order, so a later key is at most one step
            // behind the first.
            if (k > 0) {
                ASSERT_LE(steps[k], steps[k - 1]);
                ASSERT_GE(steps[k], steps[0] - 1);
            }
            if (reported >= 0) {
                ASSERT_GE(steps[k], reported) << "a committed save was lost";
            }
            // The writer was killed before it could report its step after this one.
            ASSERT_LE(steps[k], std::max(reported, first - 1) + 1);
        }
        if (reported >= first) ++roundsWithProgress;
        previous = steps;
    }
    // Most writers got to save; otherwise the rounds above proved little.
    EXPECT_GE(roundsWithProgress, kRounds / 2);
}

// A writer that saves a batch (two keys written, one deleted), ends it or not, says so, and
// waits to be killed.
[[noreturn]] void RunBatchWriter(const std::filesystem::path& folder, bool endBatch, int fd) {
    Log::SetConsole(false);
    SaveOpenResult opened = SaveStore::Open(folder);
    if (opened.status != SaveOpenStatus::OpenedExisting) _exit(3);
    SaveStore& store = *opened.store;
    store.BeginBatch();
    store.Save("Gem", 2);
    store.Save("Levels", LevelsAt(2));
    store.DeleteKey("Old");
    if (endBatch) store.EndBatch();
    WriteInt(fd, 1);
    for (;;) pause();
}

TEST(SaveStoreCrash, AWriterKilledInsideABatchKeepsNoneOfItAndOneKilledAfterKeepsAll) {
    for (bool endBatch : {false, true}) {
        SCOPED_TRACE(endBatch ? "killed after the batch" : "killed inside the batch");
        SaveTestFolder folder;
        {
            SaveOpenResult first = SaveStore::Open(folder.Path());
            first.store->Save("Gem", 1);
            first.store->Save("Levels", LevelsAt(1));
            first.store->Save("Old", 1);
        }
        int reports = -1;
        pid_t child =
            StartWriter([&](int fd) { RunBatchWriter(folder.Path(), endBatch, fd); }, reports);
        ASSERT_GE(child, 0);
        std::int64_t ready = 0;
        ASSERT_EQ(read(reports, &ready, sizeof ready), ssize_t(sizeof ready));
        close(reports);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture log;
        SaveOpenResult opened = SaveStore::Open(folder.Path());
        ASSERT_EQ(opened.status, SaveOpenStatus::OpenedExisting) << opened.message;
        const int step = endBatch ? 2 : 1;
        EXPECT_EQ(opened.store->Load("Gem", 0), step);
        EXPECT_EQ(opened.store->Load("Levels", std::map<int, int>{}), LevelsAt(step));
        EXPECT_EQ(opened.store->HasKey("Old"), !endBatch);
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    }
}

}  // namespace
}  // namespace engine
