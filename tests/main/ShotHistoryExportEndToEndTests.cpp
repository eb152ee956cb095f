#include "history/export/pdf/PdfTools.h"
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

namespace pdf = test::pdf;

/// The shot history's export dialog driven end to end through the script driver.
class ShotHistoryExportRun : public test::ExecutableRun
{
  protected:
    /// A signed-in practice session of three 7-iron shots in the newer edition, left in the range.
    static std::string PracticeSession()
    {
        std::string script = "wait-scene MainNew 10\n" + test::kContinueAsGuest +
                             "unit-type newer\n"
                             "sign-in 7 acct7\n"
                             "range practice\n"
                             "wait-state TAKE_SHOT 10\n";
        for (const char* shot :
             {"shot 150 12 -3.4 3000 -300\n", "shot 140 15 2 4000 500\n", "shot 145 14 1 3500 200\n"})
            script += std::string(shot) + "wait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\n";
        return script + "frames 30\nexpect-stored-shots 3\n";
    }

    [[nodiscard]] std::vector<std::filesystem::path> ExportFiles(const std::string& extension) const
    {
        std::vector<std::filesystem::path> files;
        const auto folder = Dir() / "data" / "Export";
        if (std::filesystem::is_directory(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                if (entry.path().extension() == extension)
                    files.push_back(entry.path());
        return files;
    }
};

// The range's history (time paused behind the pause menu) exports a PDF; back in the main menu the
// stored session is exported as CSV with notes that hold a comma, quotes and a line break, and the
// dialog opens the next time on the remembered CSV position and exports a PDF. A standard CSV
// reader gets the notes back in one cell; both PDFs pass qpdf and carry the session's texts.
TEST_F(ShotHistoryExportRun, PracticeSessionExportsAsPdfInTheRangeAndAsCsvAndPdfFromTheMenu)
{
    const std::string script = PracticeSession() + "click RangeHudCanvas/HUDView/PauseButton\n"
                                                   "frames 40\n"
                                                   "click RangeHudCanvas/PauseMenuPanelNew/Sheet/HistoryButton\n"
                                                   "frames 40\n"
                                                   "export-open\n"
                                                   "expect-export-type pdf\n"
                                                   "export-start\n"
                                                   "wait-export\n"
                                                   "expect-export-file pdf\n"
                                                   "shot-history-close\n"
                                                   "exit-range\n"
                                                   "wait-scene MainNew 10\n"
                                                   "open-shot-history\n"
                                                   "export-open\n"
                                                   "expect-export-type pdf\n"
                                                   "export-type csv\n"
                                                   "export-player Zoë \"Z\", Müller\n"
                                                   "export-notes Windy, \"gusts\"\\nsecond line\n"
                                                   "export-start\n"
                                                   "wait-export\n"
                                                   "expect-export-file csv\n"
                                                   "export-open\n"
                                                   "expect-export-type csv\n"
                                                   "export-type pdf\n"
                                                   "export-player 山田 太郎\n"
                                                   "export-notes Windy, gusts from the left\n"
                                                   "export-start\n"
                                                   "wait-export\n"
                                                   "expect-export-file pdf\n";
    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    const auto csvFiles = ExportFiles(".csv");
    ASSERT_EQ(csvFiles.size(), 1u) << run.output;
    int status = -1;
    const std::string json = pdf::Capture(
        "python3 -c 'import csv, json, sys; print(json.dumps(list(csv.reader(open(sys.argv[1], newline=\"\", "
        "encoding=\"utf-8-sig\")))))' " +
            pdf::Quoted(csvFiles.front()),
        &status);
    ASSERT_EQ(status, 0) << json;
    const auto rows = nlohmann::json::parse(json);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back()[0], "Windy, \"gusts\"\nsecond line") << json;
    EXPECT_NE(rows[2][0].get<std::string>().find("Zoë \"Z\", Müller"), std::string::npos) << json;
    // A stored session exports in the layout of the unit that measured it: the emulated unit only
    // reports the newer type and keeps its first-edition serial, and its shots have no club values,
    // so the file has the first edition's 16 columns.
    int shotRows = 0;
    for (const auto& row : rows)
        if (row.size() == 16 && (row[0] == "1" || row[0] == "2" || row[0] == "3"))
            ++shotRows;
    EXPECT_EQ(shotRows, 3) << json;

    const auto pdfFiles = ExportFiles(".pdf");
    ASSERT_EQ(pdfFiles.size(), 2u) << run.output;
    for (const auto& file : pdfFiles)
    {
        std::string check;
        EXPECT_TRUE(pdf::QpdfCheck(file, &check)) << file << check;
        EXPECT_EQ(pdf::PageCount(file), 1) << file;
        const std::string text = pdf::PageText(file);
        EXPECT_NE(text.find("1 of 1"), std::string::npos) << text;
        EXPECT_NE(text.find("Practice"), std::string::npos) << text;
    }
    bool cjk = false;
    for (const auto& file : pdfFiles)
        cjk = cjk || pdf::PageText(file).find("山田 太郎") != std::string::npos;
    EXPECT_TRUE(cjk) << "the menu's report carries the typed player name";
}

// An export that cannot be written shows the localised error popup, keeps the dialog open and
// hands nothing on.
TEST_F(ShotHistoryExportRun, AnExportThatCannotBeWrittenShowsTheErrorAndKeepsTheDialog)
{
    std::filesystem::create_directories(Dir() / "data");
    std::ofstream(Dir() / "data" / "Export") << "a file where the export folder belongs";
    const std::string script = PracticeSession() + "click RangeHudCanvas/HUDView/PauseButton\n"
                                                   "frames 40\n"
                                                   "click RangeHudCanvas/PauseMenuPanelNew/Sheet/HistoryButton\n"
                                                   "frames 40\n"
                                                   "export-open\n"
                                                   "export-type csv\n"
                                                   "export-start\n"
                                                   "frames 120\n"
                                                   "expect-export-error\n"
                                                   "expect-export-file csv\n";
    const auto run = RunScript(script);
    // The last line fails: the error popup was checked, and nothing was handed on.
    EXPECT_NE(run.exitStatus, 0) << run.output;
    EXPECT_NE(run.output.find("no export has been handed on"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("no export error popup"), std::string::npos) << run.output;
}

} // namespace
