/*
 * Builds small folder trees below the test's own folder and checks what the helpers for deleting,
 * copying, listing, reading and writing leave on disk. Files are made with their relative path as
 * content, so a later read tells which file a copy came from. Asynchronous calls need the app to
 * run before their results are read. The last test cuts path texts and touches no disk.
 */
#include <filesystem>

#include "sdk/foundation/utilities/file_util.h"
#include "sdk/foundation/utilities/io_extension.h"
#include "tests/support/app_test.h"

namespace Kivo {
namespace {

namespace fs = std::filesystem;
using namespace FileUtil;
using namespace IOExtension;
using testing::ElementsAre;

class FileUtilitiesTest : public Testing::AppTest {
protected:
    std::string At(const std::string& relative) const { return folder.Path() / relative; }

    /// Each file holds its own name.
    void Make(std::initializer_list<std::string> files) const {
        for (const std::string& file : files) {
            WriteFile(At(file), file);
        }
    }

    // Strips the folder and the separator after it, hence the added 1, and keeps the listing's
    // order. The folder must be given without a trailing slash.
    std::vector<std::string> FilesIn(const std::string& dir, bool isRecursive = true,
                                     std::string_view suffix = "") const {
        std::vector<std::string> files = GetDirSubFilePathList(At(dir), isRecursive, suffix);
        for (std::string& file : files) {
            file.erase(0, At(dir).size() + 1);
        }
        return files;
    }
};

TEST_F(FileUtilitiesTest, DeleteDirSparesMetaFilesAndThenFails) {
    Make({"a/x.txt", "a/x.META", "a/sub/y.txt", "a/sub/y.meta"});
    // What survives keeps its folder from being empty, so removing that folder fails after the
    // other files are already gone. Of the two files, only the lower-case y.meta is left.
    EXPECT_THROW(DeleteDir(At("a")), std::system_error);
    EXPECT_THAT(FilesIn("a"), ElementsAre("sub/y.meta"));

    // A folder is not a file, so nothing is deleted and the answer is false.
    EXPECT_FALSE(DeleteFileIfExists(At("a/sub")));
    EXPECT_TRUE(DeleteFileIfExists(At("a/sub/y.meta")));
    // The folder still holds the empty sub; passing true clears an existing folder.
    CreateDir(At("a"), true);
    EXPECT_TRUE(fs::is_empty(At("a")));
    EXPECT_NO_THROW(DeleteDir(At("missing")));
}

TEST_F(FileUtilitiesTest, NoDeletionFollowsALink) {
    const std::function<void(std::string)> deletions[] = {DeleteDir, DeleteDirIfExists, EmptyDirIfExists};
    Make({"outside/keep"});
    for (const auto& deletion : deletions) {
        // With a trailing slash or "/./" the system resolves the path to the folder behind the
        // link, so these spellings must also end with the link removed and not its target's
        // content.
        for (const char* target : {"a", "a/link", "a/link/", "a/link/./"}) {
            fs::remove_all(At("a"));
            CreateDir(At("a"));
            fs::create_directory_symlink(At("outside"), At("a/link"));

            deletion(At(target));
            EXPECT_FALSE(fs::is_symlink(At("a/link"))) << target;
            // The outside folder is made once for all rounds, so the test stops here if it is
            // lost.
            ASSERT_TRUE(Exists(At("outside/keep"))) << target;
        }
    }
}

TEST_F(FileUtilitiesTest, CopyDirMergesAndSkipsHiddenAndBackupFiles) {
    // The skipping applies to files only: .hidden and ~backup are left out, while b inside the
    // hidden folder .git is copied.
    Make({"from/a", "from/.hidden", "from/~backup", "from/.git/b", "to/a", "to/own"});
    // The link points to its own folder, so a copy that followed it would not end. It appears in
    // the target without bringing files along.
    fs::create_directory_symlink(".", At("from/loop"));

    CopyDir(At("from"), At("to"));
    EXPECT_THAT(FilesIn("to"), ElementsAre("a", "own", ".git/b"));
    EXPECT_THAT(GetDirSubDirNameList(At("to")), ElementsAre(".git", "loop"));
    // The content names the source, which shows that the existing file was overwritten.
    EXPECT_EQ(ReadFile(At("to/a")), "from/a");

    CopyDir(At("missing"), At("never"));
    EXPECT_FALSE(fs::exists(At("never")));
}

TEST_F(FileUtilitiesTest, CopyDirRefusesToCopyAFolderIntoItself) {
    Make({"from/a"});
    // The same folder in other spellings, and a target below the source that does not exist yet;
    // copying into the latter would keep feeding the copy its own output.
    for (const char* to : {"from", "from/", "from/inner/deeper", "from/../from"}) {
        EXPECT_THROW(CopyDir(At("from/"), At(to)), std::invalid_argument) << to;
    }
    EXPECT_THAT(FilesIn("from"), ElementsAre("a"));

    // The name from2 starts with "from" but is a sibling, so comparing the paths as plain text
    // prefixes would refuse it wrongly.
    CopyDir(At("from"), At("from2"));
    EXPECT_TRUE(Exists(At("from2/a")));
}

TEST_F(FileUtilitiesTest, ListsFilesBeforeSubfoldersWhateverTheCaseOfTheSuffix) {
    Make({"d/z.PNG", "d/a/deep/x.png", "d/a/y.Png", "d/b/w.png", "d/note.txt"});
    // Each folder gives its own files first and then its subfolders in order, so a/y.Png precedes
    // a/deep/x.png.
    EXPECT_THAT(FilesIn("d", true, ".png"), ElementsAre("z.PNG", "a/y.Png", "a/deep/x.png", "b/w.png"));
    EXPECT_THAT(FilesIn("d", false), ElementsAre("note.txt", "z.PNG"));

    fs::create_directory_symlink("d/b", At("link"));
    EXPECT_THAT(GetDirSubFilePathList(At("link/")), ElementsAre(At("link/w.png")));
}

TEST_F(FileUtilitiesTest, WritesReplaceTheContentAndOnlyLogAFailure) {
    // The missing folder is created. The second text is shorter, so any rest of the first would
    // show in the read below.
    WriteFile(At("new/file"), "a rather long text");
    const Future<> write = WriteFileAsync(At("new/file"), "short");
    // The write has to finish before the reads start, as they expect its text.
    ASSERT_TRUE(RunUntil([&] { return write.IsDone(); }));

    const auto read = ReadFileAsync(At("new/file"));
    const auto missing = ReadFileAsync(At("missing"));
    // A file stands where a folder would be needed, so the write fails; the future still succeeds
    // and the failure shows only in the log.
    const Future<> blocked = WriteFileAsync(At("new/file/below"), "text");
    Settle();
    EXPECT_EQ(read.Result(), "short");
    EXPECT_EQ(missing.Result(), std::nullopt);
    EXPECT_TRUE(blocked.Succeeded());
    EXPECT_TRUE(Logged("[FileUtil]::", LogType::Error));

    // A full disk keeps the old content whole, and a link is written through.
    {
        // The six characters exceed the limit of 2. The braces lift the limit before the later
        // writes.
        const Testing::FileSizeLimit fullDisk(2);
        WriteFile(At("new/file"), "longer");
    }
    EXPECT_EQ(ReadFile(At("new/file")), "short");
    EXPECT_FALSE(Exists(At("new/file.tmp")));
    fs::create_symlink("file", At("new/link"));
    // Replacing the path by renaming a new file over it would turn the link into a plain file.
    WriteFile(At("new/link"), "through the link");
    EXPECT_TRUE(fs::is_symlink(At("new/link")));
    EXPECT_EQ(ReadFile(At("new/file")), "through the link");
}

TEST(PathText, IsCutAtTheLastSeparatorOrDot) {
    // Backslashes count as separators. MakePathStandard also trims the wide and the no-break space
    // but keeps inner ones; GetDirectoryName trims, whereas GetDirPath keeps the leading space.
    // Only the last dot separates the extension, so c.tar.gz gives c.tar and .gz.
    const std::pair<std::string, std::string_view> cases[] = {
        {MakePathStandard(" a\\b "), "a/b"},
        {MakePathStandard("\u3000a b\u00a0"), "a b"},
        {GetDirectoryName(" a\\b\\c.txt"), "a/b"},
        {GetDirPath(" a\\b"), " a"},
        {GetFileName("a\\b.txt "), "b.txt "},
        {GetFileName("a/b:c ", ':'), "c"},
        {GetFileName("plain", '/'), "plain"},
        {GetFileNameWithoutExtention("a.b\\c.tar.gz"), "c.tar"},
        {GetFilePathWithoutExtention("a/no dot"), "a/no dot"},
        {GetFileNameWithoutExtend("a\\c.tar.gz"), "c.tar"},
        {GetFileExtendName("a/c.tar.gz"), ".gz"},
        {GetLastDirName("a/b"), "b"},
        {GetLastDirName("a\\b\\"), "b"},
        {GetLastDirName("/"), ""},
        {GetPathParentFolder(""), ""},
        {GetPathParentFolder(nullptr), ""},
        {GetPathParentFolder(std::optional<std::string>()), ""},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
    EXPECT_THROW(GetDirectoryName("plain"), std::invalid_argument);
    EXPECT_THROW(GetDirPath("plain"), std::invalid_argument);
    // The only dot belongs to the folder, so the file name has no extension to cut.
    EXPECT_THROW(GetFileNameWithoutExtend("a.b/plain"), std::invalid_argument);
    EXPECT_THROW(GetFileExtendName("plain"), std::invalid_argument);
}

} // namespace
} // namespace Kivo
