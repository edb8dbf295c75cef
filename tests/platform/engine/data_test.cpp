/*
 * Checks how text, numbers, dates, files and resources pass in and out of the engine, mostly at
 * the edges: cut sequences, values that do not fit, damaged JSON, failed writes and misspelt keys.
 * Plain TEST cases call the functions directly, while those on AppTest need a running app for its
 * resource folder and its log. Unit and Army are sample settings whose ReadJson overloads call
 * each other through ReadMember, which is how nested keys come to be read and checked.
 */
#include <cmath>
#include <limits>

#include "platform/engine/data/files.h"
#include "platform/engine/data/format.h"
#include "platform/engine/data/json.h"
#include "platform/engine/data/resources.h"
#include "platform/engine/data/text.h"
#include "platform/engine/data/value.h"
#include "tests/support/app_test.h"

namespace Kivo::Testing {
namespace {

TEST(TextTest, TruncateCountsCodeUnitsAndNeverSplitsASequence) {
    // Lengths are in UTF-16 code units, though the text is UTF-8: ö counts as one and the emoji as
    // two. Cutting "a😀b" at 2 would halve the emoji, so it is left out whole. In the broken
    // sequence each stray byte counts as one, so 3 keeps both bytes and the x.
    const std::tuple<std::string_view, std::size_t, std::string_view> cases[] = {
        {"abc", 2, "ab"}, {"abc", 3, "abc"}, {"größe", 3, "grö"},
        {"a😀b", 2, "a"},  {"a😀b", 3, "a😀"},  {"\xE2\x82xy", 3, "\xE2\x82x"},
    };
    for (const auto& [text, length, expected] : cases) {
        EXPECT_EQ(Text::Truncate(text, length), expected);
    }
}

TEST(FormatTest, WritesBooleansAndObjectsAsTheLogsExpect) {
    // The Decimal is -5 with two places, so the zeros after the sign have to be filled in: -0.05.
    EXPECT_EQ(Format("{1} {0} {2} {3}", true, false, 1.5, Decimal{-5, 2}), "False True 1.5 -0.05");
}

TEST(ValueTest, AMapKeepsOrderAndTypesAndAlwaysGivesValidJson) {
    ValueMap map{{"z", "text"},  {"flag", true}, {"small", 3}, {"large", std::int64_t{3}},
                 {"whole", 2.0}, {"tenth", 0.1F}};
    // Setting a key that exists replaces its value and keeps its place, so "z" still comes first.
    // The control character is escaped and the invalid byte FF becomes the replacement character.
    map.Set("z", "a\"\n\x01\xFF");
    // JSON has no number for this, so it is written as the string "NaN".
    map.Set("nan", std::nan(""));

    EXPECT_EQ(map.ToJson(),
              R"({"z":"a\"\n\u0001�","flag":true,"small":3,"large":3,"whole":2.0,"tenth":0.1,"nan":"NaN"})");
    // Both are written as 3, but an int and a 64-bit int are different values, as the type is part
    // of the comparison.
    EXPECT_NE(*map.Find("small"), *map.Find("large"));
    EXPECT_EQ(FromJson<ValueMap>(map.ToJson()).size(), map.size());
}

TEST(JsonTest, NumbersAreReadOnlyWhenTheyFit) {
    for (const char* text : {"7", "7.0", R"("7")"}) {
        EXPECT_EQ(FromJson<std::int32_t>(text), 7) << text;
    }
    // The first is one more than the largest 32-bit value, 2147483647; 1e999 is too large even for
    // a double. A fraction is refused instead of rounded.
    for (const char* text : {"2147483648", "1e300", "1e999", "7.5", "true", "[7]", R"("seven")", ""}) {
        EXPECT_THROW(FromJson<std::int32_t>(text), JsonError) << text;
    }
    EXPECT_EQ(FromJson<std::int64_t>("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
}

TEST(JsonTest, HostileTextIsAnErrorThatDoesNotQuoteIt) {
    // Nesting this deep must end in a JsonError and not exhaust the stack.
    EXPECT_THROW(FromJson<Value>(std::string(100'000, '[') + std::string(100'000, ']')), JsonError);
    // Brackets inside a string are no nesting, and the escaped quote does not end it: one quote
    // and 100 brackets make 101 characters.
    EXPECT_EQ(FromJson<std::string>(R"("\")" + std::string(100, '[') + '"').size(), 101U);
    EXPECT_THAT([] { FromJson<Value>("{\"token\": \"secret\xFF"); },
                testing::ThrowsMessage<JsonError>(testing::Not(testing::HasSubstr("secret"))));
}

TEST(DateTimeTest, DatesPast2038RoundTripAndImpossibleOnesDoNotParse) {
    constexpr std::string_view Pattern = "%Y%m%dT%H%M%S";
    const auto time = ParseDateTime("20440229T235958", Pattern);
    ASSERT_TRUE(time);
    EXPECT_EQ(FormatDateTime(*time, Pattern), "20440229T235958");
    // 2043 is no leap year, so 29 February is refused instead of rolling over to 1 March. Text
    // left over after the pattern, here the x, fails too.
    for (const char* text : {"20430229T000000", "20440229T235958x", "notes", ""}) {
        EXPECT_FALSE(ParseDateTime(text, Pattern)) << text;
    }
}

TEST(FilesTest, AnAtomicWriteLeavesTheOldFileOrTheNewOneWithTheOldPermissions) {
    namespace fs = std::filesystem;
    const TempFolder folder;
    // A folder that is not empty cannot be replaced by a file, so the write fails at its last step
    // and has to remove its temporary file.
    fs::create_directories(folder / "taken/full");
    EXPECT_THROW(Files::WriteAtomically(folder / "taken", "new"), fs::filesystem_error);
    EXPECT_FALSE(fs::exists(folder / "taken.tmp"));
    EXPECT_TRUE(fs::exists(folder / "taken/full"));

    const fs::path file = folder / "file";
    Files::Write(file, "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    {
        // With room for two bytes, the three of "new" cannot be written in full. The limit ends
        // with this block, before the write that must succeed.
        const FileSizeLimit fullDisk(2);
        EXPECT_THROW(Files::WriteAtomically(file, "new"), std::system_error);
    }
    EXPECT_EQ(Files::Read(file), "old");
    EXPECT_FALSE(fs::exists(folder / "file.tmp"));

    Files::WriteAtomically(file, "new");
    EXPECT_EQ(Files::Read(file), "new");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(FilesTest, ReadGivesNothingOnlyForAMissingFile) {
    const TempFolder folder;
    Files::Write(folder / "file", "text");
    // The link points to itself, so following it never reaches a file.
    std::filesystem::create_symlink("loop", folder / "loop");
    EXPECT_FALSE(Files::Read(folder / "missing"));
    // A path that goes on below a regular file counts as missing, not as an error.
    EXPECT_FALSE(Files::Read(folder / "file/below"));
    EXPECT_FALSE(Files::Read(folder.Path()));
    // The system cannot say whether the file is there, as when it fails to look.
    EXPECT_THROW(Files::Read(folder / "loop"), std::system_error);
}

TEST_F(AppTest, ResourcesAreFoundByNameAndOnlyInTheirFolder) {
    WriteResource("ui/numbers.json", "[1, 2]");
    WriteResource("broken.json", R"([1, "two"])");
    // The file does exist, so the empty results for it below come from the bounds of the resource
    // folder. They log no error either: the one error line is about "broken".
    Files::Write(folder / "outside.txt", "secret");

    EXPECT_EQ(Resources::Load<std::vector<int>>("ui/numbers"), (std::vector{1, 2}));
    EXPECT_FALSE(Resources::LoadText("../outside"));
    EXPECT_FALSE(Resources::LoadText((folder / "outside").string()));
    EXPECT_FALSE(Resources::Load<std::vector<int>>("broken"));
    EXPECT_THAT(Lines(LogType::Error), testing::ElementsAre(testing::HasSubstr("broken")));
}

struct Unit {
    std::string name;
    std::int32_t cost = 0;
};

void ReadJson(const Json& json, Unit& unit) {
    ReadMember(json, "name", unit.name);
    ReadMember(json, "cost", unit.cost);
}

struct Army {
    Unit leader;
    std::vector<Unit> units;
    std::map<std::string, Unit, std::less<>> reserves;
};

void ReadJson(const Json& json, Army& army) {
    ReadMember(json, "leader", army.leader);
    ReadMember(json, "units", army.units);
    ReadMember(json, "reserves", army.reserves);
}

TEST_F(AppTest, ASettingsFileNamesItsUnknownKeysOnceARunAndIsReadAllTheSame) {
    // The text starts with a byte order mark, which must not spoil the parse. Names match by exact
    // case, so "Leader" and "Cost" are unknown, whereas "any name" is a key of the map and thus
    // data. An unknown object such as "flag" is named once, without its members.
    WriteResource("Army.json",
                  "\uFEFF"
                  R"({
        "Leader": {"name": "x"}, "leader": {"name": "Ada", "Cost": 3, "cost": null},
        "units": [{"name": "a"}, {"nmae": "b"}],
        "reserves": {"any name": {"name": "c", "costs": 1}},
        "flag": {"nested": true}})");

    const auto army = Resources::LoadSettings<Army>("Army");
    ASSERT_TRUE(army);
    EXPECT_EQ(army->leader.name, "Ada");
    EXPECT_EQ(army->units.size(), 2U);
    EXPECT_EQ(army->reserves.at("any name").name, "c");
    EXPECT_THAT(
        Lines(LogType::Warning),
        testing::ElementsAre("Unknown keys in Army.json, which are ignored (check their spelling and case): "
                             "Leader, leader.Cost, units[1].nmae, reserves.any name.costs, flag"));

    // A second load in the same run adds no warning; after Restart() the file is reported again,
    // which makes two in all.
    Resources::LoadSettings<Army>("Army");
    EXPECT_EQ(Lines(LogType::Warning).size(), 1U);
    Restart();
    Resources::LoadSettings<Army>("Army");
    EXPECT_EQ(Lines(LogType::Warning).size(), 2U);
}

} // namespace
} // namespace Kivo::Testing
