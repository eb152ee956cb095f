#pragma once

#include "engine/core/Event.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Culture;
}

namespace app
{

/// The texts of the application in the current language. Lookup goes to the current language's
/// table, then the English one, then gives the key itself. A language's table is the built-in
/// resource "Localization/<Language>" with the downloaded override "<data>/localization/<Language>"
/// merged over it. The language is chosen at first use (the stored choice, else the system
/// language) and changed only by `SetLanguage`, which raises `OnLocalizationChanged`.
/// Main thread only, except `CurrentLocalization`, which any thread may read.
class LocalizationManager
{
  public:
    enum class Localization
    {
        English = 0,
        Japanese = 1,
        Korean = 2,
        SimplifiedChinese = 3,
        German = 4,
        Spanish = 5,
        French = 6,
        Italian = 7,
    };
    static constexpr int kLanguageCount = 8;
    /// Key of the key-value store holding the chosen language's name.
    static constexpr const char* LocalizationKey = "Localization";

    LocalizationManager() = delete;

    /// The text of the key in the current language, else in English, else the key. A key missing
    /// from the current table is logged once with its name and the language.
    [[nodiscard]] static std::string GetLocalizedString(std::string_view key);
    /// Called with each distinct non-empty key the first time it is asked for (keys built at run
    /// time included), so a run can list every key it used; an empty function stops it.
    static void SetKeyObserver(std::function<void(std::string_view key)> observer);
    /// The first key of the current table (built-in order, then keys the override added) whose
    /// text is exactly `value`; empty when none is.
    [[nodiscard]] static std::string GetLocalizedKeyByValue(std::string_view value);
    /// Switches the language (nothing when it is current and `forceUpdate` is false), reloads its
    /// table, raises the change event, stores the choice and adds a crash-report breadcrumb.
    static void SetLanguage(Localization language, bool forceUpdate);

    /// Safe from any thread (worker threads convert units by language); the first use initialises.
    [[nodiscard]] static Localization CurrentLocalization();
    /// The culture of the current language, for texts that show dates and numbers.
    [[nodiscard]] static const engine::Culture& CurrentCultureInfo();
    /// `fraction` (0.42) as a whole percentage in the current language's culture ("42 %" or "42%").
    [[nodiscard]] static std::string WholePercent(float fraction);
    /// Display names of all languages in enumeration order.
    [[nodiscard]] static std::vector<std::string> LocalizationList();
    [[nodiscard]] static engine::Event<>& OnLocalizationChanged();
    /// "<data>/localization": where downloaded tables are written.
    [[nodiscard]] static std::filesystem::path OverrideLocalizationFolder();

    /// The name that identifies the language in resources, files and the store ("SimplifiedChinese").
    [[nodiscard]] static std::string_view Name(Localization language);
    /// The name shown to the user ("Simplified Chinese").
    [[nodiscard]] static std::string_view DisplayName(Localization language);
    /// Exact, case-sensitive match of a name.
    [[nodiscard]] static std::optional<Localization> Parse(std::string_view name);
    [[nodiscard]] static std::string_view CultureName(Localization language);
    /// The language for a system locale ("zh_TW.UTF-8", "fr", "pt_BR"); English when not translated.
    [[nodiscard]] static Localization FromSystemLanguage(std::string_view locale);
    /// The system locale from the environment (LC_ALL, LC_MESSAGES, LANG).
    [[nodiscard]] static std::string SystemLocale();

    /// Forgets the tables and the language; the next use initialises again (for a data folder
    /// or stored choice that changed under it).
    static void Reinitialize();
};

} // namespace app
