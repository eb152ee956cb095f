#pragma once

#include "app/core/EnumNames.h"

#include <array>
#include <charconv>
#include <string>
#include <type_traits>

namespace app
{

/// One range setting: its value and whether the current game mode fixes it. The blocked flag is
/// screen state only: it is never stored, and every new, read or copied setting starts unblocked.
template <typename T> class SettingValue
{
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>, "SettingValue holds bool, numbers or enumerations");

  public:
    T Value{};
    bool IsBlocked = false;

    constexpr SettingValue() = default;
    /// An unblocked setting of this value (also the implicit conversion from T).
    constexpr SettingValue(T value) : Value(value) {}

    /// The value.
    constexpr operator T() const { return Value; }

    /// The value as text: the value name of an enumeration, "True" or "False", decimal digits.
    [[nodiscard]] std::string ToString() const
    {
        if constexpr (std::is_same_v<T, bool>)
            return Value ? "True" : "False";
        else if constexpr (std::is_enum_v<T>)
            return EnumName(Value);
        else
        {
            // Shortest text that reads back as the same value ("0.5", "70").
            std::array<char, 64> buffer{};
            const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), Value);
            return std::string(buffer.data(), result.ptr);
        }
    }
};

} // namespace app
