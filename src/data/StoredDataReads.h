#pragma once

// Row readers and login-state look-ups shared by the stored-data reads of DatabaseManager.

#include "data/db/DbRow.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace data::reads
{

/// The signed-in user's account id; none for a guest (nobody logged in, no current user, or a
/// user without account id, whose rows could not be told from a guest's).
[[nodiscard]] std::optional<std::string> SignedInAccountId();

/// Every backslash followed by a double quote becomes a double quote (the stored form of
/// additional data).
[[nodiscard]] std::string UnescapeAdditionalData(std::string_view text);
/// The unescaped additional data read as a JSON object; throws `FormatException` when it does not
/// read (the error ends the read that met it).
[[nodiscard]] nlohmann::json ParseAdditionalData(std::string_view text);

/// A displayed distance: yards in the user's unit, rounded to a whole number with halves to even.
[[nodiscard]] float DisplayDistance(float yards);

/// The column as a float (NULL reads as 0).
[[nodiscard]] float Float(const DbRow& row, std::string_view column);
/// The column as a 32-bit integer (NULL reads as 0).
[[nodiscard]] std::int32_t Int(const DbRow& row, std::string_view column);
/// The column's text through the empty-value rule (absent, empty or "NO_DATA" read as empty).
[[nodiscard]] std::string Text(const DbRow& row, std::string_view column);

} // namespace data::reads
