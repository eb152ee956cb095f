/*
 * Looks up interface texts by key in the current language, falling back to built-in English and
 * then to the key itself. The calls share one State, and those that need the language or texts go
 * through Initialised, which on first use chooses the language, reads its packaged table and lays
 * the override file over it. SetLanguage repeats that read, tells the subscribers and stores the
 * choice for the next start. Other threads may ask for the current language, but the tables belong
 * to the main thread.
 */
#include "app/localization/LocalizationManager.h"

#include "app/log/AppLog.h"
#include "app/log/CrashReportWrapper.h"
#include "engine/format/Culture.h"
#include "engine/format/Format.h"
#include "engine/io/FileReader.h"
#include "engine/io/JsonText.h"
#include "engine/io/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/storage/KeyValueStore.h"

#include <nlohmann/json.hpp>

#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>

namespace app
{

namespace
{

using Localization = LocalizationManager::Localization;

struct LanguageTraits
{
    Localization language;
    // Doubles as resource name, override file name and stored setting; after a rename, a stored
    // old name no longer parses and English is chosen.
    std::string_view name;
    std::string_view displayName;
    std::string_view culture;
    /// The system language code that selects it.
    std::string_view systemCode;
};

// The order is that of LocalizationList, and the first row is the fallback of Traits. Rows and
// kLanguageCount must grow together: a missing row would leave an entry with empty texts.
constexpr std::array<LanguageTraits, LocalizationManager::kLanguageCount> kLanguages{{
    {Localization::English, "English", "English", "en-US", "en"},
    {Localization::Japanese, "Japanese", "Japanese", "ja", "ja"},
    {Localization::Korean, "Korean", "Korean", "ko", "ko"},
    {Localization::SimplifiedChinese, "SimplifiedChinese", "Simplified Chinese", "zh-Hans", "zh"},
    {Localization::German, "German", "German", "de-DE", "de"},
    {Localization::Spanish, "Spanish", "Spanish", "es-ES", "es"},
    {Localization::French, "French", "French", "fr-FR", "fr"},
    {Localization::Italian, "Italian", "Italian", "it-IT", "it"},
}};

const LanguageTraits& Traits(Localization language)
{
    for (const LanguageTraits& traits : kLanguages)
        if (traits.language == language)
            return traits;
    return kLanguages[0];
}

/// A key-to-text table that remembers the order keys came in.
class Table
{
  public:
    // The index holds positions, not pointers, because the vector moves its entries as it grows. A
    // known key keeps its place and gets the new text.
    void Set(const std::string& key, std::string text)
    {
        const auto [it, added] = _index.try_emplace(key, _entries.size());
        if (added)
            _entries.emplace_back(key, std::move(text));
        else
            _entries[it->second].second = std::move(text);
    }
    // Null when the key is absent; the pointer holds until the next Set or the end of the table.
    [[nodiscard]] const std::string* Find(std::string_view key) const
    {
        const auto it = _index.find(std::string(key));
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& Entries() const { return _entries; }

  private:
    std::vector<std::pair<std::string, std::string>> _entries;
    std::unordered_map<std::string, std::size_t> _index;
};

/// Reads a JSON object of texts in file order; nothing (and the reason) when the text is not
/// such an object.
std::optional<Table> ParseTable(std::string_view text, std::string& reason)
{
    // The plain json type sorts its keys; the ordered one keeps file order, which
    // GetLocalizedKeyByValue depends on.
    const std::optional<nlohmann::ordered_json> json = engine::ParseJsonText<nlohmann::ordered_json>(text, reason);
    if (!json)
        return std::nullopt;
    if (!json->is_object())
    {
        reason = "is not a JSON object";
        return std::nullopt;
    }
    Table table;
    for (const auto& [key, value] : json->items())
    {
        // One value of another type refuses the whole table, so no half-read table is put to use.
        if (!value.is_string())
        {
            reason = "holds a value of \"" + key + "\" that is not a text";
            return std::nullopt;
        }
        table.Set(key, value.get<std::string>());
    }
    return table;
}

// The language is read from worker threads (unit conversions), so it and the flag that publishes
// a finished initialisation are atomic; everything else is main-thread state.
struct State
{
    /// Set once initialisation has finished; readers on any thread may then take `current`.
    std::atomic<bool> initialised{false};
    /// Set while initialising, under `initMutex`: a nested use on the same thread (a log line
    /// written during initialisation) sees the state as it stands instead of starting again.
    bool initialising = false;
    // Recursive because a log line written during initialisation can come back into Initialised on
    // the thread that holds it.
    std::recursive_mutex initMutex;
    std::atomic<Localization> current{Localization::English};
    // Null until the first initialisation, which sets en-US before anything else can ask;
    // Reinitialize does not reset it.
    const engine::Culture* culture = nullptr;
    std::vector<std::string> list;
    // Stays as it was when a new language's built-in file cannot be read.
    std::optional<Table> currentTable;
    std::optional<Table> englishTable;
    engine::Event<> changed;
    /// Keys already logged as missing, each with the language it was missing from.
    std::set<std::pair<Localization, std::string>, std::less<>> reportedMissing;
    std::function<void(std::string_view)> keyObserver;
    std::set<std::string, std::less<>> observedKeys;
};

State& GetState()
{
    static State state;
    return state;
}

void LogMissing(Localization language)
{
    AppLog::Log("Error. Localization file " + std::string(Traits(language).name) + " was not found!");
}

std::optional<Table> ReadBuiltIn(Localization language)
{
    const std::string name = "Localization/" + std::string(Traits(language).name);
    const std::optional<std::string> text = engine::Resources::ReadText(name);
    if (!text)
    {
        LogMissing(language);
        return std::nullopt;
    }
    std::string reason;
    std::optional<Table> table = ParseTable(*text, reason);
    if (!table)
        AppLog::LogError("Localization file " + std::string(Traits(language).name) + " " + reason +
                         "; the texts stay as they were");
    return table;
}

// Works key by key: built-in a="A", b="B" with override b="X", c="C" gives a="A", b="X", c="C".
void MergeOverride(Localization language, Table& table)
{
    const std::filesystem::path file =
        LocalizationManager::OverrideLocalizationFolder() / std::string(Traits(language).name);
    const engine::FileContent content = engine::ReadRegularFile(file, engine::kMaxDataFileBytes);
    if (content.Missing())
        return;
    // Starts as the read failure; ParseTable overwrites it when the bytes were read but hold no
    // table.
    std::string reason = content.reason;
    const std::optional<Table> override = content.Ok() ? ParseTable(content.bytes, reason) : std::nullopt;
    if (!override)
    {
        // A broken download must not take the texts away: the built-in ones stay.
        AppLog::LogError("Localization override " + file.string() + " " + reason + "; the built-in texts are used");
        return;
    }
    for (const auto& [key, text] : override->Entries())
        table.Set(key, text);
}

void ReadCurrentLocalization(State& state)
{
    const Localization language = state.current.load(std::memory_order_relaxed);
    std::optional<Table> table = ReadBuiltIn(language);
    // Leaving here keeps the earlier table and culture together as a pair.
    if (!table)
        return;
    MergeOverride(language, *table);
    state.currentTable = std::move(table);
    state.culture = &engine::Culture::Get(Traits(language).culture);
}

Localization ChooseLanguage()
{
    // A stored choice wins over the system. An unknown stored name gives English rather than the
    // system language.
    const std::string stored = engine::KeyValueStore::Instance().GetString(LocalizationManager::LocalizationKey);
    if (!stored.empty())
        return LocalizationManager::Parse(stored).value_or(Localization::English);
    return LocalizationManager::FromSystemLanguage(LocalizationManager::SystemLocale());
}

State& Initialised()
{
    State& state = GetState();
    // Acquire pairs with the release store at the end, so a thread that sees true also sees the
    // finished tables.
    if (state.initialised.load(std::memory_order_acquire))
        return state;
    // A first use from two threads at once initialises once; the other waits for the result.
    const std::lock_guard lock(state.initMutex);
    // Asked again under the lock, as another thread may have finished meanwhile. A nested call
    // finds initialising true and must not start over.
    if (state.initialised.load(std::memory_order_acquire) || state.initialising)
        return state;
    state.initialising = true;
    state.culture = &engine::Culture::EnUs();
    state.list.clear();
    // Must come before the read, which takes the language from current.
    state.current.store(ChooseLanguage(), std::memory_order_release);
    ReadCurrentLocalization(state);
    state.englishTable = ReadBuiltIn(Localization::English); // the built-in one, never the override
    for (const LanguageTraits& traits : kLanguages)
        state.list.emplace_back(traits.displayName);
    state.initialising = false;
    state.initialised.store(true, std::memory_order_release);
    return state;
}

} // namespace

namespace
{

void ObserveKey(State& state, std::string_view key)
{
    if (!state.keyObserver || key.empty() || state.observedKeys.contains(key))
        return;
    // Noted before the call, so an observer that looks up the same key is not called for it again.
    state.observedKeys.emplace(key);
    state.keyObserver(key);
}

/// Logs, once per language, a key the current table lacks; the caller shows `shown` instead.
void ReportMissing(State& state, std::string_view key, bool englishShown)
{
    const Localization language = state.current.load(std::memory_order_relaxed);
    if (key.empty() || state.initialising || state.reportedMissing.contains(std::pair(language, std::string(key))))
        return;
    state.reportedMissing.emplace(language, std::string(key));
    AppLog::LogWarning("Localization key \"" + std::string(key) + "\" is missing from the " +
                       std::string(Traits(language).name) + " texts; " +
                       (englishShown ? "the English text is shown" : "the key is shown"));
}

} // namespace

// Tries the current table, then built-in English, then returns the key itself. A key whose text is
// empty counts as found and gives the empty text.
std::string LocalizationManager::GetLocalizedString(std::string_view key)
{
    State& state = Initialised();
    ObserveKey(state, key);
    if (state.currentTable)
        if (const std::string* text = state.currentTable->Find(key))
            return *text;
    if (state.englishTable)
        if (const std::string* text = state.englishTable->Find(key))
        {
            ReportMissing(state, key, true);
            return *text;
        }
    ReportMissing(state, key, false);
    return std::string(key);
}

// An empty function switches observing off. Forgetting the observed keys lets a new observer hear
// each key afresh.
void LocalizationManager::SetKeyObserver(std::function<void(std::string_view key)> observer)
{
    State& state = GetState();
    state.keyObserver = std::move(observer);
    state.observedKeys.clear();
}

// Searches the entries in order, so when several keys share a text the first in the table wins.
std::string LocalizationManager::GetLocalizedKeyByValue(std::string_view value)
{
    const State& state = Initialised();
    if (!state.currentTable)
        return {};
    for (const auto& [key, text] : state.currentTable->Entries())
        if (text == value)
            return key;
    return {};
}

void LocalizationManager::SetLanguage(Localization language, bool forceUpdate)
{
    State& state = Initialised();
    if (language == state.current.load(std::memory_order_relaxed) && !forceUpdate)
        return;
    state.current.store(language, std::memory_order_release);
    ReadCurrentLocalization(state);
    // Fired after the table is replaced, so that handlers look up the new texts; the setting is
    // stored after they have run.
    state.changed.Invoke();
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    store.SetString(LocalizationKey, Name(language));
    (void)store.Save();
    CrashReportWrapper::AddBreadcrumb(engine::FormatInvariant("User set Language : {0}", Name(language)));
}

LocalizationManager::Localization LocalizationManager::CurrentLocalization()
{
    return Initialised().current.load(std::memory_order_acquire);
}

const engine::Culture& LocalizationManager::CurrentCultureInfo() { return *Initialised().culture; }

// P0 is a percentage without decimals: 0.25 is written as 25 with the culture's percent sign.
std::string LocalizationManager::WholePercent(float fraction)
{
    const engine::FormatArg args[] = {engine::FormatArg(fraction)};
    engine::FormatOptions options;
    options.culture = &CurrentCultureInfo();
    return engine::FormatWith(options, "{0:P0}", args);
}

std::vector<std::string> LocalizationManager::LocalizationList() { return Initialised().list; }

engine::Event<>& LocalizationManager::OnLocalizationChanged() { return GetState().changed; }

std::filesystem::path LocalizationManager::OverrideLocalizationFolder()
{
    return engine::Paths::DataFolder() / "localization";
}

std::string_view LocalizationManager::Name(Localization language) { return Traits(language).name; }

std::string_view LocalizationManager::DisplayName(Localization language) { return Traits(language).displayName; }

// Matches exactly: "SimplifiedChinese" is found, the display name "Simplified Chinese" is not.
std::optional<LocalizationManager::Localization> LocalizationManager::Parse(std::string_view name)
{
    for (const LanguageTraits& traits : kLanguages)
        if (traits.name == name)
            return traits.language;
    return std::nullopt;
}

std::string_view LocalizationManager::CultureName(Localization language) { return Traits(language).culture; }

LocalizationManager::Localization LocalizationManager::FromSystemLanguage(std::string_view locale)
{
    // "de_AT.UTF-8" is cut to "de" and gives German; without a separator the whole text is the
    // code. "zh_TW" gives SimplifiedChinese, as the region is dropped.
    const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
    for (const LanguageTraits& traits : kLanguages)
        if (traits.systemCode == code)
            return traits.language;
    return Localization::English;
}

std::string LocalizationManager::SystemLocale()
{
    // The usual precedence of the locale variables: the first one set wins, and an empty one
    // counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return {};
}

// Makes the next use choose the language and read the files again. The change event, its
// subscribers and the key observer stay.
void LocalizationManager::Reinitialize()
{
    State& state = GetState();
    const std::lock_guard lock(state.initMutex);
    state.initialised.store(false, std::memory_order_release);
    state.initialising = false;
    state.current.store(Localization::English, std::memory_order_release);
    state.currentTable.reset();
    state.englishTable.reset();
    state.reportedMissing.clear();
}

} // namespace app
