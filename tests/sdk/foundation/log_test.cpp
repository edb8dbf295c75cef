/*
 * Checks what reaches the engine log, read back with Lines(), and what reaches the run's log file
 * in the Log folder. The two are separate, so a line can be in the first and missing from the
 * second. Tests that inspect the folder call Stop() first, and the expected file names follow from
 * the test clock, which starts at 09:30:05 UTC on 20 December 2026.
 */
#include "sdk/foundation/logging/log.h"

#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/engine/data/files.h"
#include "platform/engine/data/text.h"
#include "sdk/foundation/helpers/platform_util.h"
#include "sdk/foundation/logging/log_extension.h"
#include "tests/support/app_test.h"

namespace Kivo::Testing {

// Declared outside the unnamed namespace, so the logged tag reads Kivo.Testing.Dragon. The virtual
// destructor makes the type polymorphic, which lets the real type be found through an Enemy
// reference.
struct Enemy {
    virtual ~Enemy() = default;
};
struct Dragon : Enemy {};

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class LogTest : public AppTest {
protected:
    std::filesystem::path LogFolder() const { return options.dataFolder / "Log"; }

    std::string ReadLogFile(const std::string& name = "20261220T093005.log") const {
        return Files::Read(LogFolder() / name).value_or("no such file");
    }

    std::vector<std::string> LogFolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(LogFolder())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
};

TEST_F(LogTest, EachLevelLetsThroughItsOwnAndGraverLines) {
    EXPECT_EQ(Log::LogLevel(), PlatformUtil::IsDebug() ? LogLevel::Max : LogLevel::Error);

    const std::pair<LogLevel, std::size_t> cases[] = {
        {LogLevel::None, 0},    {LogLevel::Exception, 1}, {LogLevel::Error, 2},
        {LogLevel::Warning, 3}, {LogLevel::Info, 4},      {LogLevel::Max, 4},
    };
    const LogType gravestFirst[] = {LogType::Exception, LogType::Error, LogType::Warning, LogType::Log};
    for (const auto& [level, passing] : cases) {
        SCOPED_TRACE(static_cast<int>(level));
        ClearLog();
        Log::SetLogLevel(level);
        Log::Exception(std::runtime_error("x"));
        Log::E("e");
        Log::W("w");
        Log::I("i");
        for (std::size_t index = 0; index < std::size(gravestFirst); ++index) {
            // Graver types come first, so a level passes a prefix of the array: Warning has 3,
            // which expects one line at indexes 0 to 2 and none for Log at index 3.
            EXPECT_EQ(Lines(gravestFirst[index]).size(), index < passing ? 1U : 0U);
        }
    }
}

TEST_F(LogTest, FormatsOnlyWithArgumentsAndKeepsAnInvalidFormat) {
    Log::E("Remote", "value {0}", 5);
    Log::E("", "value {0}");
    Log::E("{1} then {0}", 1, true);
    Log::E("Tag", "broken {3} {", 1);
    Log::E(42);
    Log::E("Tag", 42);
    // The first text holds {0} and is the format here, with "Ada" as its argument; the next call's
    // first text stays a tag in spite of its braces.
    Log::E("hello {0}", "Ada");
    Log::E("Run.{lambda()#1}.Local", "{0}", 1);
    const Dragon dragon;
    LogExtension::LogError(static_cast<const Enemy&>(dragon), "hit {0}", "knight");

    EXPECT_THAT(Lines(), ElementsAre("[Remote]::value 5", "value {0}", "True then 1", "[Tag]::broken {3} {",
                                     "42", "[Tag]::42", "hello Ada", "[Run.{lambda()#1}.Local]::1",
                                     "[Kivo.Testing.Dragon]::hit knight"));
}

TEST_F(LogTest, ALineBelowTheLevelIsNotFormattedAndLeavesNoFile) {
    struct Costly {
        std::string ToString() const { throw std::logic_error("formatted"); }
    };
    Log::SetLogLevel(LogLevel::Error);
    EXPECT_NO_THROW(Log::I("Tag", "{0}", Costly()));
    Log::SetLogFile(false);
    Log::E("engine log only");
    Stop();

    EXPECT_THAT(Lines(), ElementsAre("engine log only"));
    EXPECT_FALSE(std::filesystem::exists(LogFolder()));
}

TEST_F(LogTest, EachRunHasOneFileNamedByTheLocalTimeOfItsFirstLine) {
    clock->SetUtcOffset(2h);
    // 09:30:05 UTC is 11:30:05 local. The exception a minute later goes to the same file, and the
    // first line after the restart opens one named 11:31:05.
    Log::E("first");
    clock->Advance(1min);
    Log::Exception(std::runtime_error("second"));
    Restart();
    Log::E("next run");
    Stop();

    EXPECT_EQ(ReadLogFile("20261220T113005.log"), "first\nstd::runtime_error: second\n");
    EXPECT_EQ(ReadLogFile("20261220T113105.log"), "next run\n");
}

TEST_F(LogTest, LinesOfManyThreadsAllReachTheFileWholeAndInOrder) {
    constexpr int LinesPerThread = 300;
    {
        // The jthreads join when this block ends, so all 1200 lines have been logged before
        // Stop().
        std::vector<std::jthread> threads;
        for (const char* name : {"a", "b", "c", "d"}) {
            threads.emplace_back([name] {
                for (int line = 0; line < LinesPerThread; ++line) {
                    Log::E("{0} {1}", name, line);
                }
            });
        }
    }
    Stop();

    std::map<char, int> next;
    for (const std::string& line : Text::Split(Text::Trim(ReadLogFile()), '\n')) {
        // Threads may interleave, but the numbers of one thread must rise by one: with "a 4" lost,
        // "a 5" is compared with "a 4" and fails. Lines lost at the end show in the counts below.
        ASSERT_EQ(line, Format("{0} {1}", line[0], next[line[0]]++));
    }
    EXPECT_THAT(next,
                testing::AllOf(testing::SizeIs(4), testing::Each(testing::Pair(testing::_, LinesPerThread))));
}

TEST_F(LogTest, AFileThatCannotBeOpenedIsTriedAgainByTheNextLine) {
    Files::Write(LogFolder(), "a file where the folder belongs");
    Log::E("lost");
    // The failed opening has to be over before the obstacle is removed, or "lost" could still
    // reach the file.
    Settle();
    std::filesystem::remove(LogFolder());
    Log::E("kept");
    Stop();

    EXPECT_THAT(Lines(), ElementsAre("lost", "kept"));
    EXPECT_EQ(ReadLogFile(), "kept\n");
}

TEST_F(LogTest, FirstUseDeletesOldAndForeignFiles) {
    // At 20261220T093005 the second name is exactly three days old and goes, while the third is
    // one second younger and stays. A future time stays too, but a name with a shortened time
    // counts as foreign.
    for (const char* name : {"20200101T000000.log", "20261217T093005.log", "20261217T093006.log",
                             "20270101T000000.log", "20270101T000.log", "notes.txt", "folder/notes.txt"}) {
        Files::Write(LogFolder() / name, "");
    }
    Log::SetLogFile(false);
    Stop();

    EXPECT_THAT(LogFolderEntries(),
                UnorderedElementsAre("20261217T093006.log", "20270101T000000.log", "folder"));
}

} // namespace
} // namespace Kivo::Testing
