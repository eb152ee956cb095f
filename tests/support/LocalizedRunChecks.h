#pragma once

#include "support/ReadFile.h"

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace test
{

/// Checks of the texts a run of the application showed, shared by the end-to-end tests that walk
/// screens in several languages.
namespace localized
{

inline constexpr std::array<const char*, 8> kLanguages = {"English", "Japanese", "Korean", "SimplifiedChinese",
                                                          "German",  "Spanish",  "French", "Italian"};

/// The keys a run recorded with --record-keys; lookups of texts that are no key (a number handed
/// through) are left out.
[[nodiscard]] inline std::set<std::string> RecordedKeys(const std::filesystem::path& file)
{
    static const std::regex keyShape("[A-Za-z]+_[A-Za-z0-9_]+|(Easy|Med|Hard)[1-3]");
    std::set<std::string> keys;
    std::istringstream lines(ReadFile(file));
    for (std::string key; std::getline(lines, key);)
        if (std::regex_match(key, keyShape))
            keys.insert(key);
    return keys;
}

/// Each key missing from one of the eight shipped tables, as " KEY (Language)"; empty when none is.
[[nodiscard]] inline std::string KeysMissingFromTables(const std::set<std::string>& keys)
{
    std::string missing;
    for (const char* language : kLanguages)
    {
        const nlohmann::json table = nlohmann::json::parse(
            ReadFile(std::filesystem::path(MORVANE_TEST_RESOURCES) / "Localization" / (std::string(language) + ".json")),
            nullptr, false);
        if (!table.is_object())
        {
            missing += std::string(" (no table for ") + language + ")";
            continue;
        }
        for (const std::string& key : keys)
            if (!table.contains(key))
                missing += " " + key + " (" + language + ")";
    }
    return missing;
}

/// The active text elements of a dump-ui file: path to text.
[[nodiscard]] inline std::map<std::string, std::string> ActiveTexts(const std::filesystem::path& dumpFile)
{
    std::map<std::string, std::string> texts;
    const nlohmann::json dump = nlohmann::json::parse(ReadFile(dumpFile), nullptr, false);
    if (!dump.is_object() || !dump.contains("elements"))
        return texts;
    for (const auto& element : dump["elements"])
        if (element.value("active", false) && element.value("type", "") == "Text" && element.contains("text"))
            texts[element["path"].get<std::string>()] = element["text"].get<std::string>();
    return texts;
}

/// Each text shown at the same place as in English and with the same text, unless `staysAsItIs`
/// lets it; one "\n  PLACE: "TEXT"" each, empty when none is.
[[nodiscard]] inline std::string UntranslatedTexts(const std::map<std::string, std::string>& english,
                                                   const std::map<std::string, std::string>& other,
                                                   const std::function<bool(const std::string&)>& staysAsItIs)
{
    std::string untranslated;
    for (const auto& [where, text] : other)
        if (const auto it = english.find(where); it != english.end() && it->second == text && !staysAsItIs(text))
            untranslated += "\n  " + where + ": \"" + text + "\"";
    return untranslated;
}

/// The first replacement-glyph warning of a run (its output and the .log files of its data
/// folder), with its surroundings; empty when every character was drawn from the fonts.
[[nodiscard]] inline std::string ReplacementGlyphReport(const std::string& output, const std::filesystem::path& dataDir)
{
    std::string log = output;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir))
        if (entry.is_regular_file() && entry.path().extension() == ".log")
            log += ReadFile(entry.path());
    const auto at = log.find("drawn as a replacement");
    if (at == std::string::npos)
        return {};
    return log.substr(at > 300 ? at - 300 : 0, 600);
}

} // namespace localized

} // namespace test
