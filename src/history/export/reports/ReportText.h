#pragma once

#include "engine/format/FormatArg.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace exports::report_text
{

/// The key's text in the current language.
[[nodiscard]] std::string L(std::string_view key);
/// The key's text used as a format; a malformed translation is shown as it stands.
[[nodiscard]] std::string LocalizedFormat(std::string_view key, std::initializer_list<engine::FormatArg> args);
/// Upper case of the ASCII letters and of the Latin-1 letters (à to þ, but for ÷); other text,
/// CJK names among it, keeps its case.
[[nodiscard]] std::string UpperCase(std::string text);

} // namespace exports::report_text
