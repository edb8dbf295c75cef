#include <chrono>
#include <cstdlib>
#include <ctime>
#include <locale>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "sdk/foundation/utilities/string_extention.h"

namespace Kivo {
namespace {

using namespace StringExtention;

TEST(StringExtention, RewritesText) {
    const std::pair<std::string, std::string_view> cases[] = {
        {UppercaseFirst("élan vital"), "Élan vital"},
        {LowercaseFirst("ЯБЛОКО"), "яБЛОКО"},
        {UppercaseFirst(""), ""},
        {ToSpacedCamelCase("maxHP of Héros"), "Max H P of Héros"},
        {ToUnixLineEndings("a\r\nb\r\r\nc\n"), "a\nb\n\nc\n"},
        {RemoveString("aabbc", "ab", std::string("ab"), ""), "c"},
        {LastWord("a/b/"), ""},
        {FillFormat("{1} {0} {1}", 5, true), "True 5 True"},
        {AppendFormat("{0}", "{0}", "x"), "{0}x"},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
    EXPECT_THROW(FillFormat("{1}", 5), std::runtime_error);
}

TEST(StringExtention, EveryKindOfAbsentTextIsNullOrEmpty) {
    const char* none = nullptr;
    EXPECT_TRUE(IsNullOrEmpty(none) && IsNullOrEmpty(nullptr) && IsNullOrEmpty(std::nullopt));
    EXPECT_TRUE(IsNullOrEmpty(std::optional<std::string>()) && IsNullOrEmpty(std::string()));
    EXPECT_TRUE(IsNotNullAndEmpty(" ") && IsNotNullAndEmpty(std::optional<std::string>("a")));
}

TEST(StringExtention, WhiteSpaceOfEveryScriptTrimsAway) {
    EXPECT_TRUE(IsTrimNullOrEmpty("") && IsTrimNullOrEmpty(" \t\r\n"));
    EXPECT_TRUE(IsTrimNullOrEmpty("\u3000\u00a0\u2009\u0085"));
    EXPECT_TRUE(IsTrimNotNullAndEmpty("\u3000a\u3000") && IsTrimNotNullAndEmpty("\u200b"));
    const char* none = nullptr;
    EXPECT_THROW(IsTrimNullOrEmpty(none), std::invalid_argument);
    EXPECT_THROW(IsTrimNotNullAndEmpty(nullptr), std::invalid_argument);
}

TEST(StringExtention, FindsOnlyTheCommonChineseBlock) {
    EXPECT_TRUE(HasChinese("a\u4e00"));
    EXPECT_TRUE(HasChinese("\u9fa5"));
    EXPECT_FALSE(HasChinese("\u4dff\u9fa6かな\xE4"));
}

TEST(StringExtention, ParsesWholeNumbersOrFallsBack) {
    EXPECT_EQ(ToInt(" -12 ", 7), -12);
    EXPECT_EQ(ToFloat("1.5e1", 7), 15);
    for (const char* text : {"", "12a", "1.5", "2147483648", "0x10"}) {
        EXPECT_EQ(ToInt(text, 7), 7) << text;
    }
    for (const char* text : {"", "1,5", "1e99"}) {
        EXPECT_EQ(ToFloat(text, 7), 7) << text;
    }
}

TEST(StringExtention, ParsesInTheDevicesCulture) {
    struct DecimalComma final : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    EXPECT_EQ(ToFloat("1,5"), 1.5F);
    std::locale::global(previous);
}

/// Sets the process's time zone until the end of the scope.
class TimeZone final {
public:
    explicit TimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) {
            _previous = previous;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;
    ~TimeZone() {
        if (_previous) {
            setenv("TZ", _previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> _previous;
};

std::string WithMilliseconds(DateTime time) {
    return FormatDateTime(time, "%Y-%m-%d %H:%M:%S") +
           Format(".{0:03}", (time.time_since_epoch() % std::chrono::seconds(1)).count());
}

TEST(StringExtention, ParsesDatesOrFallsBack) {
    constexpr std::string_view Fallback = "1970-01-01 00:00:00.000";
    const struct {
        std::string_view text;
        std::string_view inUtc;
        std::string_view inNewYork;
    } cases[] = {
        {"2026-12-20", "2026-12-20 00:00:00.000", "2026-12-20 00:00:00.000"},
        {" 2026-12-20T09:30:05 ", "2026-12-20 09:30:05.000", "2026-12-20 09:30:05.000"},
        {"2026/1/2 9:30", "2026-01-02 09:30:00.000", "2026-01-02 09:30:00.000"},
        {"12/20/2026 09:30:05", "2026-12-20 09:30:05.000", "2026-12-20 09:30:05.000"},
        {"2026-12-20T09:30:05.250", "2026-12-20 09:30:05.250", "2026-12-20 09:30:05.250"},
        {"2026-12-20T09:30:05.1234567", "2026-12-20 09:30:05.123", "2026-12-20 09:30:05.123"},
        {"2026-12-20T09:30:05Z", "2026-12-20 09:30:05.000", "2026-12-20 04:30:05.000"},
        {"2026-12-20 09:30:05.250+01:00", "2026-12-20 08:30:05.250", "2026-12-20 03:30:05.250"},
        {"2026-12-20T09:30:05.1-05:30", "2026-12-20 15:00:05.100", "2026-12-20 10:00:05.100"},
        {"2026-12-20T09:30+0100", "2026-12-20 08:30:00.000", "2026-12-20 03:30:00.000"},
        {"2026-12-20T23:30:05.25-01", "2026-12-21 00:30:05.250", "2026-12-20 19:30:05.250"},
        {"12/20/2026 09:30:05.5Z", "2026-12-20 09:30:05.500", "2026-12-20 04:30:05.500"},
        // A zone's summer time counts at the instant read, also past the end of a 32-bit time_t.
        {"2026-07-01T12:00:00Z", "2026-07-01 12:00:00.000", "2026-07-01 08:00:00.000"},
        {"2040-07-01T12:00:00Z", "2040-07-01 12:00:00.000", "2040-07-01 08:00:00.000"},
        {"2026-02-30", Fallback, Fallback},
        {"12/11/10", Fallback, Fallback},
        {"2026-12-20 soon", Fallback, Fallback},
        {"2026-13-20T09:30:05Z", Fallback, Fallback},
        {"2026-02-30T09:30:05.250+01:00", Fallback, Fallback},
        {"2026-12-20T24:30:05Z", Fallback, Fallback},
        {"2026-12-20T09:30:05.Z", Fallback, Fallback},
        {"2026-12-20T09:30.250", Fallback, Fallback},
        {"2026-12-20T09:30:05ZZ", Fallback, Fallback},
        {"2026-12-20T09:30:05+15:00", Fallback, Fallback},
        {"2026-12-20T09:30:05+01:60", Fallback, Fallback},
        {"2026-12-20T09:30:05+1:00", Fallback, Fallback},
    };
    for (const char* zone : {"UTC0", "EST5EDT,M3.2.0,M11.1.0"}) {
        const TimeZone local(zone);
        for (const auto& [text, inUtc, inNewYork] : cases) {
            EXPECT_EQ(WithMilliseconds(ToDateTime(text)), zone[0] == 'U' ? inUtc : inNewYork)
                << text << " in " << zone;
        }
    }
}

} // namespace
} // namespace Kivo
