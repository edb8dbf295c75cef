#include <locale>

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

TEST(StringExtention, ParsesDatesOrFallsBack) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"2026-12-20", "2026-12-20 00:00:00"},      {" 2026-12-20T09:30:05 ", "2026-12-20 09:30:05"},
        {"2026/1/2 9:30", "2026-01-02 09:30:00"},   {"12/20/2026 09:30:05", "2026-12-20 09:30:05"},
        {"2026-02-30", "1970-01-01 00:00:00"},      {"12/11/10", "1970-01-01 00:00:00"},
        {"2026-12-20 soon", "1970-01-01 00:00:00"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(FormatDateTime(ToDateTime(text), "%Y-%m-%d %H:%M:%S"), expected) << text;
    }
}

} // namespace
} // namespace Kivo
