/*
 * Checks the small helpers that turn JSON text into records and back, read the clock, parse hex
 * colours, merge maps and compute growing waits. The JSON and time tests use the app fixture,
 * because they look at its log and move its clock; the others need no app. Level is the sample
 * record, and its two free functions are what the parser calls to read and write it.
 */
#include <limits>
#include <stdexcept>

#include "sdk/foundation/helpers/doubling_wait.h"
#include "sdk/foundation/helpers/json_parser.h"
#include "sdk/foundation/helpers/kivo_sdk_utils.h"
#include "sdk/foundation/helpers/time_util.h"
#include "tests/support/app_test.h"

namespace Kivo::Testing {
namespace {

using testing::ElementsAre;

// The defaults are deliberately not empty. A member missing from the text must leave "unnamed"
// alone, and reading [1, 2] must replace the 9 rather than append to it.
struct Level {
    std::string name = "unnamed";
    std::vector<std::int32_t> stars{9};
    std::optional<float> speed;
};

void ReadJson(const Json& json, Level& level) {
    ReadMember(json, "name", level.name);
    ReadMember(json, "stars", level.stars);
}

void WriteJson(Json& json, const Level& level) {
    // Gives the write test a failure from inside a record: ToJson must catch it and log its text
    // instead of passing it on.
    if (level.name.empty()) {
        throw std::invalid_argument("a level needs a name");
    }
    WriteMember(json, "name", level.name);
    WriteMember(json, "stars", level.stars);
    WriteMember(json, "speed", level.speed);
}

using JsonParserTest = AppTest;

TEST_F(JsonParserTest, TheTextReplacesWhatANewRecordHolds) {
    const auto level = JsonParser::ToObject<Level>(" \n{\"stars\": [1, 2], \"other\": 0} ");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->name, "unnamed");
    EXPECT_THAT(level->stars, ElementsAre(1, 2));
    EXPECT_THAT(JsonParser::ToObject<std::vector<std::int32_t>>(" [3] "), testing::Optional(ElementsAre(3)));
}

TEST_F(JsonParserTest, BadTextGivesNothingAndIsLoggedOnlyWhenBracketed) {
    // The number is how many exceptions the log should hold. Text that does not start and end with
    // a matching pair of brackets is turned down silently. Bracketed text is parsed, so its
    // failures are logged: broken syntax, an array where a record is needed, a number beyond 32
    // bits, bytes that are not UTF-8, and nesting so deep that unlimited recursion would exhaust
    // the stack.
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},
        {"12", 0},
        {R"({"name": "a")", 0},
        {"{]", 0},
        {"{some words}", 1},
        {"[1]", 1},
        {R"({"stars": [99999999999]})", 1},
        {"{\"name\": \"\xff\xfe\"}", 1},
        {std::string(100'000, '[') + std::string(100'000, ']'), 1},
    };
    for (const auto& [text, exceptions] : cases) {
        // Cut short because the nested case is 200,000 characters long.
        SCOPED_TRACE(text.substr(0, 40));
        ClearLog();
        EXPECT_FALSE(JsonParser::ToObject<Level>(text));
        EXPECT_EQ(Lines(LogType::Exception).size(), exceptions);
    }
}

TEST_F(JsonParserTest, WritesCompactOrIndentedAndNothingAfterAFailure) {
    // The float is written as 0.1, not with the extra digits that widening it to double would
    // show.
    EXPECT_EQ(JsonParser::ToJson(Level{"a\"b", {}, 0.1F}), R"({"name":"a\"b","stars":[],"speed":0.1})");
    EXPECT_EQ(JsonParser::ToJson(Level()), R"({"name":"unnamed","stars":[9],"speed":null})");
    // Decimal{199, 2} is 199 with two decimal places. The pattern leaves the width of the indent
    // open.
    EXPECT_THAT(JsonParser::ToJson(ValueMap{{"price", Decimal{199, 2}}}, true),
                testing::MatchesRegex("\\{\n +\"price\": 1.99\n\\}"));

    EXPECT_EQ(JsonParser::ToJson(Level{""}), "");
    EXPECT_TRUE(Logged("a level needs a name", LogType::Exception));
}

using TimeUtilTest = AppTest;

TEST_F(TimeUtilTest, StampsAreUtcAndTheFormattedTimeIsLocal) {
    clock->SetUtcOffset(-10h);
    clock->Advance(999ms);

    EXPECT_EQ(TimeUtil::GetCurrentTimeStamp(), 1'797'759'005'999);
    // Milliseconds are cut off, not rounded: 5.999 seconds still count as 5.
    EXPECT_EQ(TimeUtil::GetCurrentTimeStampSecond(), 1'797'759'005);
    EXPECT_EQ(TimeUtil::ConvertTimeSpanToDateTime(1'797'759'005'999), Clock::UtcNow());
    // The clock stands at 09:30:05 UTC on 20 December, so ten hours back also crosses into the day
    // before.
    EXPECT_EQ(TimeUtil::GetFormatCurrentTime(), "20261219T233005");
}

TEST(KivoSDKUtilsTest, HexColoursKeepTheByteScale) {
    // Every "#" is dropped, wherever it stands, and digits are read in pairs. "#ff#80#00#7"
    // becomes ff, 80, 00 and a lone 7, which is ignored, leaving alpha at 255. Digits after the
    // fourth pair are ignored too, and five digits are too few for a colour.
    const std::pair<const char*, Color> cases[] = {
        {"#00000040", {0, 0, 0, 64}},
        {"FF8000", {255, 128, 0, 255}},
        {"#ff#80#00#7", {255, 128, 0, 255}},
        {"0102030405", {1, 2, 3, 4}},
        {"#12345", {}},
        {"", {}},
    };
    for (const auto& [text, color] : cases) {
        EXPECT_EQ(KivoSDKUtils::HexToColor(text), color) << text;
    }
    // A number parser that stops at the first bad character would read "1g" as 1, and one that
    // accepts signs would read "-1"; both must throw.
    for (const char* text : {"zz0000", "001g00", "000000-1"}) {
        EXPECT_THROW(KivoSDKUtils::HexToColor(text), std::invalid_argument) << text;
    }
}

TEST(KivoSDKUtilsTest, TheSecondMapWinsAMerge) {
    EXPECT_EQ(KivoSDKUtils::MergeDictionary({{"a", 1}, {"b", 2}}, {{"c", 3}, {"a", 4}}),
              (ValueMap{{"a", 4}, {"b", 2}, {"c", 3}}));
}

TEST(DoublingWaitTest, DoublesWithoutEverOverflowing) {
    EXPECT_EQ(DoublingWait(-1), 1s);
    EXPECT_EQ(DoublingWait(6), 64s);
    // The exponent is held between 0 and 30. From 31 on, doubling would leave the range of a
    // signed 32-bit number, so the wait stays at 2^30 seconds.
    for (const std::int32_t exponent : {31, 64, std::numeric_limits<std::int32_t>::max()}) {
        EXPECT_EQ(DoublingWait(exponent), DoublingWait(30));
    }
}

} // namespace
} // namespace Kivo::Testing
