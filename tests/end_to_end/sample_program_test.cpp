// kivo-sample as a script runs it: its options, its exit statuses and its hold on the data folder.

#include <csignal>

#include <gmock/gmock.h>

#include "platform/engine/data/files.h"
#include "sample/app/options.h"
#include "tests/support/paths.h"
#include "tests/support/process.h"
#include "tools/pack/publish.h"

namespace Kivo::Testing {
namespace {

using testing::HasSubstr;
using testing::Not;

// Each test runs the real program in processes of its own and judges them by exit status and
// output. All processes of a test share one data folder, which is how the hold on it is put to the
// test.
class SampleProgramTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(BuildPath("sample/resources"), folder / "resources",
                              std::filesystem::copy_options::recursive);
        // Publishing with a resources folder makes version 1 the built-in package, so the key can
        // be a throwaway one.
        Pack::Publish({.version = "1",
                       .contentFolder = BuildPath("sample/content"),
                       .outputFolder = folder / "server",
                       .resourcesFolder = folder / "resources"},
                      SigningKey::Generate());
    }

    /// Plays the built-in version, which needs no server.
    Process Start(std::vector<std::string> arguments) const {
        // The common options go in front, so a test's own come last: {"--timeout", "0"} ends up
        // after --headless.
        arguments.insert(arguments.begin(),
                         {"--resources", folder / "resources", "--data", Data(), "--headless"});
        return {"bin/kivo-sample", arguments};
    }

    // The fixture does not create this folder. That it exists therefore shows that the program has
    // written something.
    std::filesystem::path Data() const { return folder / "data"; }

    TempFolder folder;
};

TEST_F(SampleProgramTest, AWrongOptionIsRefusedBeforeAnythingIsWritten) {
    Files::Write(folder / "text.json", R"({"mediation": {"watchSeconds": "soon"}})");
    Files::Write(folder / "number.json", R"({"auth": {"signIn": 1}})");
    // Each message is matched as a part of the output. The number 2147483648 is one above the
    // largest 32-bit integer, and the two device files hold a value of the wrong type and one
    // outside the allowed words.
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--timeout", "nan"}, "--timeout: must be a number of seconds more than 0"},
        {{"--timeout", "0"}, "--timeout: must be a number of seconds more than 0"},
        {{"--until", ""}, "--until: must not be empty"},
        {{"--pref", "HotUpdate=1=2"},
         R"(--pref: expected a KEY without "=" or blanks, found "HotUpdate=1=2")"},
        {{"--pref", "K Y=1"}, R"(found "K Y=1")"},
        {{"--pref", "HotUpdate=2147483648"}, "--pref: expected an INT from -2147483648 to 2147483647"},
        {{"--ca", folder / "missing.pem"}, "--ca: File does not exist"},
        {{"--device", folder / "text.json"},
         "The device setting mediation.watchSeconds must be a number, not a string"},
        {{"--device", folder / "number.json"},
         "auth.signIn must be \"ok\", \"fail\", \"cancel\" or \"silent\""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.message);
        Process sample = Start(each.arguments);
        EXPECT_EQ(sample.Wait(), Sample::UsageStatus);
        EXPECT_THAT(sample.Output(), HasSubstr(each.message));
        // This also keeps the rounds independent, since no round leaves data for the next.
        EXPECT_FALSE(std::filesystem::exists(Data()));
    }
}

TEST_F(SampleProgramTest, ARunThatEndsBeforeItsTextIsNotASuccess) {
    // A number where text is read is read as its text.
    Files::Write(folder / "device.json", R"({"device": {"colour": "red"}, "auth": {"userId": 12345}})");
    // The run is stopped as soon as it is ready, well before "sample done" could appear.
    Process first = Start({"--device", folder / "device.json", "--until", "sample done"});
    ASSERT_TRUE(first.WaitFor("sample ready")) << first.Output();
    EXPECT_THAT(first.Output(),
                HasSubstr("The device setting device.colour is ignored: no stand-in reads it"));

    // The first process still holds the data folder here, so the second has to give up with status
    // 1 and leave the first running.
    Process second = Start({});
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_THAT(second.Output(), HasSubstr("another kivo-sample is running on the data folder"));

    // SIGTERM can be handled, so the program ends in order and reports that its text did not come.
    // This also frees the data folder for the timed run below.
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), Sample::UnfinishedStatus);
    EXPECT_THAT(first.Output(), HasSubstr("kivo-sample: quit before a log line contained the --until text"));
    EXPECT_THAT(first.Output(), Not(HasSubstr("sample done")));

    // A script that looks for the text in both streams must not take the timeout for it.
    Process timed = Start({"--until", "never logged", "--timeout", "0.5"});
    EXPECT_EQ(timed.Wait(), Sample::TimeoutStatus);
    EXPECT_THAT(timed.Output(), HasSubstr("no log line contained the --until text within 0.5 seconds"));
    EXPECT_THAT(timed.Output(), Not(HasSubstr("never logged")));
}

TEST_F(SampleProgramTest, TheHoldOnTheDataFolderEndsWithAKill) {
    Process killed = Start({});
    ASSERT_TRUE(killed.WaitFor("sample ready")) << killed.Output();
    // SIGKILL cannot be caught, so no code of the program gets to release the hold; it has to end
    // with the process itself. A mere marker file would stay behind and block the next start.
    killed.Signal(SIGKILL);
    // Waiting makes sure that the process is gone before the next one asks for the folder.
    killed.Wait();

    // Without --until, a quit is the job done.
    Process next = Start({});
    ASSERT_TRUE(next.WaitFor("sample ready")) << next.Output();
    next.Signal(SIGINT);
    EXPECT_EQ(next.Wait(), 0) << next.Output();
}

} // namespace
} // namespace Kivo::Testing
