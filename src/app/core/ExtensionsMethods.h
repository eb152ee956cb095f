#pragma once

#include "app/core/EnumNames.h"
#include "app/localization/LocalizationManager.h"
#include "engine/format/DateTime.h"
#include "engine/format/FormatArg.h"
#include "engine/math/Color.h"
#include "simulation/flight/WeatherManager.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Text;
}

namespace app
{

class LocalizedText;

template <> struct EnumNames<LocalizationManager::Localization>
{
    using L = LocalizationManager::Localization;
    static constexpr std::array kEntries{
        EnumEntry<L>{L::English, "English"},
        EnumEntry<L>{L::Japanese, "Japanese"},
        EnumEntry<L>{L::Korean, "Korean"},
        EnumEntry<L>{L::SimplifiedChinese, "SimplifiedChinese", "Simplified Chinese"},
        EnumEntry<L>{L::German, "German"},
        EnumEntry<L>{L::Spanish, "Spanish"},
        EnumEntry<L>{L::French, "French"},
        EnumEntry<L>{L::Italian, "Italian"},
    };
};

/// Small shared helpers.
class ExtensionsMethods
{
  public:
    static constexpr float MILES_TO_KILOMETERS = 1.609344f;

    /// Shows the key's text on the element from now on, in every language: through the
    /// element's `LocalizedText`, which is added to its object when it has none.
    static void SetLocalizedText(engine::Text& text, std::string_view locKey);
    static void SetLocalizedText(LocalizedText& locText, std::string_view locKey);
    /// The same with the key's text used as a composite format filled with `args`.
    static void SetLocalizedTextFormat(engine::Text& text, std::string_view locKey,
                                       std::vector<engine::FormatArg> args);
    /// Stops localising the element (its `LocalizedText` goes); nothing when it has none. The
    /// element keeps the text it shows.
    static void ResetLocalization(engine::Text& text);

    /// |a - b| < 1 / 10^decimalPlaces, in single precision.
    [[nodiscard]] static bool NearEquals(float a, float b, int decimalPlaces);
    /// The same test on red, green, blue and alpha; true only when all four pass.
    [[nodiscard]] static bool NearEquals(const engine::Color& a, const engine::Color& b, int decimalPlaces);

    /// Degrees of a wind direction, 0 east, counted anticlockwise; NONE is south. RANDOM draws
    /// a multiple of 45 anew at each call (main thread).
    [[nodiscard]] static int GetDegrees(simulation::WeatherManager::WindDirection direction);

    /// True when the two times lie less than a whole second apart, in either order.
    [[nodiscard]] static bool IsEqualUpToSeconds(const engine::DateTime& date, const engine::DateTime& other);

    /// The empty text for the stored word "NULL" (exact case); any other value, or none, unchanged.
    [[nodiscard]] static std::optional<std::string> CheckNULL(std::optional<std::string> val);

    /// The value's display name, or its name when it has none ("Simplified Chinese", "German").
    template <NamedEnum E> [[nodiscard]] static std::string ToDisplayName(E value) { return EnumDisplayName(value); }
    /// `ToDisplayName` of every value of E, in ascending order of value.
    template <NamedEnum E> [[nodiscard]] static std::vector<std::string> GetDisplayNames()
    {
        auto entries = EnumNames<E>::kEntries;
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.value < b.value; });
        std::vector<std::string> names;
        names.reserve(entries.size());
        for (const auto& entry : entries)
            names.push_back(EnumDisplayName(entry.value));
        return names;
    }

    /// A speed in mph in the user's speed unit: unchanged unless metric speeds are on, then
    /// metres per second in Japanese and kilometres per hour otherwise.
    [[nodiscard]] static float GetSpeed(float value);
    /// The same in single precision, rounded half to even to a whole number.
    [[nodiscard]] static int GetSpeed(int value);

    /// The address itself in development builds; "Hide" in release builds, so logs carry no
    /// addresses.
    [[nodiscard]] static std::string ShowURL(std::string_view value);

    /// The element with the largest selector value; the first of equal ones; a default element
    /// when there is none. Values not above the lowest finite float (and NaN) are never chosen.
    template <typename Range, typename Selector>
    [[nodiscard]] static auto MaxBy(const Range& collection, Selector selector)
    {
        return PickBy(collection, selector, std::numeric_limits<float>::lowest(),
                      [](float value, float best) { return value > best; });
    }
    /// The same with the smallest value.
    template <typename Range, typename Selector>
    [[nodiscard]] static auto MinBy(const Range& collection, Selector selector)
    {
        return PickBy(collection, selector, std::numeric_limits<float>::max(),
                      [](float value, float best) { return value < best; });
    }

    /// A new array of `length` elements of data starting at `index`. The range must lie inside data.
    template <typename T>
    [[nodiscard]] static std::vector<T> SubArray(const std::vector<T>& data, std::size_t index, std::size_t length)
    {
        assert(index <= data.size() && length <= data.size() - index && "SubArray range lies outside the array");
        return std::vector<T>(data.begin() + static_cast<std::ptrdiff_t>(index),
                              data.begin() + static_cast<std::ptrdiff_t>(index + length));
    }

  private:
    template <typename Range, typename Selector, typename Better>
    static auto PickBy(const Range& collection, Selector& selector, float start, Better better)
    {
        using T = std::decay_t<decltype(*std::begin(collection))>;
        T best{};
        float bestValue = start;
        for (const auto& element : collection)
        {
            const float value = static_cast<float>(selector(element));
            if (better(value, bestValue))
            {
                bestValue = value;
                best = element;
            }
        }
        return best;
    }
};

/// Calls `action` on every element in order.
class LinqUtilities
{
  public:
    template <typename Range, typename Action> static void ForEach(Range&& collection, Action action)
    {
        for (auto&& element : collection)
            action(element);
    }
};

} // namespace app
