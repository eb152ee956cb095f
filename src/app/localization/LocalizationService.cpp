/*
 * Fetches translation tables over the web and installs them as override files.
 * FetchLocalizationThenSave creates a host object whose routine runs FetchAll and then destroys
 * the host. FetchAll derives the table version once, awaits FetchLocalization for one language
 * after another, writes the table it got and reloads the language if it is the one in use. A
 * download's outcome comes back in a shared FetchResult rather than as an exception, and FetchAll
 * turns a missing table into the exception that ends the loop.
 */
#include "app/localization/LocalizationService.h"

#include "app/core/SoftwareVersion.h"
#include "app/log/AppLog.h"
#include "app/threading/RoutineHost.h"
#include "data/web/WebService.h"
#include "engine/config/Config.h"
#include "engine/io/JsonText.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>

namespace app
{

namespace
{

using Localization = LocalizationManager::Localization;

// Indexed by the enumeration's value, so the order must follow Localization: SimplifiedChinese is
// 3 and gives "zh".
constexpr std::array<std::string_view, LocalizationManager::kLanguageCount> kLanguageCodes = {"en", "ja", "ko", "zh",
                                                                                              "de", "es", "fr", "it"};

// Accepts the text only when the number uses all of it: "12" gives 12, while "", "4b" and a value
// too large for int throw.
int ReadWholeNumber(std::string_view text)
{
    int value = 0;
    const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || last != text.data() + text.size())
        throw NotSupportedVersionException("Localization version not yet implemented.");
    return value;
}

/// Writes the whole file or throws; a half-written table is never left under the real name.
void WriteOverride(Localization language, const std::string& table)
{
    const std::filesystem::path folder = LocalizationManager::OverrideLocalizationFolder();
    std::filesystem::create_directories(folder);
    const std::filesystem::path target = folder / std::string(LocalizationManager::Name(language));
    const std::filesystem::path temporary = target.string() + ".download";
    {
        // The block closes the stream before the rename. Flushing first makes a failed write show
        // in the stream's state, so the throw leaves the earlier table in place.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << table;
        out.flush();
        if (!out)
            throw std::runtime_error("The translation table could not be written: " + target.string());
    }
    std::filesystem::rename(temporary, target);
}

// FetchAll logs standard exceptions instead of passing them on, so the host is destroyed after a
// failed download too.
engine::Routine RunAndRemoveHost(engine::SceneObject* host)
{
    co_await LocalizationService::FetchAll();
    engine::Destroy(host);
}

} // namespace

std::string_view LocalizationService::LanguageCodeByType(Localization language)
{
    return kLanguageCodes.at(static_cast<std::size_t>(language));
}

std::string LocalizationService::GetLocalizationVersion()
{
    return GetLocalizationVersion(SoftwareVersion::ShortVersion());
}

std::string LocalizationService::GetLocalizationVersion(std::string_view shortVersion)
{
    const std::size_t dot = shortVersion.find('.');
    if (dot == std::string_view::npos)
        throw NotSupportedVersionException("Localization version not yet implemented.");
    const std::string_view rest = shortVersion.substr(dot + 1);
    // For "4.5.2" the major part is "4" and the rest is "5.2", cut at its next dot to "5"; for
    // "4.5" the whole rest is taken.
    const int major = ReadWholeNumber(shortVersion.substr(0, dot));
    const int minor = ReadWholeNumber(rest.substr(0, rest.find('.')));
    // The checks run from newest to oldest: 4.6 and later 4.x versions use "4.6", while 4.4 and
    // 4.5 use "4.4".
    if (major > 4)
        return "5.0";
    if (major == 4 && minor > 5)
        return "4.6";
    if (major == 4 && minor > 3)
        return "4.4";
    throw NotSupportedVersionException("Localization version not yet implemented.");
}

void LocalizationService::FetchLocalizationThenSave()
{
    engine::SceneObject* host = engine::SceneObject::Create("LocalizationService");
    engine::DontDestroyOnLoad(host);
    host->AddComponent<RoutineHost>()->StartRoutine(RunAndRemoveHost(host));
}

engine::Routine LocalizationService::FetchAll()
{
    try
    {
        // An unsupported version throws here, before a request is sent or a file is touched.
        const std::string version = GetLocalizationVersion();
        for (int index = 0; index < LocalizationManager::kLanguageCount; ++index)
        {
            const auto language = static_cast<Localization>(index);
            auto result = std::make_shared<FetchResult>();
            co_await FetchLocalization(language, version, result);
            if (!result->table)
                throw data::WebRequestException(result->error.value_or("The translation download failed"));
            WriteOverride(language, *result->table);
            // The current language is read after each download because it may have changed while
            // the routine was suspended. Forcing is needed since SetLanguage otherwise does
            // nothing for the language already in use.
            if (language == LocalizationManager::CurrentLocalization())
                LocalizationManager::SetLanguage(language, true);
        }
    }
    catch (const std::exception& exception)
    {
        AppLog::LogException(exception);
    }
}

// The version and the result are taken by value so that they live in the routine while it is
// suspended.
engine::Routine LocalizationService::FetchLocalization(Localization language, std::string version,
                                                       std::shared_ptr<FetchResult> result)
{
    const engine::Config& config = engine::Config::Instance();
    const std::string key = config.GetOr("translation.api_key", "");
    const data::WebService::TextMap filter = {
        {"language", std::string(LanguageCodeByType(language))}, {"dev", key}, {"version", version}};
    const data::WebService::TextMap headers = {
        {"Content-Type", "application/json"},
        {"x-api-key", key},
        {"Cookie", config.GetOr("translation.cookie_name", "") + "=" + config.GetOr("translation.cookie_value", "")}};

    const std::shared_ptr<data::WebGetOperation> get =
        data::WebService::Get(kRequestPath, filter, headers, kTimeoutSeconds);
    co_await get->Wait();
    try
    {
        (void)get->Result(); // throws the transfer's failure
        // Read again keeping the members' order, so the stored table follows the service's order.
        std::string reason;
        const std::optional<nlohmann::ordered_json> parsed =
            engine::ParseJsonText<nlohmann::ordered_json>(get->Body(), reason);
        if (!parsed)
            throw data::WebRequestException("The translation reply " + reason);
        const nlohmann::ordered_json& reply = *parsed;
        const auto data = reply.find("data");
        if (data == reply.end() || !data->is_object())
            throw data::WebRequestException("The translation reply has no \"data\" object");
        nlohmann::ordered_json table = nlohmann::ordered_json::object();
        // Values that are not strings are stored as their JSON text, so each entry of the table is
        // a string: 12 becomes "12" and true becomes "true".
        for (const auto& [name, value] : data->items())
            table[name] = value.is_string() ? value.get<std::string>() : value.dump();
        result->table = table.dump();
    }
    catch (const std::exception& exception)
    {
        result->error = exception.what();
    }
}

} // namespace app
