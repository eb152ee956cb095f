/*
 * Renders a series of key/value items as XML text. ToXml builds a pugixml tree from the items in
 * their stored order and passes each value through FormatFloat, so number formatting does not
 * depend on pugixml or the locale.
 */
#include "games/improvement/skills/export/ShotsXmlData.h"

#include <pugixml.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <sstream>

namespace games
{

std::string ShotsXmlData::FormatFloat(float value)
{
    if (std::isnan(value))
        return "NaN";
    // Handled ahead of to_chars, which would write "inf" in lower case.
    if (std::isinf(value))
        return value > 0.0f ? "INF" : "-INF";
    std::array<char, 32> buffer{};
    // Shortest text that round-trips the float; never more than 9 significant digits.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text = error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
    // to_chars writes a lower-case exponent; 1e+20 becomes "1E+20".
    for (char& c : text)
        if (c == 'e')
            c = 'E';
    return text;
}

std::string ShotsXmlData::ToXml() const
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node series = document.append_child("CategoryDataset").append_child("Series");
    series.append_attribute("name") = SeriesClass.SeriesName.c_str();
    for (const Item& item : SeriesClass.SeriesList)
    {
        pugi::xml_node node = series.append_child("Item");
        node.append_child("Key").text() = item.Key.c_str();
        node.append_child("Value").text() = FormatFloat(item.Value).c_str();
    }
    std::ostringstream out;
    // The declaration node added above is written like any other node; format_no_declaration only
    // stops pugixml from adding its default one.
    document.save(out, "  ", pugi::format_default | pugi::format_write_bom | pugi::format_no_declaration,
                  pugi::encoding_utf8);
    return out.str();
}

} // namespace games
