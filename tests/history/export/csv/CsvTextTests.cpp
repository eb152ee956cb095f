/*
 * Runs a table of texts through both cell writers: Cell for values the exporter produces and
 * TextCell for text typed by a user, which differs only by an apostrophe before a formula start.
 */
#include "history/export/csv/CsvText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using exports::CsvText::Cell;
using exports::CsvText::TextCell;

struct CellCase
{
    std::string text;
    std::string cell;
    std::string textCell;
};

class CsvCellTest : public ::testing::TestWithParam<CellCase>
{
};

TEST_P(CsvCellTest, QuotesWhatWouldBreakTheColumnsAndDisarmsFormulas)
{
    EXPECT_EQ(Cell(GetParam().text), GetParam().cell);
    EXPECT_EQ(TextCell(GetParam().text), GetParam().textCell);
}

// In the last case the apostrophe stands inside the outer quotes, so it has to be added before the
// quoting. Added afterwards, it would come before the opening quote and the cell would no longer
// count as quoted, leaving its comma to split the column.
INSTANTIATE_TEST_SUITE_P(
    Cells, CsvCellTest,
    ::testing::Values(CellCase{"7-Iron", "7-Iron", "7-Iron"}, CellCase{"", "", ""},
                      CellCase{"Smith, John", "\"Smith, John\"", "\"Smith, John\""},
                      CellCase{"the \"big\" one", "\"the \"\"big\"\" one\"", "\"the \"\"big\"\" one\""},
                      CellCase{"line 1\nline 2", "\"line 1\nline 2\"", "\"line 1\nline 2\""},
                      CellCase{"a\r\nb", "\"a\r\nb\"", "\"a\r\nb\""},
                      // A negative number written by the exporter is a plain cell; the same
                      // text typed by a user is kept from running as a formula.
                      CellCase{"-12", "-12", "'-12"}, CellCase{"=1+2", "=1+2", "'=1+2"},
                      CellCase{"+41 79", "+41 79", "'+41 79"}, CellCase{"@SUM(A1)", "@SUM(A1)", "'@SUM(A1)"},
                      CellCase{"\tx", "\tx", "'\tx"},
                      CellCase{"=HYPERLINK(\"x\",\"y\")", "\"=HYPERLINK(\"\"x\"\",\"\"y\"\")\"",
                               "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""}));

} // namespace
