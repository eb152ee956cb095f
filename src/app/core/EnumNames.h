#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace app
{

/// One value of an enumeration with its name and, when it has one, its display name.
template <typename E> struct EnumEntry
{
    E value;
    std::string_view name;
    std::string_view displayName = {};
};

/// Names of an enumeration's values, given by a specialisation with a static constexpr array
/// `kEntries` of `EnumEntry<E>` in ascending order of value:
///   template <> struct EnumNames<MyEnum> { static constexpr std::array kEntries{...}; };
template <typename E> struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires
{
    EnumNames<E>::kEntries;
};

/// The value's name ("FollowBall"); the decimal value for a value without an entry.
template <NamedEnum E> [[nodiscard]] std::string EnumName(E value)
{
    for (const auto& entry : EnumNames<E>::kEntries)
    {
        if (entry.value == value)
            return std::string(entry.name);
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

/// The value's display name, or its name when it has none.
template <NamedEnum E> [[nodiscard]] std::string EnumDisplayName(E value)
{
    for (const auto& entry : EnumNames<E>::kEntries)
    {
        if (entry.value == value)
            return std::string(entry.displayName.empty() ? entry.name : entry.displayName);
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

} // namespace app
