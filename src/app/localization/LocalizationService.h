#pragma once

#include "app/localization/LocalizationManager.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace app
{

/// The application version has no translation tables on the service.
class NotSupportedVersionException : public std::logic_error
{
  public:
    using std::logic_error::logic_error;
};

/// Downloads the current translation table of every language from the translation service and
/// stores each as the language's override file, so that texts can be corrected without a new
/// release. Settings (engine::Config): "translation.api_key", "translation.cookie_name" and
/// "translation.cookie_value". Main thread.
class LocalizationService
{
  public:
    static constexpr const char* kRequestPath = "morvane/translation";
    static constexpr int kTimeoutSeconds = 5;

    /// The outcome of one language's download: the table as a JSON object's text, or the failure.
    struct FetchResult
    {
        std::optional<std::string> table;
        std::optional<std::string> error;
    };

    LocalizationService() = delete;

    /// Starts the download of all languages on an object of its own and returns at once. The
    /// languages go one after another in enumeration order; the first failure ends the download
    /// (and is logged), leaving the later languages with the files of an earlier start.
    static void FetchLocalizationThenSave();

    /// The whole download as a routine, for a component that runs it itself.
    [[nodiscard]] static engine::Routine FetchAll();

    /// Downloads one language into `result`.
    [[nodiscard]] static engine::Routine FetchLocalization(LocalizationManager::Localization language,
                                                           std::string version, std::shared_ptr<FetchResult> result);

    /// "5.0", "4.6" or "4.4" from the short application version; throws
    /// `NotSupportedVersionException` ("Localization version not yet implemented.") below 4.4.
    [[nodiscard]] static std::string GetLocalizationVersion();
    [[nodiscard]] static std::string GetLocalizationVersion(std::string_view shortVersion);

    /// The code sent for a language ("en", "ja", "ko", "zh", "de", "es", "fr", "it").
    [[nodiscard]] static std::string_view LanguageCodeByType(LocalizationManager::Localization language);
};

} // namespace app
