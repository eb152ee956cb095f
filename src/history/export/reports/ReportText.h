#pragma once

#include "engine/format/DateTime.h"
#include "engine/format/FormatArg.h"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace exports
{
class IGameExport;
}

namespace exports::report_text
{

/// The key's text in the current language.
[[nodiscard]] std::string L(std::string_view key);
/// The key's text used as a format; a malformed translation is shown as it stands.
[[nodiscard]] std::string LocalizedFormat(std::string_view key, std::initializer_list<engine::FormatArg> args);
/// Upper case of the ASCII letters and of the Latin-1 letters (à to þ, but for ÷); other text,
/// CJK names among it, keeps its case.
[[nodiscard]] std::string UpperCase(std::string text);

/// A whole number, halves to the even neighbour, as on the results screens.
[[nodiscard]] std::string Whole(float value);
/// The club's name in the current language; the stored name when it has none.
[[nodiscard]] std::string LocalizedClub(const std::optional<std::string>& name);
/// The long date ("D") of the current language's culture, upper-cased, filled into the header
/// format `headerKey`.
[[nodiscard]] std::string DateHeader(std::string_view headerKey, const engine::DateTime& date);

/// Saves the service's pages as a new export file "Export_{prefix}_..." and hands it to the share
/// sheet. A report that cannot be saved is logged with `reportName`, leaves no file and is not
/// handed on; the path only when it was.
[[nodiscard]] std::optional<std::filesystem::path> SaveAndHandOver(IGameExport& service, std::string_view prefix,
                                                                   std::string_view reportName);

} // namespace exports::report_text
