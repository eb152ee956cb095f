/*
 * Writes cells and records into a growing string, with quoting done per cell and separators added
 * per line.
 */
#include "history/export/csv/CsvText.h"

namespace exports::CsvText
{

bool NeedsQuotes(std::string_view text) { return text.find_first_of(",\"\r\n") != std::string_view::npos; }

std::string Cell(std::string_view text)
{
    if (!NeedsQuotes(text))
        return std::string(text);
    std::string quoted;
    // Room for the two enclosing quotes; each doubled inner quote may still grow the string.
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    for (const char c : text)
    {
        if (c == '"')
            quoted.push_back('"');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

std::string TextCell(std::string_view text)
{
    // The apostrophe goes on before quoting, so `=A,B` becomes `"'=A,B"` with the quotes
    // outermost.
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' || text[0] == '\t'))
        return Cell("'" + std::string(text));
    return Cell(text);
}

void AppendLine(std::string& out, std::initializer_list<std::string_view> cells)
{
    bool first = true;
    for (const std::string_view cell : cells)
    {
        if (!first)
            out.push_back(',');
        out.append(cell);
        first = false;
    }
    out.append(kLineEnd);
}

// N empty cells need N commas, so 15 gives 16 cells in total. `emptyCells` must not be negative,
// as the cast would make it huge.
void AppendPaddedLine(std::string& out, std::string_view firstCell, int emptyCells)
{
    out.append(firstCell);
    out.append(static_cast<std::size_t>(emptyCells), ',');
    out.append(kLineEnd);
}

} // namespace exports::CsvText
