#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace games
{

/// One export document: a named series of key/value items, written as
/// <CategoryDataset><Series name="..."><Item><Key/><Value/></Item>...</Series></CategoryDataset>.
class ShotsXmlData
{
  public:
    static constexpr std::string_view DefaultSeriesName = "Series 1";

    struct Item
    {
        std::string Key;
        float Value = 0.0f;
    };

    struct Series
    {
        std::string SeriesName{DefaultSeriesName};
        std::vector<Item> SeriesList;
    };

    Series SeriesClass;

    void Add(std::string key, float value) { SeriesClass.SeriesList.push_back({std::move(key), value}); }
    [[nodiscard]] std::size_t Count() const { return SeriesClass.SeriesList.size(); }

    /// The document as UTF-8 text with a byte-order mark and an XML declaration.
    [[nodiscard]] std::string ToXml() const;

    /// A float in the XML Schema form: the fewest significant digits (at most 9) that read back
    /// as the same single-precision value, "INF", "-INF" and "NaN" for the special values.
    [[nodiscard]] static std::string FormatFloat(float value);
};

} // namespace games
