#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace data
{

/// A value bound to a statement parameter: NULL, an integer, a real or a text. Every value a
/// statement compares with, inserts or updates travels this way, never inside the statement text.
using DbValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

} // namespace data
