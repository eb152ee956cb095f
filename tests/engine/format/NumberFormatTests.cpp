#include "engine/format/Format.h"
#include "engine/format/NumberParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine
{
namespace
{

struct NumberCase
{
    const char* culture;
    const char* format;
    FormatArg value;
    const char* expected;
};

void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << "culture '" << c.culture << "' format \"" << c.format << "\" -> \"" << c.expected << "\"";
}

class NumberFormats : public testing::TestWithParam<NumberCase>
{
};

TEST_P(NumberFormats, WritesTheExpectedText)
{
    const NumberCase& c = GetParam();
    const FormatOptions options{&Culture::Get(c.culture)};
    EXPECT_EQ(Format(options, c.format, c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Standard, NumberFormats,
    testing::Values(
        NumberCase{"en-US", "{0:F1} yds", 123.45, "123.5 yds"},
        // 1.005 is held as 1.00499999999999989...; its 15 digits are 1.00500000000000
        NumberCase{"en-US", "{0:F2}", 1.005, "1.01"}, NumberCase{"en-US", "{0:F0}", 2.5, "3"},
        NumberCase{"en-US", "{0:F0}", -2.5, "-3"}, NumberCase{"en-US", "{0:F2}", -0.001, "0.00"},
        NumberCase{"en-US", "{0:F3}", 42, "42.000"}, NumberCase{"en-US", "{0:F}", 1.0 / 3.0, "0.33"},
        NumberCase{"en-US", "{0:F2}", 0.145f, "0.15"}, NumberCase{"en-US", "{0:N0}", 1234567.5, "1,234,568"},
        NumberCase{"en-US", "{0:N2}", -1234.5, "-1,234.50"}, NumberCase{"en-US", "{0:P0}", 0.5, "50%"},
        NumberCase{"en-US", "{0:P1}", -0.1234, "-12.3%"}, NumberCase{"en-US", "{0:D5}", 42, "00042"},
        NumberCase{"en-US", "{0:D}", -7, "-7"}, NumberCase{"en-US", "{0:X}", 255, "FF"},
        NumberCase{"en-US", "{0:x4}", 26, "001a"}, NumberCase{"en-US", "{0:E}", 12345.678, "1.234568E+004"},
        NumberCase{"en-US", "{0:e2}", -0.00012, "-1.20e-004"}, NumberCase{"en-US", "{0:G3}", 12345.0, "1.23E+04"},
        NumberCase{"en-US", "{0:G}", 0.5, "0.5"}, NumberCase{"en-US", "{0:R}", 0.1, "0.1"},
        NumberCase{"en-US", "{0:R}", 1.0 / 3.0, "0.33333333333333331"}, NumberCase{"en-US", "{0:R}", 0.1f, "0.1"},
        NumberCase{"de-DE", "{0:N2}", 1234567.891, "1.234.567,89"}, NumberCase{"de-DE", "{0:P1}", 0.256, "25,6 %"},
        NumberCase{"de-DE", "{0:F1}", 1.25, "1,3"}, NumberCase{"fr-FR", "{0:N0}", 1234567, "1\u00A0234\u00A0567"},
        NumberCase{"fr-FR", "{0:P0}", 0.25, "25 %"}, NumberCase{"es-ES", "{0:F2}", 3.14159, "3,14"},
        NumberCase{"it-IT", "{0:P0}", 0.25, "25%"}, NumberCase{"ja", "{0:N1}", 9876.54, "9,876.5"},
        NumberCase{"ko", "{0:P0}", 1.0, "100%"}, NumberCase{"zh-Hans", "{0:F1}", 2.25, "2.3"},
        NumberCase{"", "{0:P0}", 0.5, "50 %"}, NumberCase{"", "{0:N1}", 1234.56, "1,234.6"}));

INSTANTIATE_TEST_SUITE_P(
    DefaultText, NumberFormats,
    testing::Values(NumberCase{"en-US", "{0}", 0.1f, "0.1"}, NumberCase{"en-US", "{0}", 1.0f / 3.0f, "0.3333333"},
                    NumberCase{"en-US", "{0}", 1.0 / 3.0, "0.333333333333333"},
                    NumberCase{"en-US", "{0}", 0.1 + 0.2, "0.3"},
                    NumberCase{"en-US", "{0}", 12345678.0f, "1.234568E+07"}, NumberCase{"en-US", "{0}", 1e-5f, "1E-05"},
                    NumberCase{"en-US", "{0}", 0.0001, "0.0001"}, NumberCase{"en-US", "{0}", 1e15, "1E+15"},
                    NumberCase{"en-US", "{0}", 123456789012345.0, "123456789012345"},
                    NumberCase{"en-US", "{0}", -0.0, "0"}, NumberCase{"en-US", "{0}", 100.0f, "100"},
                    NumberCase{"en-US", "{0}", std::numeric_limits<double>::quiet_NaN(), "NaN"},
                    NumberCase{"en-US", "{0}", -std::numeric_limits<float>::infinity(), "-Infinity"},
                    NumberCase{"en-US", "{0}", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
                    NumberCase{"en-US", "{0}", std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
                    NumberCase{"de-DE", "{0}", 1.5, "1,5"}, NumberCase{"en-US", "{0}", true, "True"}));

INSTANTIATE_TEST_SUITE_P(
    Custom, NumberFormats,
    testing::Values(
        NumberCase{"en-US", "{0:0.000}", 3.14159, "3.142"}, NumberCase{"en-US", "{0:0.000}", 2, "2.000"},
        NumberCase{"en-US", "{0:0}", -0.4, "0"}, NumberCase{"en-US", "{0:00.##}", 1.5, "01.5"},
        NumberCase{"en-US", "{0:#.##}", 0.5, ".5"}, NumberCase{"en-US", "{0:#,##0.00}", 1234567.891, "1,234,567.89"},
        NumberCase{"en-US", "{0:#,#}", 1234567, "1,234,567"}, NumberCase{"en-US", "{0:0,,}", 1234567890, "1235"},
        NumberCase{"en-US", "{0:0.0%}", 0.1234, "12.3%"}, NumberCase{"en-US", "{0:+0;-0;zero}", 5, "+5"},
        NumberCase{"en-US", "{0:+0;-0;zero}", -5, "-5"}, NumberCase{"en-US", "{0:+0;-0;zero}", 0, "zero"},
        NumberCase{"en-US", "{0:0.0;(0.0);nil}", -0.01, "nil"}, NumberCase{"en-US", "{0:0;(0)}", -3, "(3)"},
        NumberCase{"en-US", "{0:0.00E+00}", 12345.0, "1.23E+04"}, NumberCase{"en-US", "{0:0.0e0}", 0.00042, "4.2e-4"},
        NumberCase{"en-US", "{0:0 'yds'}", 150.4, "150 yds"}, NumberCase{"en-US", "{0:0\\#}", 7, "7#"},
        NumberCase{"en-US", "{0:00}", 7, "07"}, NumberCase{"de-DE", "{0:#,##0.0}", 1234.56, "1.234,6"},
        NumberCase{"en-US", "{0:0}", 12345678901.0, "12345678901"}));

// Quoted and escaped characters are text: they neither split sections nor count as placeholders
// or exponents, and a backslash at the end shows nothing.
INSTANTIATE_TEST_SUITE_P(
    CustomLiterals, NumberFormats,
    testing::Values(NumberCase{"en-US", "{0:0';'0;(0)}", 5, "0;5"}, NumberCase{"en-US", "{0:0';'0;(0)}", -5, "(5)"},
                    NumberCase{"en-US", "{0:0\\;0;(0)}", -5, "(5)"}, NumberCase{"en-US", "{0:0\\;0}", 5, "0;5"},
                    NumberCase{"en-US", "{0:'#'0}", 5, "#5"}, NumberCase{"en-US", "{0:0 \"E0\"}", 5, "5 E0"},
                    NumberCase{"en-US", "{0:0.0E0 '0'}", 1234.0, "1.2E3 0"}, NumberCase{"en-US", "{0:0\\}", 5, "5"}));

INSTANTIATE_TEST_SUITE_P(
    Composite, NumberFormats,
    testing::Values(NumberCase{"en-US", "[{0,5}]", 42, "[   42]"}, NumberCase{"en-US", "[{0,-5}]", 42, "[42   ]"},
                    NumberCase{"en-US", "[{0,6:F1}]", 3.14159, "[   3.1]"}, NumberCase{"en-US", "{{{0}}}", 7, "{7}"},
                    NumberCase{"en-US", "{0}°", "dir", "dir°"}, NumberCase{"en-US", "{0}", FormatArg(), ""}));

TEST(Format, HalfEvenRoundingWhenAsked)
{
    const FormatOptions even{&Culture::EnUs(), MidpointRounding::ToEven};
    EXPECT_EQ(Format(even, "{0:F2} {1:F0} {2:F0} {3:F1}", 0.125, 2.5, 3.5, 0.145f), "0.12 2 4 0.1");
    EXPECT_EQ(Format(even, "{0:0.0}", 0.25), "0.2");
    EXPECT_EQ(Format(FormatOptions{&Culture::EnUs()}, "{0:F2} {1:F0} {2:F0}", 0.125, 2.5, 3.5), "0.13 3 4");
}

TEST(Format, UsesTheCurrentCultureUnlessTold)
{
    const Culture& before = Culture::Current();
    ASSERT_TRUE(Culture::SetCurrent("de-DE"));
    EXPECT_EQ(Format("{0:F1}", 1.25), "1,3");
    EXPECT_EQ(ToText(2.5), "2,5");
    EXPECT_EQ(ToInvariantText(2.5), "2.5");
    EXPECT_EQ(FormatInvariant("{0:N1}", 1234.5), "1,234.5");
    EXPECT_FALSE(Culture::SetCurrent("xx-YY"));
    EXPECT_EQ(Culture::Current().Name(), "de-DE");
    Culture::SetCurrent(before);
}

TEST(Format, CultureLookupAcceptsAliases)
{
    EXPECT_EQ(Culture::Get("zh-CN").Name(), "zh-Hans");
    EXPECT_EQ(Culture::Get("ja-JP").Name(), "ja");
    EXPECT_EQ(Culture::Get("de_de").Name(), "de-DE");
    EXPECT_EQ(Culture::Get("unknown").Name(), "en-US");
    EXPECT_EQ(Culture::Find("unknown"), nullptr);
    EXPECT_EQ(Culture::Get("").Name(), "");
}

class MalformedFormats : public testing::TestWithParam<const char*>
{
};

TEST_P(MalformedFormats, ThrowAndTryFormatGivesNothing)
{
    const FormatArg args[] = {1};
    EXPECT_THROW((void)FormatWith(FormatOptions{}, GetParam(), args), FormatError);
    EXPECT_FALSE(TryFormatWith(FormatOptions{}, GetParam(), args).has_value());
}

INSTANTIATE_TEST_SUITE_P(Texts, MalformedFormats,
                         testing::Values("{1}", "{0", "{", "}", "{x}", "{0,}", "{0:F2", "{0:Q}", "{0:D2}extra{0:Z9}"));

TEST(Format, FloatingPointRejectsIntegerOnlyFormats)
{
    EXPECT_THROW((void)Format("{0:D2}", 1.5), FormatError);
    EXPECT_THROW((void)Format("{0:X}", 1.5f), FormatError);
}

struct ParseCase
{
    const char* culture;
    const char* text;
    std::optional<double> expected;
};

class NumberParsing : public testing::TestWithParam<ParseCase>
{
};

TEST_P(NumberParsing, ReadsOrRejects)
{
    const ParseCase& c = GetParam();
    const auto value = number_parse::ParseDouble(c.text, Culture::Get(c.culture));
    ASSERT_EQ(value.has_value(), c.expected.has_value()) << c.text;
    if (value)
    {
        EXPECT_EQ(*value, *c.expected) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, NumberParsing,
                         testing::Values(ParseCase{"", "12.5", 12.5}, ParseCase{"", "  -3.25e2 ", -325.0},
                                         ParseCase{"", "+1E-3", 0.001}, ParseCase{"", "1,2.5", 12.5},
                                         ParseCase{"", "1,234", 1234.0}, ParseCase{"", ".5", 0.5},
                                         ParseCase{"", "5.", 5.0}, ParseCase{"de-DE", "1.234,5", 1234.5},
                                         ParseCase{"fr-FR", "3,75", 3.75}, ParseCase{"", "", std::nullopt},
                                         ParseCase{"", "abc", std::nullopt}, ParseCase{"", "1.2.3", std::nullopt},
                                         ParseCase{"", "1e", std::nullopt}, ParseCase{"", "12px", std::nullopt},
                                         ParseCase{"", ",5", std::nullopt}, ParseCase{"", "-", std::nullopt},
                                         ParseCase{"", "1e999", std::numeric_limits<double>::infinity()},
                                         ParseCase{"", "-Infinity", -std::numeric_limits<double>::infinity()}));

TEST(NumberParsing, FloatIsRoundedOnceAndIntegersAreChecked)
{
    // Closest float to 16777217 by a single rounding (ties to even) is 16777216.
    EXPECT_EQ(number_parse::ParseFloat("16777217"), 16777216.0f);
    EXPECT_EQ(number_parse::ParseFloat("0.1"), 0.1f);
    EXPECT_TRUE(std::isnan(*number_parse::ParseDouble("NaN")));
    EXPECT_EQ(number_parse::ParseInt32(" 42 "), 42);
    EXPECT_EQ(number_parse::ParseInt32("-2147483648"), std::numeric_limits<int>::min());
    EXPECT_FALSE(number_parse::ParseInt32("2147483648").has_value());
    EXPECT_FALSE(number_parse::ParseInt64("1.5").has_value());
    EXPECT_FALSE(number_parse::ParseInt64("").has_value());
}

TEST(NumberParsing, DefaultTextReadsBackToTheSameFloat)
{
    for (const float value : {0.1f, 1.0f / 3.0f, 123456.7f, 1e-7f, -42.125f, 3.4028235e38f})
    {
        const auto back = number_parse::ParseFloat(Format(FormatOptions::Invariant(), "{0:R}", value));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, value);
    }
}

TEST(ReplaceAllTest, ReplacesLeftToRightWithoutRescanningWhatItWrote)
{
    EXPECT_EQ(ReplaceAll("a%B0b%B0", "%B0", "\xC2\xB0"), "a\xC2\xB0" "b\xC2\xB0");
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAll("", "a", "b"), "");
}

} // namespace
} // namespace engine
