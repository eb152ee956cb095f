#pragma once

#include "engine/storage/KeyValueStore.h"
#include "support/ExecutableRun.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

/// The walks of screens in several languages draw every screen again in each language; the
/// sanitizer build leaves them to the screen census, whose English run checks the same controls
/// and keys there.
#ifdef MORVANE_SANITIZED_BUILD
#define MORVANE_SKIP_LANGUAGE_WALK() GTEST_SKIP() << "the language walks run in the optimised build"
#else
#define MORVANE_SKIP_LANGUAGE_WALK() static_cast<void>(0)
#endif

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

/// The active text elements of a dump-ui file that show something: path to text.
[[nodiscard]] inline std::map<std::string, std::string> ActiveTexts(const std::filesystem::path& dumpFile)
{
    std::map<std::string, std::string> texts;
    const nlohmann::json dump = nlohmann::json::parse(ReadFile(dumpFile), nullptr, false);
    if (!dump.is_object() || !dump.contains("elements"))
        return texts;
    for (const auto& element : dump["elements"])
        if (element.value("active", false) && element.value("type", "") == "Text" && element.contains("text") &&
            !element["text"].get<std::string>().empty())
            texts[element["path"].get<std::string>()] = element["text"].get<std::string>();
    return texts;
}

/// A screen a walk visits: the name its records are filed under and the path of its root, under
/// which its texts lie (empty: every text of the dump counts).
struct Screen
{
    std::string name;
    std::string root;
};

/// Where a walk keeps what its visits record, each file named LANGUAGE-SCREEN: the dump-ui files in
/// `dumps` (the test's own folder) and the pictures in `pictures`, left for a person to look at.
struct WalkRecords
{
    std::filesystem::path dumps;
    std::filesystem::path pictures;

    /// Script lines of a visit: let the screen settle `settle` seconds, check it with census under
    /// `censusRoot` (no check when empty), dump its texts and keep its picture.
    [[nodiscard]] std::string Visit(const std::string& language, const std::string& name, const std::string& censusRoot,
                                    const std::string& settle = "0.4") const
    {
        const std::string file = language + "-" + name;
        return "seconds " + settle + "\n" + (censusRoot.empty() ? "" : "census " + name + " " + censusRoot + "\n") +
               "dump-ui " + (dumps / (file + ".json")).string() + "\nscreenshot " +
               (pictures / (file + ".png")).string() + "\n";
    }

    /// A visit that checks the screen under its own root.
    [[nodiscard]] std::string Visit(const std::string& language, const Screen& screen,
                                    const std::string& settle = "0.4") const
    {
        return Visit(language, screen.name, screen.root, settle);
    }

    /// The texts a language's walk showed on `screens`, each under its screen's root: "SCREEN PATH"
    /// to text.
    [[nodiscard]] std::map<std::string, std::string> ShownTexts(const std::string& language,
                                                                const std::vector<Screen>& screens) const
    {
        std::map<std::string, std::string> texts;
        for (const Screen& screen : screens)
            for (const auto& [path, text] : ActiveTexts(dumps / (language + "-" + screen.name + ".json")))
                if (screen.root.empty() || path.starts_with(screen.root + "/"))
                    texts[screen.name + " " + path] = text;
        return texts;
    }
};

/// The records of a walk kept in `dumps` and in test-artifacts/`artifacts`, which is created.
[[nodiscard]] inline WalkRecords RecordsIn(const std::filesystem::path& dumps, const std::string& artifacts)
{
    WalkRecords records{dumps, std::filesystem::path(MORVANE_BINARY_DIR) / "test-artifacts" / artifacts};
    std::filesystem::create_directories(records.pictures);
    return records;
}

/// Empties `dataFolder` and writes the prefs.json a run on it reads at start, set to `language`:
/// what an earlier run stored there (a signed-in user's language among it) would otherwise decide
/// the language instead.
inline void StartFreshIn(const std::filesystem::path& dataFolder, const std::string& language)
{
    std::filesystem::remove_all(dataFolder);
    engine::KeyValueStore store(dataFolder / engine::KeyValueStore::kFileName);
    store.SetString("Localization", language);
    if (!store.Save())
        ADD_FAILURE() << "cannot write the language into " << dataFolder;
}

/// True when the run found no way to draw offscreen on this machine, so that its screens were never shown.
[[nodiscard]] inline bool CannotDraw(const RunResult& run)
{
    return run.output.find("cannot draw") != std::string::npos;
}

/// Words that read the same in every language of the tables, as the screens show them: units, file
/// types, the club name and the distance the screens show as golfers say them everywhere.
inline const std::set<std::string> kSameInEveryLanguage = {"YD", "MPH", "RPM", "PDF", "Carry", "DRIVER"};

/// True for a text that needs no translation: it is one of `extras` as a whole, or each of its
/// words (runs of letters) is a single letter or one of `kSameInEveryLanguage` or `extras`. A text
/// without letters (numbers, dates, symbols) passes.
[[nodiscard]] inline bool StaysAsItIs(const std::string& text, const std::set<std::string>& extras)
{
    if (extras.contains(text))
        return true;
    std::string word;
    for (std::size_t i = 0; i <= text.size(); ++i)
    {
        const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
        if (std::isalpha(c) != 0)
        {
            word += static_cast<char>(c);
            continue;
        }
        if (word.size() > 1 && !kSameInEveryLanguage.contains(word) && !extras.contains(word))
            return false;
        word.clear();
    }
    return true;
}

/// Each text shown at the same place as in English and with the same text, unless `staysAsItIs`
/// (given the place and the text) lets it; one "\n  PLACE: "TEXT"" each, empty when none is.
[[nodiscard]] inline std::string
UntranslatedTexts(const std::map<std::string, std::string>& english, const std::map<std::string, std::string>& other,
                  const std::function<bool(const std::string& where, const std::string& text)>& staysAsItIs)
{
    std::string untranslated;
    for (const auto& [where, text] : other)
        if (const auto it = english.find(where); it != english.end() && it->second == text && !staysAsItIs(where, text))
            untranslated += "\n  " + where + ": \"" + text + "\"";
    return untranslated;
}

/// The same, for texts that stay as they are by `StaysAsItIs` with the test's `extras` alone.
[[nodiscard]] inline std::string UntranslatedTexts(const std::map<std::string, std::string>& english,
                                                   const std::map<std::string, std::string>& other,
                                                   const std::set<std::string>& extras)
{
    return UntranslatedTexts(
        english, other, [&extras](const std::string&, const std::string& text) { return StaysAsItIs(text, extras); });
}

/// The first replacement-glyph warning of a run (its output and the .log and .txt files of its data
/// folder), with its surroundings; empty when every character was drawn from the fonts.
[[nodiscard]] inline std::string ReplacementGlyphReport(const std::string& output, const std::filesystem::path& dataDir)
{
    std::string log = output;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir))
        if (entry.is_regular_file() && (entry.path().extension() == ".log" || entry.path().extension() == ".txt"))
            log += ReadFile(entry.path());
    const auto at = log.find("drawn as a replacement");
    if (at == std::string::npos)
        return {};
    return log.substr(at > 300 ? at - 300 : 0, 600);
}

} // namespace localized

} // namespace test
