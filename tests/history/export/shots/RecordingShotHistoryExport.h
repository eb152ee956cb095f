/*
 * Stands in for the real table writer, so that tests can see what an exporter asks for without a
 * PDF being written. Each operation first goes through one private helper, which either throws the
 * chosen failure or notes the name in a shared call list; after that the arguments are copied into
 * public fields. Tests set the failure before handing the object over and read the fields
 * afterwards.
 */
#pragma once

#include "engine/render/RgbaImage.h"
#include "history/export/pdf/IShotHistoryExport.h"
#include "history/export/pdf/PdfExportError.h"

#include <filesystem>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace test
{

/// A table document writer that records what it is asked to do; `failAt` names an operation that
/// throws instead.
class RecordingShotHistoryExport final : public exports::IShotHistoryExport
{
  public:
    struct Row
    {
        std::vector<std::string> cells;
        exports::PdfColor text;
        int style = 0;
        exports::PdfColor background;
        std::vector<int> separators;
    };

    // Holds the names of the operations that succeeded, in call order; one that throws is not
    // listed.
    std::vector<std::string> calls;
    std::filesystem::path path;
    std::string activityType, date, username;
    // A later CreateTable replaces these headers and separators, whereas clubHeaders and rows keep
    // growing across tables.
    std::vector<std::pair<std::string, int>> sections;
    std::vector<std::pair<std::string, std::string>> columns;
    std::vector<int> separators;
    std::vector<std::pair<std::string, std::string>> clubHeaders;
    std::vector<Row> rows;
    std::string notes;
    std::string failAt;

    void CreateDocument(const std::filesystem::path& pathToDocument, std::string_view type, std::string_view when,
                        std::string_view user, const engine::RgbaImage& headerImage) override
    {
        Call("CreateDocument");
        // Views and spans are copied here and in the other operations, because the caller's data
        // need not outlive the call.
        path = pathToDocument;
        activityType = type;
        date = when;
        username = user;
        logoValid = headerImage.IsValid();
    }
    void CloseDocument() override { Call("CloseDocument"); }
    void CreateTable(std::span<const std::pair<std::string, int>> sectionHeaderValues,
                     std::span<const std::pair<std::string, std::string>> tableHeaderValues,
                     std::span<const int> separatorsPosIdx) override
    {
        Call("CreateTable");
        sections.assign(sectionHeaderValues.begin(), sectionHeaderValues.end());
        columns.assign(tableHeaderValues.begin(), tableHeaderValues.end());
        separators.assign(separatorsPosIdx.begin(), separatorsPosIdx.end());
    }
    void CloseCurrentTable() override { Call("CloseCurrentTable"); }
    void AddClubHeader(std::string_view clubString, std::string_view dispersionString) override
    {
        Call("AddClubHeader");
        clubHeaders.emplace_back(clubString, dispersionString);
    }
    void AddRow(std::span<const std::string> elements, exports::PdfColor textColor, int fontStyle,
                exports::PdfColor bgColor, std::span<const int> separatorsPosIdx) override
    {
        Call("AddRow");
        // The values must follow the order in which Row declares its fields. Both colors have the
        // same type, so swapping them would still compile.
        rows.push_back({{elements.begin(), elements.end()},
                        textColor,
                        fontStyle,
                        bgColor,
                        {separatorsPosIdx.begin(), separatorsPosIdx.end()}});
    }
    void AddNotes(std::string_view text) override
    {
        Call("AddNotes");
        notes = text;
    }
    // Notes the call alone; the page number is not kept.
    void SetOffsetStartPage(int) override { Call("SetOffsetStartPage"); }

    // Adds up the numbers paired with the section headers: spans of 3 and 2 give 5, and without a
    // table the sum is 0.
    [[nodiscard]] int SectionSpan() const
    {
        return std::accumulate(sections.begin(), sections.end(), 0,
                               [](int sum, const auto& section) { return sum + section.second; });
    }

    bool logoValid = false;

  private:
    // Has to be the first statement of an operation, so that a failing one leaves the recorded
    // fields as they were. The exception text, such as "cannot AddRow", is what tests look for in
    // the log.
    void Call(const char* name)
    {
        if (failAt == name)
            throw exports::PdfExportError(std::string("cannot ") + name);
        calls.emplace_back(name);
    }
};

} // namespace test
