/*
 * Checks what survives in the preferences file when the app is killed, restarted, or meets a
 * damaged, unreadable or full storage. Each test changes the shared store, ends the app with a
 * kill or an orderly stop, and reads the values back after the next start. The difference matters:
 * an orderly stop flushes by itself, while a kill keeps only what was flushed before it.
 */
#include "platform/engine/data/preferences.h"

#include "platform/engine/data/files.h"
#include "tests/support/app_test.h"

namespace Kivo::Testing {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public AppTest {
protected:
    static Preferences& Store() { return Preferences::Instance(); }
    fs::path File() const { return options.dataFolder / "preferences.db"; }
};

TEST_F(PreferencesTest, AKillKeepsExactlyWhatWasFlushed) {
    // The explicit length of 30 keeps the null byte and what follows it; without it the string
    // would end after "a".
    const std::string bytes("a\0'; DROP TABLE preferences; \xFF", 30);
    Store().SetString(bytes, bytes);
    Store().SetString("digits", "007");
    Store().SetInt("count", -5);
    Store().SetInt("gone", 1);
    ASSERT_TRUE(Store().Flush());
    Store().DeleteKey("gone");
    ASSERT_TRUE(Store().Flush());
    // Not flushed, so the kill must bring back -5.
    Store().SetInt("count", 6);

    KillAndRestart();

    EXPECT_EQ(Store().GetString(bytes), bytes);
    EXPECT_EQ(Store().GetString("digits"), "007");
    // Text is not converted to a number: the caller's default 9 comes back, not 7.
    EXPECT_EQ(Store().GetInt("digits", 9), 9);
    EXPECT_EQ(Store().GetInt("count"), -5);
    EXPECT_FALSE(Store().HasKey("gone"));
}

TEST_F(PreferencesTest, PauseFocusLossAndQuitFlush) {
    Store().SetInt("pause", 1);
    App::Current().SetPaused(true);
    // A kill right after the event shows that the event itself saved the value. Only the last key
    // relies on the orderly stop in Restart.
    KillAndRestart();
    Store().SetInt("focus", 1);
    App::Current().SetFocused(false);
    KillAndRestart();
    Store().SetInt("quit", 1);
    Restart();

    for (const char* key : {"pause", "focus", "quit"}) {
        EXPECT_TRUE(Store().HasKey(key)) << key;
    }
}

TEST_F(PreferencesTest, DeleteAllKeepsLaterWrites) {
    Store().SetInt("old", 1);
    Store().SetInt("again", 1);
    Store().Flush();
    Store().DeleteAll();
    // Written again after the deletion, so "again" must survive while "old" goes.
    Store().SetInt("again", 1);
    Restart();

    EXPECT_FALSE(Store().HasKey("old"));
    EXPECT_EQ(Store().GetInt("again"), 1);
}

TEST_F(PreferencesTest, OnlyTheOwnerCanReadThem) {
    const auto others = fs::perms::group_all | fs::perms::others_all;
    EXPECT_EQ(fs::status(File()).permissions() & others, fs::perms::none);
    EXPECT_EQ(fs::status(options.dataFolder).permissions() & others, fs::perms::none);
}

TEST_F(PreferencesTest, ADamagedFileIsSetAside) {
    Stop();
    const std::string garbage(5000, 'x');
    Files::Write(File(), garbage);
    Start();

    EXPECT_TRUE(Logged("damaged", LogType::Error));
    EXPECT_EQ(Files::Read(File().string() + ".damaged"), garbage);
    Store().SetInt("fresh", 1);
    Restart();
    EXPECT_EQ(Store().GetInt("fresh"), 1);
}

TEST_F(PreferencesTest, AFlushThatMeetsDamageSavesEverythingInANewFile) {
    Store().SetInt("earlier", 1);
    ASSERT_TRUE(Store().Flush());
    // Overwrites the file under the running store. The flush must then save "earlier" too,
    // although that key has not changed since the last flush.
    Files::Write(File(), std::string(5000, 'x'));
    Store().SetInt("later", 2);

    EXPECT_TRUE(Store().Flush());
    EXPECT_TRUE(Logged("damaged", LogType::Error));
    KillAndRestart();
    EXPECT_EQ(Store().GetInt("earlier"), 1);
    EXPECT_EQ(Store().GetInt("later"), 2);
}

TEST_F(PreferencesTest, AFileThatCouldNotBeReadAtTheStartIsNotOverwritten) {
    Store().SetInt("best", 9);
    Stop();
    fs::rename(File(), folder / "away");
    // A directory in place of the file makes the read at the start fail, while the real file waits
    // elsewhere intact.
    fs::create_directory(File());
    Start();
    EXPECT_TRUE(Logged("Cannot read the preferences", LogType::Error));
    fs::remove(File());
    fs::rename(folder / "away", File());

    // The store never saw the 9, so this counts up from a default. Flushing it, now or at the
    // restart, would destroy the real value.
    Store().SetInt("best", Store().GetInt("best") + 1);
    EXPECT_FALSE(Store().Flush());
    Restart();
    EXPECT_EQ(Store().GetInt("best"), 9);
}

TEST_F(PreferencesTest, AFailedFlushWritesNothingAndKeepsTheChanges) {
    const std::string large(200'000, 'x');
    Store().SetInt("a small one", 1);
    Store().SetString("large", large);
    {
        // The small value would fit under this limit and the large one does not, so a partial
        // write would show. The inner scope lifts the limit before the second flush.
        const FileSizeLimit fullDisk(50'000);
        EXPECT_FALSE(Store().Flush());
    }
    EXPECT_TRUE(Logged("Cannot save the preferences", LogType::Error));
    // A second store on the same file sees what is on disk, not the changes pending in the first.
    EXPECT_FALSE(Preferences(File()).HasKey("a small one"));

    EXPECT_TRUE(Store().Flush());
    KillAndRestart();
    EXPECT_EQ(Store().GetString("large"), large);
    EXPECT_EQ(Store().GetInt("a small one"), 1);
}

} // namespace
} // namespace Kivo::Testing
