#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace exports
{

/// Cells and lines of a comma-separated file (RFC 4180): a cell holding a comma, a double quote
/// or a line break is enclosed in double quotes with its quotes doubled; every record ends in a
/// carriage return and a line feed.
namespace CsvText
{

/// The end of every record.
inline constexpr std::string_view kLineEnd = "\r\n";
/// The UTF-8 byte-order mark a file starts with, so that a spreadsheet does not read its names in
/// the system's code page.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// Whether a cell of this text needs the enclosing quotes.
[[nodiscard]] bool NeedsQuotes(std::string_view text);
/// The cell as written: quoted when needed.
[[nodiscard]] std::string Cell(std::string_view text);
/// A cell whose text came from outside the application (names, notes): a text beginning with
/// "=", "+", "-", "@" or a tab gets a leading apostrophe, so that a spreadsheet shows it as text
/// instead of running it as a formula; then quoted when needed.
[[nodiscard]] std::string TextCell(std::string_view text);

/// Appends the cells (already written with `Cell` or `TextCell`) joined by commas, then the record
/// end.
void AppendLine(std::string& out, std::initializer_list<std::string_view> cells);
/// Appends one cell followed by `emptyCells` empty cells and the record end.
void AppendPaddedLine(std::string& out, std::string_view firstCell, int emptyCells);

} // namespace CsvText

} // namespace exports
