/*
 * Feeds the built-in file query a small manifest and checks which package, name and checksum
 * combinations it accepts, with checksum comparison off and then on.
 */
#include "launcher/bundles/builtin_query.h"

#include "tests/support/app_test.h"

namespace Kivo::Testing {
namespace {

TEST_F(AppTest, TheBuiltInQueryMatchesExactlyAndKeepsWhatCameBeforeADuplicate) {
    WriteResource("BuildinFileManifest.json", R"({"BuildinFiles": [
        {"PackageName": "P", "FileName": "a", "FileCRC32": "0a"}, {"PackageName": "Q", "FileName": "a"},
        {"PackageName": "P", "FileName": "a"}, {"PackageName": "P", "FileName": "late"}]})");
    const GameQueryServices query;

    // Only this first query reports the repeated P/a entry; later ones answer from the entries
    // kept before it, so "late" stays unknown.
    EXPECT_THROW(query.Query("P", "a", ""), std::invalid_argument);
    EXPECT_TRUE(query.Query("P", "a", "other"));
    EXPECT_TRUE(query.Query("Q", "a", ""));
    EXPECT_FALSE(query.Query("p", "a", ""));
    EXPECT_FALSE(query.Query("P", "late", ""));

    GameQueryServices::SetCompareFileCRC(true);
    EXPECT_TRUE(query.Query("P", "a", "0a"));
    EXPECT_FALSE(query.Query("P", "a", "0A"));
}

} // namespace
} // namespace Kivo::Testing
