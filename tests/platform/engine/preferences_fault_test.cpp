/*
 * Kills a child process with SIGKILL while it flushes preferences in a loop, then reads the file
 * in the parent and checks that all keys belong to one generation. The child reports each finished
 * flush through a pipe, which gives the parent a lower bound for the generation it must find. The
 * rounds share one file, so each child counts on from the generation its predecessor left.
 */
#include <array>
#include <csignal>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/engine/data/files.h"
#include "platform/engine/data/preferences.h"
#include "tests/support/fault_rounds.h"
#include "tests/support/paths.h"

namespace Kivo::Testing {
namespace {

constexpr int Keys = 40;

// The length changes with the generation, so successive flushes write values of different size.
// Generation 9 gives "9" and 2000 dots, as 9 % 7 is 2.
std::string TextOf(int generation) {
    return std::to_string(generation) + std::string(1000 + generation % 7 * 500, '.');
}

/// Flushes one generation of all keys after the other, and writes a byte to the pipe after each.
[[noreturn]] void FlushForever(const std::filesystem::path& file, const Files::Descriptor& pipe) {
    Preferences store(file);
    for (int generation = store.GetInt("generation") + 1;; ++generation) {
        store.SetInt("generation", generation);
        for (int key = 0; key < Keys; ++key) {
            store.SetString(std::to_string(key), TextOf(generation));
        }
        if (!store.Flush()) {
            _exit(1);
        }
        pipe.WriteAll("!");
    }
}

/// Kills a flushing process that long after its first flush. Returns how many flushes it reported.
int KillWhileFlushing(const std::filesystem::path& file, std::chrono::microseconds delay) {
    std::array<int, 2> ends{};
    EXPECT_EQ(pipe(ends.data()), 0);
    const Files::Descriptor reports(ends[0]);
    const pid_t child = fork();
    // In the parent the write end lives only for this statement. Were it still open there, the
    // draining loop below would not reach the end of the pipe.
    if (const Files::Descriptor writeEnd(ends[1]); child == 0) {
        FlushForever(file, writeEnd);
    }
    char report = 0;
    // Blocks until the first report, so the delay counts from a finished flush. A child that exits
    // earlier yields 0 here, which the test rejects.
    int flushes = static_cast<int>(reports.Read(&report, 1));
    std::this_thread::sleep_for(delay);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    while (reports.Read(&report, 1) > 0) {
        ++flushes;
    }
    return flushes;
}

TEST(PreferencesFaultTest, AKillAtAnyMomentLeavesTheStateOfOneCompleteFlush) {
    const TempFolder folder;
    const std::filesystem::path file = folder / "preferences.db";
    std::mt19937 random(std::random_device{}());
    int generation = 0;
    int rolledBack = 0;

    for (int round = 0; round < FaultRounds(); ++round) {
        const int flushes = KillWhileFlushing(file, std::chrono::microseconds(random() % 20'000));
        ASSERT_GT(flushes, 0);
        // Looked up before the store is opened, because opening may remove the journal.
        rolledBack += std::filesystem::exists(file.string() + "-journal") ? 1 : 0;

        const Preferences store(file);
        // A kill can fall between a flush and its report. After generation 10 and 3 reports, the
        // file may hold 13 or 14.
        ASSERT_GE(store.GetInt("generation"), generation + flushes);
        generation = store.GetInt("generation");
        for (int key = 0; key < Keys; ++key) {
            ASSERT_EQ(store.GetString(std::to_string(key)), TextOf(generation));
        }
    }
    std::printf("%d flushes; %d of %d kills fell inside a transaction\n", generation, rolledBack,
                FaultRounds());
}

} // namespace
} // namespace Kivo::Testing
