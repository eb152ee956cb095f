/*
 * Builds the texts of reports from keys, numbers, club names and dates, and saves a finished
 * report. The text helpers rest on each other: DateHeader formats and upper-cases a date, then
 * passes it to LocalizedFormat, which gets its format through L. Saving reports failure by an
 * empty result and a log entry.
 */
#include "history/export/reports/ReportText.h"

#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "engine/format/DateFormatter.h"
#include "engine/math/Rounding.h"
#include "history/export/base/ExportController.h"
#include "history/export/pdf/IGameExport.h"
#include "simulation/clubs/Club.h"
#include "engine/format/Format.h"

#include <cctype>
#include <exception>
#include <system_error>
#include <vector>

namespace exports::report_text
{

std::string L(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

std::string LocalizedFormat(std::string_view key, std::initializer_list<engine::FormatArg> args)
{
    const std::string format = L(key);
    const std::vector<engine::FormatArg> list(args);
    return engine::TryFormatWith(engine::FormatOptions{}, format, list).value_or(format);
}

std::string UpperCase(std::string text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // Passing a negative char to std::toupper is undefined, hence the unsigned value.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80U)
            text[i] = static_cast<char>(std::toupper(c));
        else if (c == 0xC3U && i + 1 < text.size())
        {
            // U+00E0..U+00FE are C3 A0..C3 BE in UTF-8; their capitals lie 0x20 lower.
            const auto next = static_cast<unsigned char>(text[i + 1]);
            // For example é, C3 A9, becomes É, C3 89. The sign ÷ is C3 B7 and would turn into ×;
            // ÿ, C3 BF, stays because its capital lies outside this block.
            if (next >= 0xA0U && next <= 0xBEU && next != 0xB7U)
                text[i + 1] = static_cast<char>(next - 0x20U);
            // Steps over the second byte, which belongs to the letter just handled.
            ++i;
        }
    }
    return text;
}

// Thus 2.5 gives "2" and 3.5 gives "4".
std::string Whole(float value) { return std::to_string(engine::rounding::RoundHalfEvenToInt(value)); }

std::string LocalizedClub(const std::optional<std::string>& name)
{
    // With neither a localized nor a stored name the result is an empty string.
    return simulation::Club::GetLocalizedClubName(name).value_or(name.value_or(""));
}

std::string DateHeader(std::string_view headerKey, const engine::DateTime& date)
{
    const std::string text = engine::date_format::Format(date, "D", app::LocalizationManager::CurrentCultureInfo());
    return LocalizedFormat(headerKey, {UpperCase(text)});
}

std::optional<std::filesystem::path> SaveAndHandOver(IGameExport& service, std::string_view prefix,
                                                    std::string_view reportName)
{
    try
    {
        const std::filesystem::path path = ExportController::GenerateDocumentPath(prefix, "pdf");
        if (!service.SaveFinalDocument(path))
        {
            // The name was reserved by an empty file: it goes with the failed report.
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
            app::AppLog::LogError(std::string(reportName) + " not saved: " + path.string());
            return std::nullopt;
        }
        // Reached only once the document is saved, so a failed report is never passed on.
        ExportController::FinalizeExport(path);
        return path;
    }
    catch (const std::exception& error)
    {
        // Exceptions from any step above end here, so callers only need to test the result.
        app::AppLog::LogError(std::string(reportName) + " not saved: " + error.what());
        return std::nullopt;
    }
}

} // namespace exports::report_text
