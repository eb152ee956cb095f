// Checks of the shipped translation tables under resources/Localization: every language's table
// parses, carries exactly the English keys, has no blank text, and keeps the composite format items
// ("{0}", "{1:F2}") of the English text, so formatting a translated text never fails or drops a value.
// Every key the sources hand to a lookup as a literal is in every table, so no text shows as its key.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace
{

constexpr std::array<std::string_view, 8> kLanguages = {"English", "Japanese", "Korean", "SimplifiedChinese",
                                                        "German",  "Spanish",  "French", "Italian"};

struct LoadedTable
{
    nlohmann::ordered_json table;  ///< members in file order (the order reverse lookups walk)
    std::vector<std::string> duplicateKeys;
    std::string error;  ///< empty when the file was read and parsed
};

std::filesystem::path TablePath(std::string_view language)
{
    return std::filesystem::path(MORVANE_TEST_RESOURCES) / "Localization" / (std::string(language) + ".json");
}

LoadedTable LoadTable(std::string_view language)
{
    LoadedTable result;
    std::ifstream file(TablePath(language), std::ios::binary);
    if (!file)
    {
        result.error = "cannot open " + TablePath(language).string();
        return result;
    }
    std::stringstream text;
    text << file.rdbuf();

    // A duplicated key would silently replace the earlier text, so it is collected while parsing.
    std::set<std::string> seen;
    const auto onEvent = [&](int depth, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json& parsed)
    {
        if (depth == 1 && event == nlohmann::ordered_json::parse_event_t::key &&
            !seen.insert(parsed.get<std::string>()).second)
        {
            result.duplicateKeys.push_back(parsed.get<std::string>());
        }
        return true;
    };
    try
    {
        result.table = nlohmann::ordered_json::parse(text.str(), onEvent);
    }
    catch (const nlohmann::json::parse_error& e)
    {
        result.error = e.what();
    }
    return result;
}

/// The format items of a composite format text ("{0}", "{1,5}", "{2:F1}") in order of appearance, or
/// none when the text is not a valid composite format (an unmatched brace or a non-numeric index).
/// "{{" and "}}" are literal braces.
std::optional<std::vector<std::string>> FormatItems(std::string_view text)
{
    std::vector<std::string> items;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '}')
        {
            if (i + 1 < text.size() && text[i + 1] == '}')
            {
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (text[i] != '{')
            continue;
        if (i + 1 < text.size() && text[i + 1] == '{')
        {
            ++i;
            continue;
        }
        const std::size_t close = text.find('}', i);
        if (close == std::string_view::npos)
            return std::nullopt;
        const std::string_view item = text.substr(i + 1, close - i - 1);
        const std::size_t indexEnd = std::min(item.find_first_of(",:"), item.size());
        const std::string_view index = item.substr(0, indexEnd);
        if (index.empty() || !std::all_of(index.begin(), index.end(), [](char c) { return std::isdigit(c); }))
            return std::nullopt;
        if (item.find('{') != std::string_view::npos)
            return std::nullopt;
        items.emplace_back(text.substr(i, close - i + 1));
        i = close;
    }
    return items;
}

bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

/// First key of the table, in file order, whose text equals `text`; empty when none does.
std::string FirstKeyWithText(const nlohmann::ordered_json& table, const std::string& text)
{
    for (const auto& [key, value] : table.items())
    {
        if (value.is_string() && value.get<std::string>() == text)
            return key;
    }
    return {};
}

class LocalizationTablesTest : public testing::TestWithParam<std::string_view>
{
protected:
    static void SetUpTestSuite()
    {
        s_english = new LoadedTable(LoadTable("English"));
    }
    static void TearDownTestSuite()
    {
        delete s_english;
        s_english = nullptr;
    }

    static const nlohmann::ordered_json& English()
    {
        return s_english->table;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_english->error.empty()) << s_english->error;
        ASSERT_TRUE(English().is_object());
        _loaded = LoadTable(GetParam());
        ASSERT_TRUE(_loaded.error.empty()) << _loaded.error;
        ASSERT_TRUE(_loaded.table.is_object()) << GetParam() << " is not a JSON object";
    }

    const nlohmann::ordered_json& Table() const
    {
        return _loaded.table;
    }

    LoadedTable _loaded;

private:
    static inline LoadedTable* s_english = nullptr;
};

TEST_P(LocalizationTablesTest, EveryTextIsNonBlankAndEveryKeyUnique)
{
    EXPECT_TRUE(_loaded.duplicateKeys.empty()) << "duplicated keys, first: " << _loaded.duplicateKeys.front();
    for (const auto& [key, value] : Table().items())
    {
        ASSERT_TRUE(value.is_string()) << key << " is not a text";
        EXPECT_FALSE(IsBlank(value.get<std::string>())) << key << " has a blank text";
    }
}

TEST_P(LocalizationTablesTest, HoldsExactlyTheEnglishKeys)
{
    for (const auto& [key, value] : English().items())
        EXPECT_TRUE(Table().contains(key)) << GetParam() << " lacks " << key;
    for (const auto& [key, value] : Table().items())
        EXPECT_TRUE(English().contains(key)) << GetParam() << " has " << key << ", which English lacks";
    // A few hundred keys are shown by the application; a truncated file would still pass the checks above
    // only if English were truncated alike.
    EXPECT_GT(English().size(), 400u);
}

TEST_P(LocalizationTablesTest, FormatItemsMatchEnglish)
{
    for (const auto& [key, value] : Table().items())
    {
        if (!value.is_string() || !English().contains(key))
            continue;
        const auto items = FormatItems(value.get<std::string>());
        ASSERT_TRUE(items.has_value()) << GetParam() << " " << key << " is not a valid format: " << value;
        auto expected = FormatItems(English()[key].get<std::string>());
        ASSERT_TRUE(expected.has_value()) << "English " << key << " is not a valid format";
        auto actual = *items;
        // Word order differs between languages, so the items are compared as a multiset.
        std::sort(actual.begin(), actual.end());
        std::sort(expected->begin(), expected->end());
        EXPECT_EQ(actual, *expected) << GetParam() << " " << key << ": " << value;
    }
}

// A dial finds out how many decimals to show by looking its title text up in the table and taking the
// first key with that text: club path, face to path (listed under "ClubSelection_FacePath") and face to
// target get one decimal, smash factor (whose dial is titled "Practice_SmashFactor") gets two. Another
// key with the same text placed earlier would silently change the decimals.
TEST_P(LocalizationTablesTest, DialTitlesLeadBackToTheirDecimalKeys)
{
    struct Case
    {
        const char* titleKey;
        const char* expectedKey;
    };
    constexpr std::array<Case, 5> kCases = {{
        {"NumericDisplay_ClubPath_Title", "NumericDisplay_ClubPath_Title"},
        {"NumericDisplay_FaceToPath_Title", "ClubSelection_FacePath"},
        {"ClubSelection_FacePath", "ClubSelection_FacePath"},
        {"NumericDisplay_FaceToTarget_Title", "NumericDisplay_FaceToTarget_Title"},
        {"Practice_SmashFactor", "NumericDisplay_SmashFactor_Title"},
    }};
    for (const Case& c : kCases)
    {
        ASSERT_TRUE(Table().contains(c.titleKey)) << c.titleKey;
        EXPECT_EQ(FirstKeyWithText(Table(), Table()[c.titleKey].get<std::string>()), c.expectedKey)
            << GetParam() << ": text of " << c.titleKey;
    }
}

/// The key of a lookup whose name ends just before `at` in `code`: the call's first text literal
/// when it is its first argument or comes right after a comma, as in
/// `SetLocalizedText(label, "Family_Item")`. Empty when the call hands no literal.
std::string LiteralKeyOfCall(const std::string& code, std::size_t at)
{
    while (at < code.size() && std::isspace(static_cast<unsigned char>(code[at])) != 0)
        ++at;
    if (at >= code.size() || code[at] != '(')
        return {};
    const std::size_t quote = code.find_first_of(";()\"", at + 1);
    if (quote == std::string::npos || code[quote] != '"')
        return {};
    std::string_view before(code.data() + at + 1, quote - at - 1);
    while (!before.empty() && std::isspace(static_cast<unsigned char>(before.back())) != 0)
        before.remove_suffix(1);
    const bool argumentBefore = quote > at + 1;
    if (argumentBefore && (before.empty() || before.back() != ','))
        return {};
    const std::size_t end = code.find_first_of("\"\\", quote + 1);
    if (end == std::string::npos || code[end] != '"' || end == quote + 1)
        return {};
    return code.substr(quote + 1, end - quote - 1);
}

/// Argument `index` (0-based) of the call whose name ends just before `at`, when it is one text
/// literal: `LocalizedLabel("Title", card, "Family_Item", 18, ink)` has "Family_Item" at 2.
std::string LiteralArgument(const std::string& code, std::size_t at, int index)
{
    while (at < code.size() && std::isspace(static_cast<unsigned char>(code[at])) != 0)
        ++at;
    if (at >= code.size() || code[at] != '(')
        return {};
    int depth = 0;
    int argument = 0;
    std::size_t start = at + 1;
    for (std::size_t i = at + 1; i < code.size(); ++i)
    {
        const char c = code[i];
        if (c == '"')
        {
            while (++i < code.size() && code[i] != '"')
                i += code[i] == '\\' ? 1 : 0;
            continue;
        }
        if (c == '(' || c == '{' || c == '[')
            ++depth;
        else if ((c == ')' || c == '}' || c == ']') && depth > 0)
            --depth;
        else if (depth == 0 && (c == ',' || c == ')'))
        {
            if (argument == index)
            {
                std::string_view text(code.data() + start, i - start);
                while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0)
                    text.remove_prefix(1);
                while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0)
                    text.remove_suffix(1);
                const bool literal = text.size() > 2 && text.front() == '"' && text.back() == '"' &&
                                     text.substr(1, text.size() - 2).find_first_of("\"\\") == std::string_view::npos;
                return literal ? std::string(text.substr(1, text.size() - 2)) : std::string();
            }
            if (c == ')')
                return {};
            ++argument;
            start = i + 1;
        }
        else if (depth == 0 && c == ';')
            return {};
    }
    return {};
}

/// The keys a source file hands to a lookup (`GetLocalizedString`, `Localized`, `SetLocalizedText`,
/// `SetLocalizedTextFormat`, the shell widgets' `LocalizeCaption`, `LocalizedLabel` and
/// `LocalizedButton`) as literal text.
std::vector<std::string> LiteralKeysOf(const std::string& code)
{
    std::vector<std::string> keys;
    constexpr std::string_view kStem = "Localized";
    for (std::size_t at = code.find(kStem); at != std::string::npos; at = code.find(kStem, at + 1))
    {
        std::size_t end = at + kStem.size();
        const auto follows = [&](std::string_view word) { return code.compare(end, word.size(), word) == 0; };
        const auto precededBy = [&](std::string_view word)
        { return at >= word.size() && code.compare(at - word.size(), word.size(), word) == 0; };
        // The shell's localised label and button take their object's name and parent first.
        if (follows("Label(") || follows("Button("))
        {
            end += follows("Label(") ? 5 : 6;
            if (std::string key = LiteralArgument(code, end, 2); !key.empty())
                keys.push_back(std::move(key));
            continue;
        }
        if (follows("TextFormat") && precededBy("Set"))
            end += 10;
        else if (follows("Text") && precededBy("Set"))
            end += 4;
        else if (follows("String") && precededBy("Get"))
            end += 6;
        if (std::string key = LiteralKeyOfCall(code, end); !key.empty())
            keys.push_back(std::move(key));
    }
    // The shell widgets' button captions take their key the same way.
    constexpr std::string_view kCaption = "LocalizeCaption";
    for (std::size_t at = code.find(kCaption); at != std::string::npos; at = code.find(kCaption, at + 1))
        if (std::string key = LiteralKeyOfCall(code, at + kCaption.size()); !key.empty())
            keys.push_back(std::move(key));
    return keys;
}

/// The keys the sources under src/ hand to a lookup as literal text, with a file that asks for each.
const std::map<std::string, std::string>& KeysAskedForInTheSources()
{
    static const std::map<std::string, std::string> keys = []
    {
        std::map<std::string, std::string> found;
        const std::filesystem::path sources = std::filesystem::path(MORVANE_SOURCE_DIR) / "src";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(sources))
        {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            std::ifstream file(entry.path(), std::ios::binary);
            std::stringstream text;
            text << file.rdbuf();
            for (std::string& key : LiteralKeysOf(text.str()))
                found.emplace(std::move(key), std::filesystem::relative(entry.path(), sources).string());
        }
        return found;
    }();
    return keys;
}

TEST_P(LocalizationTablesTest, HoldsEveryKeyTheCodeAsksFor)
{
    const auto& keys = KeysAskedForInTheSources();
    // The scan itself must see the lookups, the disconnected popup's among them.
    ASSERT_TRUE(keys.contains("Popup_UnitDisconnectedHeader"));
    ASSERT_TRUE(keys.contains("Popup_UnitDisconnectedText"));
    for (const auto& [key, file] : keys)
        EXPECT_TRUE(Table().contains(key)) << GetParam() << " lacks " << key << ", asked for in " << file;
}

TEST(LocalizationKeyScan, FindsTheLiteralKeyOfEachKindOfLookup)
{
    struct Case
    {
        const char* code;
        std::vector<std::string> keys;
    };
    const std::vector<Case> cases = {
        {R"(SetLocalizedText(label, "Menu_Title");)", {"Menu_Title"}},
        {R"(SetLocalizedTextFormat(*text, "Page_Of", {a, b}))", {"Page_Of"}},
        {R"(GetLocalizedString ("Units_Yards"))", {"Units_Yards"}},
        {R"(Localized("A_B") + Localized("C_D"))", {"A_B", "C_D"}},
        {R"(ui::LocalizeCaption(button, "Menu_Ok");)", {"Menu_Ok"}},
        {R"(ui::LocalizedLabel("Title", f(card, "x"), "Menu_Title", 18, ink);)", {"Menu_Title"}},
        {R"(ui::LocalizedButton(name, card, "Menu_Back", {120.0f, 44.0f}, false);)", {"Menu_Back"}},
        {R"(ui::LocalizedButton("Close", card, closeKey, {1, 2}, false);)", {}},
        {R"(SetLocalizedText(label, key); Localized(Pick("X_Y")))", {}},
        {R"(IsLocalizedString("No_Key") SetLocalizedText(f(x), "After_Call"))", {}},
        {R"(SetLocalizedText(label "Missing_Comma"))", {}},
        {R"(Localized("Escaped\"Quote"))", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LiteralKeysOf(c.code), c.keys) << c.code;
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LocalizationTablesTest, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<std::string_view>& info)
                         { return std::string(info.param); });

TEST(LocalizationFormatItems, AcceptsCompositeFormatsAndRejectsBrokenOnes)
{
    EXPECT_EQ(FormatItems("Page {0} of {1}"), (std::vector<std::string>{"{0}", "{1}"}));
    EXPECT_EQ(FormatItems("{1:F2} / {0,5}"), (std::vector<std::string>{"{1:F2}", "{0,5}"}));
    EXPECT_EQ(FormatItems("{{literal}} {0}"), (std::vector<std::string>{"{0}"}));
    EXPECT_EQ(FormatItems("no items"), std::vector<std::string>{});
    for (const char* broken : {"{0", "0}", "{}", "{a}", "{0{1}}", "{ 0}"})
        EXPECT_FALSE(FormatItems(broken).has_value()) << broken;
}

} // namespace
