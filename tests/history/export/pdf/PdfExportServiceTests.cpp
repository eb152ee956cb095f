/*
 * Exercises the PDF export service end to end: the tests fill templates, stamp or merge pages and
 * write table documents, then inspect the result through the command-line helpers in `test::pdf`
 * instead of trusting return values alone. Template pages and appended files share one ordered
 * list per service, and `SaveFinalDocument` turns that list into the report and empties it. Table
 * mode has its own sequence: create the document, create the table, add rows, close the table,
 * close the document. A finished table file joins the report only when it is added to the list.
 * Colour checks sample rendered pages at PDF points measured from the bottom left.
 */
#include "history/export/pdf/PdfExportService.h"

#include "engine/render/RgbaImage.h"
#include "engine/support/TempFolder.h"
#include "history/export/pdf/PdfExportError.h"
#include "history/export/pdf/PdfTableDocument.h"
#include "history/export/pdf/PdfTools.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{

using exports::GraphBarInfo;
using exports::PdfColor;
using exports::PdfExportService;
using exports::PdfFieldValues;
namespace pdf = test::pdf;

// The field sets of these two templates overlap only in `Header`. The renewal test depends on
// that: text put into `ClubName0` can show up only if the overview form was really the one filled.
constexpr const char* kLeaderboard = "EventLeaderboard_Export_Template.pdf";
constexpr const char* kOverview = "Wedge_Matrix_Export_OVERVIEW_Template.pdf";

engine::RgbaImage Picture(std::array<std::uint8_t, 4> rgba, int width = 40, int height = 20)
{
    return engine::RgbaImage::Filled(width, height, rgba);
}

// Compares red, green and blue separately and ignores alpha. With the default tolerance a channel
// expected to be 184 may come back as anything from 160 to 208, which leaves room for rendering
// differences while still telling the test colours apart.
bool IsColour(std::array<std::uint8_t, 4> pixel, PdfColor colour, int tolerance = 24)
{
    return std::abs(pixel[0] - colour.r) <= tolerance && std::abs(pixel[1] - colour.g) <= tolerance &&
           std::abs(pixel[2] - colour.b) <= tolerance;
}

// Gives each test a data folder for the service and a separate folder for reports and renders.
// Services are locals of the test body, so they are destroyed before the two folders, which are
// members of the fixture.
class PdfExportServiceTest : public ::testing::Test
{
  protected:
    std::filesystem::path Resources() const { return MORVANE_TEST_RESOURCES; }
    // Returns a new service on the same data folder at each call, so a test can run two instances
    // side by side over shared template copies.
    std::unique_ptr<PdfExportService> NewService()
    {
        return std::make_unique<PdfExportService>(_data.Path(), Resources());
    }
    std::filesystem::path Out(const std::string& name) const { return _out.Path() / name; }

    engine::testing_support::TempFolder _data;
    engine::testing_support::TempFolder _out;
};

TEST_F(PdfExportServiceTest, FillsLatinAndCjkTextFlattensAndMergesInListOrder)
{
    auto service = NewService();
    // Mixes Latin, Japanese and Korean text so that one font cannot cover it all, and adds a name
    // the template lacks: an unknown field has to be skipped without failing the fill.
    const PdfFieldValues first{{"Header", "Event Leaderboard"},
                               {"PlayerName.0", "山田 太郎"},
                               {"PlayerName.1", "Zoë Müller-Lüdenscheidt"},
                               {"PlayerName.2", "김민수"},
                               {"Rank.0", "1"},
                               {"NoSuchField", "ignored"}};
    // The return value is the page's position in the list counted from 1, while the file name
    // counts from 0, so page 1 is `Temp0.pdf` and page 2 is `Temp1.pdf`.
    EXPECT_EQ(service->AddAndFillTemplate(kLeaderboard, first, true), 1);
    EXPECT_EQ(service->AddAndFillTemplate(kLeaderboard, {{"Header", "Second page"}}, true), 2);
    ASSERT_EQ(service->PathList().size(), 2u);
    EXPECT_EQ(service->PathList()[0].filename(), "Temp0.pdf");
    EXPECT_EQ(service->PathList()[1].filename(), "Temp1.pdf");

    const auto report = Out("report.pdf");
    ASSERT_TRUE(service->SaveFinalDocument(report));
    std::string check;
    EXPECT_TRUE(pdf::QpdfCheck(report, &check)) << check;
    EXPECT_EQ(pdf::PageCount(report), 2);
    const std::string page1 = pdf::PageText(report, 1);
    EXPECT_NE(page1.find("Event Leaderboard"), std::string::npos) << page1;
    EXPECT_NE(page1.find("山田 太郎"), std::string::npos) << page1;
    EXPECT_NE(page1.find("Zoë Müller-Lüdenscheidt"), std::string::npos) << page1;
    EXPECT_NE(page1.find("김민수"), std::string::npos) << page1;
    EXPECT_EQ(page1.find("ignored"), std::string::npos);
    EXPECT_NE(pdf::PageText(report, 2).find("Second page"), std::string::npos);
    // An empty set is also what `FieldNames` gives when qpdf's output cannot be parsed, so this
    // check has weight only because `QpdfCheck` has passed on the same file.
    EXPECT_TRUE(pdf::FieldNames(report).empty()) << "flattened pages keep no fields";
    // The fonts are embedded subsets.
    const std::string fonts = pdf::Capture("pdffonts " + pdf::Quoted(report));
    // A plus sign in front of a font name follows the subset tag that PDF puts before the name of
    // a partly embedded font. Finding both names shows that the CJK text went to the fallback
    // font.
    EXPECT_NE(fonts.find("+DejaVuSans"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("+DroidSansFallback"), std::string::npos) << fonts;
    // pdffonts prints yes or no in its embedded, subset and Unicode columns, so a single " no " in
    // any of them fails the check.
    EXPECT_EQ(fonts.find(" no "), std::string::npos) << "every font embedded: " << fonts;
    // The page files are gone; only the report is left.
    EXPECT_TRUE(service->PathList().empty());
    // Saving empties the list but leaves the last active page number at 2, so the number must not
    // be used as an index into the list afterwards.
    EXPECT_EQ(service->LastActivePage(), 2);
    EXPECT_FALSE(std::filesystem::exists(service->WorkFolder() / "Temp0.pdf"));
}

TEST_F(PdfExportServiceTest, UnflattenedFieldsKeepTheirValues)
{
    auto service = NewService();
    // Passing false keeps the form alive. The page file is then read directly, without a merge, to
    // compare the stored field value with the text that is actually drawn.
    service->AddAndFillTemplate(kOverview, {{"Header", "MATRIX 2026"}, {"ClubName0", "52° 山"}}, false);
    const auto page = service->PathList()[0];
    std::string check;
    EXPECT_TRUE(pdf::QpdfCheck(page, &check)) << check;
    EXPECT_EQ(pdf::FieldValue(page, "ClubName0"), "52° 山");
    EXPECT_EQ(pdf::FieldValue(page, "Header"), "MATRIX 2026");
    EXPECT_NE(pdf::PageText(page).find("52° 山"), std::string::npos);
}

TEST_F(PdfExportServiceTest, PageNumbersAddressListPositionsAndSkipAfterAnAppendedFile)
{
    auto service = NewService();
    service->AddAndFillTemplate(kLeaderboard, {{"Header", "one"}}, true);
    service->AddAndFillTemplate(kLeaderboard, {{"Header", "two"}}, true);
    // Stamps the second file of the list, not a second page of a file.
    ASSERT_TRUE(service->AddImage(2, Picture({255, 0, 0, 255}, 60, 60), 0.5f, 0.1f, 0.2f, 0.2f, 3.0f));
    const auto table = Out("appended.pdf");
    // Works on a copy because saving deletes the files in the list. Listing `Temp0.pdf` itself a
    // second time would make two entries share one file.
    std::filesystem::copy_file(service->PathList()[0], table);
    service->AddPdfToList(table);
    service->AddAndFillTemplate(kLeaderboard, {{"Header", "four"}}, true);
    // The number in the name comes from the list position, not from a count of filled templates.
    // The appended file holds index 2, so the next template becomes `Temp3.pdf` and no `Temp2.pdf`
    // is made.
    EXPECT_EQ(service->PathList()[3].filename(), "Temp3.pdf");

    // Page numbers run from 1 to the list size, here 4. Both neighbours of that range, 5 and 0,
    // must throw; a false return is kept for a page that exists but cannot be stamped.
    EXPECT_THROW(service->AddImage(5, Picture({0, 0, 0, 255}), 0, 0, 1, 1, 0), std::out_of_range);
    EXPECT_THROW(service->AddImage(0, Picture({0, 0, 0, 255}), 0, 0, 1, 1, 0), std::out_of_range);

    const auto report = Out("report.pdf");
    ASSERT_TRUE(service->SaveFinalDocument(report));
    EXPECT_TRUE(pdf::QpdfCheck(report));
    EXPECT_EQ(pdf::PageCount(report), 4);
    EXPECT_FALSE(std::filesystem::exists(table)) << "an appended file is deleted with the page files";

    // The stamp: fitted into 20 % x 20 % of the page at (50 %, 10 %), a white border around it.
    const auto second = pdf::Render(report, 2, _out.Path());
    const auto first = pdf::Render(report, 1, _out.Path());
    ASSERT_TRUE(second.has_value() && first.has_value());
    // The box is 119 pt high (20 % of 595); taking 3 pt of border off both ends leaves a square of
    // 113 pt. Its centre is therefore at x 421 + 3 + 56.5 = 480.5 and y 59.5 + 3 + 56.5 = 119,
    // with 421 being half the page width.
    const double side = 595.0 * 0.2 - 6.0; // the square picture fits the box's height
    EXPECT_TRUE(IsColour(pdf::PixelAt(*second, 421 + 3 + side / 2, 59.5 + 3 + side / 2), {255, 0, 0}));
    // One point in from the box corner is still inside the 3 pt border, so the picture must not
    // have started there. The last check looks at the stamp's centre on page 1, which must be
    // untouched.
    EXPECT_TRUE(IsColour(pdf::PixelAt(*second, 421 + 1, 59.5 + 1), {255, 255, 255}));
    EXPECT_FALSE(IsColour(pdf::PixelAt(*first, 421 + 3 + side / 2, 59.5 + 3 + side / 2), {255, 0, 0}));
}

TEST_F(PdfExportServiceTest, RectanglesAndImageFieldsAreDrawnWhereAsked)
{
    auto service = NewService();
    // Left unflattened on purpose: `ReplaceTextFieldByImage` finds its targets by field name, and
    // a flattened page has no fields left.
    service->AddAndFillTemplate("Bag Mapping_Export_Overall_side_Template.pdf", {{"Club0Name", "Driver"}}, false);
    // Each bar is given by two opposite corners in points, not by a corner and a size. The second
    // one covers x 140 to 147 and y 100 to 150, so the point (143, 120) must have its colour and
    // (143, 180), above its top edge, must not.
    const std::vector<GraphBarInfo> bars{{100, 100, 140, 200, {220, 70, 184}}, {140, 100, 147, 150, {36, 184, 252}}};
    ASSERT_TRUE(service->DrawRectangles(bars));
    const std::vector<std::string> fields{"Club0Image", "Club1Image"};
    const std::vector<engine::RgbaImage> dots{Picture({0, 200, 0, 255}, 8, 8), Picture({0, 0, 255, 255}, 8, 8)};
    // Field names and pictures are paired by index. The final true flattens the page afterwards,
    // which is why no field names remain, while the club name filled in earlier must survive as
    // page text.
    ASSERT_TRUE(service->ReplaceTextFieldByImage(1, fields, dots, true));
    const auto page = service->PathList()[0];
    std::string check;
    EXPECT_TRUE(pdf::QpdfCheck(page, &check)) << check;
    EXPECT_TRUE(pdf::FieldNames(page).empty());

    const auto image = pdf::Render(page, 1, _out.Path());
    ASSERT_TRUE(image.has_value());
    EXPECT_TRUE(IsColour(pdf::PixelAt(*image, 120, 150), {220, 70, 184}));
    EXPECT_TRUE(IsColour(pdf::PixelAt(*image, 143, 120), {36, 184, 252}));
    EXPECT_FALSE(IsColour(pdf::PixelAt(*image, 143, 180), {36, 184, 252}));
    // The dot fields of the club list (12 x 12 pt at x 620, the first from y 525 to 537, 14 pt apart).
    EXPECT_TRUE(IsColour(pdf::PixelAt(*image, 626, 531), {0, 200, 0}));
    // The second field lies 14 pt below the first, so its centre is at 531 - 14 = 517. The 8 x 8
    // pictures have to be scaled up to the field, and in the right order.
    EXPECT_TRUE(IsColour(pdf::PixelAt(*image, 626, 517), {0, 0, 255}));
    EXPECT_NE(pdf::PageText(page).find("Driver"), std::string::npos);
}

TEST_F(PdfExportServiceTest, FailuresAreReportedAndLeaveNoBrokenFiles)
{
    auto service = NewService();
    // Three kinds of failure are kept apart here: a page that is not in the list throws
    // `std::out_of_range`, a template that cannot be used throws `PdfExportError`, and a listed
    // file that cannot be edited makes the call return false.
    EXPECT_THROW((void)service->DrawRectangles({}), std::out_of_range);
    EXPECT_THROW(service->AddAndFillTemplate("Missing_Template.pdf", {}, true), exports::PdfExportError);
    // Joined to the template folder, this path would lead to an existing template, so the error
    // comes from the form of the name and not from a missing file.
    EXPECT_THROW(service->AddAndFillTemplate("../TemplatePDFs/" + std::string(kLeaderboard), {}, true),
                 exports::PdfExportError);
    EXPECT_TRUE(service->PathList().empty()) << "a failed fill leaves no page in the list";

    // A page file that is no PDF: stamping fails, says so, and leaves the file as it was.
    const auto broken = Out("broken.pdf");
    // The stream is a temporary, so the text is flushed and the file closed at the end of this
    // statement, before the service opens it. The nine characters written are the size checked
    // after the failed edits.
    std::ofstream(broken) << "not a pdf";
    service->AddPdfToList(broken);
    EXPECT_FALSE(service->DrawRectangles(std::vector<GraphBarInfo>{{0, 0, 10, 10, {}}}));
    EXPECT_FALSE(service->AddImage(1, Picture({1, 2, 3, 255}), 0, 0, 1, 1, 0));
    const std::vector<std::string> fields{"Header"};
    const std::vector<engine::RgbaImage> pictures{Picture({1, 2, 3, 255})};
    EXPECT_FALSE(service->ReplaceTextFieldByImage(1, fields, pictures, true));
    EXPECT_EQ(std::filesystem::file_size(broken), 9u);

    // The merge fails: no report is left to hand on, and the page files are still cleaned up,
    // a file already gone included.
    service->AddAndFillTemplate(kLeaderboard, {}, true);
    // Taken before saving, because the list is empty afterwards. Index 1 is the filled template;
    // the broken file holds index 0.
    const auto good = service->PathList()[1];
    // Nothing was ever written at this path. The list accepts it without complaint, and the
    // clean-up has to get past it to reach the end of the list.
    service->AddPdfToList(Out("already-gone.pdf"));
    const auto report = Out("report.pdf");
    EXPECT_FALSE(service->SaveFinalDocument(report));
    EXPECT_FALSE(std::filesystem::exists(report));
    EXPECT_FALSE(std::filesystem::exists(broken));
    EXPECT_FALSE(std::filesystem::exists(good));
    EXPECT_TRUE(service->PathList().empty());
}

TEST_F(PdfExportServiceTest, PackagedCopiesAreRenewedWhenCutShortOrChanged)
{
    engine::testing_support::TempFolder packaged;
    std::filesystem::create_directories(packaged.Path() / "TemplatePDFs");
    // The packaged folder stands in for the installed resources and needs the fonts as well as the
    // template, since filling a field draws its text.
    std::filesystem::copy(Resources() / "Fonts", packaged.Path() / "Fonts");
    const auto shipped = packaged.Path() / "TemplatePDFs" / kLeaderboard;
    std::filesystem::copy_file(Resources() / "TemplatePDFs" / kLeaderboard, shipped);

    // A copy cut short by an earlier run is not trusted.
    const auto copy = _data.Path() / kLeaderboard;
    std::filesystem::copy_file(shipped, copy);
    // The service keeps its working copy of a template in the data folder under the template's own
    // name. Cutting that copy to 100 bytes before the service is created leaves a file that exists
    // but is unusable, so a mere existence check would not be enough.
    std::filesystem::resize_file(copy, 100);
    {
        PdfExportService service(_data.Path(), packaged.Path());
        service.AddAndFillTemplate(kLeaderboard, {{"Header", "fresh"}}, true);
        EXPECT_EQ(std::filesystem::file_size(copy), std::filesystem::file_size(shipped));
        ASSERT_TRUE(service.SaveFinalDocument(Out("a.pdf")));
    }
    // An update ships another template: the next export copies it again.
    std::filesystem::copy_file(Resources() / "TemplatePDFs" / kOverview, shipped,
                               std::filesystem::copy_options::overwrite_existing);
    PdfExportService service(_data.Path(), packaged.Path());
    service.AddAndFillTemplate(kLeaderboard, {{"ClubName0", "from the new template"}}, true);
    ASSERT_TRUE(service.SaveFinalDocument(Out("b.pdf")));
    EXPECT_NE(pdf::PageText(Out("b.pdf")).find("from the new template"), std::string::npos);
    // Both runs renewed the copy, so this is where a temporary `.part-` file left behind by
    // copying would show up.
    for (const auto& entry : std::filesystem::directory_iterator(_data.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos) << entry.path();
}

TEST_F(PdfExportServiceTest, EachInstanceWorksInAFolderOfItsOwn)
{
    auto a = NewService();
    auto b = NewService();
    a->AddAndFillTemplate(kLeaderboard, {{"Header", "A"}}, true);
    b->AddAndFillTemplate(kLeaderboard, {{"Header", "B"}}, true);
    // Both instances name their first page `Temp0.pdf`, so the paths can differ only by folder. If
    // they shared one, the second fill would overwrite the first page.
    EXPECT_NE(a->PathList()[0], b->PathList()[0]);
    ASSERT_TRUE(a->AddImage(1, Picture({9, 9, 9, 255}), 0, 0, 0.1f, 0.1f, 0));
    EXPECT_NE(pdf::PageText(b->PathList()[0]).find("B"), std::string::npos);
    // Held by value, because the path is still needed after the instance that supplied it has been
    // destroyed.
    const auto folder = a->WorkFolder();
    a.reset();
    EXPECT_FALSE(std::filesystem::exists(folder)) << "the work folder goes with its instance";
}

// ---- table mode ----

std::vector<std::pair<std::string, std::string>> Columns(int count)
{
    std::vector<std::pair<std::string, std::string>> columns;
    for (int i = 0; i < count; ++i)
        columns.emplace_back("Col" + std::to_string(i), i % 2 == 0 ? "yds" : "mph");
    return columns;
}

// Section titles with the number of columns each spans. The spans add up to 2 + 5 + 5 + 4 = 16, so
// they go with `Columns(16)`; changing one means changing the other.
const std::vector<std::pair<std::string, int>> kSections{{"", 2}, {"BALL", 5}, {"FLIGHT", 5}, {"CLUB", 4}};

TEST_F(PdfExportServiceTest, TableDocumentRepeatsItsHeaderAndNumbersPagesAfterAnOffset)
{
    auto service = NewService();
    const auto path = Out("table.pdf");
    // The offset is the number of report pages that come before this document, and it raises both
    // the page number and the total. With 3, a document of two pages is numbered "4 of 5" and "5
    // of 5".
    service->SetOffsetStartPage(3);
    service->CreateDocument(path, "Practice", "2026-03-07", "鈴木 一郎", Picture({166, 232, 20, 255}, 90, 36));
    // Column indices at which the second, third and fourth sections begin: 2, then 2 + 5 = 7, then
    // 7 + 5 = 12. They must follow the spans in `kSections`, and the table and its rows get the
    // same list.
    const std::vector<int> separators{2, 7, 12};
    service->CreateTable(kSections, Columns(16), separators);
    // Three groups of twenty rows are more than one page holds, which the test needs in order to
    // see the header rows repeat.
    for (int group = 0; group < 3; ++group)
    {
        service->AddClubHeader("7 Iron " + std::to_string(group), "Dispersion 12 yds");
        for (int shot = 0; shot < 20; ++shot)
        {
            std::vector<std::string> row(16, "1.5");
            row[0] = std::to_string(shot + 1);
            service->AddRow(row, exports::PdfColors::Black, shot == 19 ? 1 : 0, exports::PdfColors::White, separators);
        }
    }
    service->CloseCurrentTable();
    service->AddNotes("Windy day, 山 and wind.\nSecond line of the notes.");
    service->CloseDocument();

    std::string check;
    ASSERT_TRUE(pdf::QpdfCheck(path, &check)) << check;
    const int pages = pdf::PageCount(path);
    ASSERT_GE(pages, 2);
    EXPECT_EQ(service->LastDocumentPageCount(), pages);
    for (int page = 1; page <= pages; ++page)
    {
        // The value "1.5" occurs only in shot rows, so it marks the pages that the table reaches.
        // The name and the page number are expected on all pages, including one that holds only
        // notes.
        const std::string text = pdf::PageText(path, page);
        // Every page the table runs onto starts with both header rows (a page of notes alone has none).
        if (text.find("1.5") != std::string::npos)
        {
            EXPECT_NE(text.find("BALL"), std::string::npos) << "header rows repeat on page " << page;
            EXPECT_NE(text.find("Col15"), std::string::npos) << page;
        }
        EXPECT_NE(text.find("鈴木 一郎"), std::string::npos) << page;
        const std::string number = std::to_string(page + 3) + " of " + std::to_string(pages + 3);
        EXPECT_NE(text.find(number), std::string::npos) << "page " << page << ": " << text;
    }
    const std::string all = pdf::PageText(path);
    EXPECT_NE(all.find("7 Iron 2"), std::string::npos);
    EXPECT_NE(all.find("Second line of the notes."), std::string::npos);
    EXPECT_NE(pdf::PageText(path, pages).find("Windy day, 山 and wind."), std::string::npos);
}

TEST_F(PdfExportServiceTest, TableCallsOutOfOrderNameTheMissingCall)
{
    auto service = NewService();
    const std::vector<int> none;
    // Turns a call into the text of its `PdfExportError`, or "no error" when it returns normally,
    // so a mismatch prints the actual message. An exception of another type passes through and
    // fails the test.
    auto message = [](auto&& call)
    {
        try
        {
            call();
        }
        catch (const exports::PdfExportError& error)
        {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { service->CreateTable(kSections, Columns(16), none); }),
              "Call CreateDocument before call CreateTable");
    EXPECT_EQ(message([&] { service->CloseDocument(); }), "Current document is null");
    service->CreateDocument(Out("t.pdf"), "a", "b", "c", Picture({0, 0, 0, 255}));
    // A document is open by now, so these calls get past the document check and must report the
    // missing table instead. The same service is used throughout: a rejected call must not spoil
    // the next one.
    EXPECT_EQ(message([&] { service->AddRow(std::vector<std::string>{"x"}, {}, 0, {}, none); }),
              "Current table is null. Create table first.");
    EXPECT_EQ(message([&] { service->AddClubHeader("x", "y"); }), "Current table is null. Create table first.");
    EXPECT_EQ(message([&] { service->CloseCurrentTable(); }), "Current table is null");
}

TEST_F(PdfExportServiceTest, ATableDocumentJoinsTemplatePagesOfTheSameInstance)
{
    auto service = NewService();
    service->AddAndFillTemplate(kOverview, {{"Header", "Overview"}}, false);
    const auto table = Out("history.pdf");
    // One template page comes first, so the offset is 1 and the single table page is numbered 1 +
    // 1 of 1 + 1. The "2 of 2" checked below matches the merged report only because of this.
    service->SetOffsetStartPage(1);
    service->CreateDocument(table, "Wedge Matrix", "today", "Pat", Picture({0, 0, 0, 255}));
    service->CreateTable(kSections, Columns(16), std::vector<int>{});
    service->AddClubHeader("56°", "");
    service->AddRow(std::vector<std::string>(16, "7"), {}, 0, exports::PdfColors::White, std::vector<int>{});
    service->CloseCurrentTable();
    service->CloseDocument();
    service->AddPdfToList(table);

    const auto report = Out("report.pdf");
    ASSERT_TRUE(service->SaveFinalDocument(report));
    std::string check;
    EXPECT_TRUE(pdf::QpdfCheck(report, &check)) << check;
    EXPECT_EQ(pdf::PageCount(report), 2);
    EXPECT_NE(pdf::PageText(report, 1).find("Overview"), std::string::npos);
    EXPECT_NE(pdf::PageText(report, 2).find("2 of 2"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(table));
}

} // namespace

namespace
{

// Builds an empty cell whose height comes from `minHeight` alone. The 40 pt rows that the sampling
// positions rely on depend on it. Only the side rules vary; the top and bottom ones are 1 pt each.
exports::PdfTableCell BorderedCell(PdfColor border, double left, double right)
{
    exports::PdfTableCell cell;
    cell.background = exports::PdfColors::White;
    cell.borderColor = border;
    cell.borderTop = 1.0;
    cell.borderBottom = 1.0;
    cell.borderLeft = left;
    cell.borderRight = right;
    cell.minHeight = 40.0;
    return cell;
}

} // namespace

// Writes a `PdfTableDocument` directly, without the service, and borrows only the folders of the
// fixture.
TEST_F(PdfExportServiceTest, TableRulesAreDrawnWhereCellsAskAndGapsStayOpen)
{
    // Three columns of 270.67 pt from x = 15; rows of 40 pt from the content top (545) down, ruled
    // 2 pt wide. Rows 1 and 3 are ruled black all round; row 2 is black but has no rule between its
    // second and third cell, so the black line there must not run through it; row 4 is red.
    const PdfColor black = exports::PdfColors::Black;
    const PdfColor red{220, 0, 0};
    const auto full = [](PdfColor colour) -> exports::PdfTableRow
    { return {BorderedCell(colour, 2.0, 2.0), BorderedCell(colour, 2.0, 2.0), BorderedCell(colour, 2.0, 2.0)}; };
    exports::PdfTableDocument table;
    table.SetColumnCount(3);
    table.AddRow(full(black));
    table.AddRow({BorderedCell(black, 2.0, 2.0), BorderedCell(black, 2.0, 0.0), BorderedCell(black, 0.0, 2.0)});
    table.AddRow(full(black));
    table.AddRow(full(red));
    const std::filesystem::path fonts = Resources() / PdfExportService::FontsFolder;
    const auto path = Out("rules.pdf");
    // The fonts go in as regular, bold and CJK. The return value is the number of pages written;
    // it must be 1, because all samples are taken from the first page.
    ASSERT_EQ(table.Write(path, exports::PdfPageHeader{},
                          {fonts / PdfExportService::UniFontName, fonts / PdfExportService::UniBoldFontName,
                           fonts / PdfExportService::CjkFontName}),
              1);
    const auto image = pdf::Render(path, 1, _out.Path());
    ASSERT_TRUE(image.has_value());

    const double column = (exports::PdfTableDocument::kPageWidth - 30.0) / 3.0;
    const double top = exports::PdfTableDocument::kPageHeight - exports::PdfTableDocument::kMarginTop;
    // Reads a pixel at half the height of a row, counted from 1, well away from the rules above
    // and below. Row 1 is sampled at y 545 - 40 + 20 = 525 and row 4 at 405.
    const auto at = [&](double x, int row) { return pdf::PixelAt(*image, x, top - 40.0 * row + 20.0); };
    const double gap = 15.0 + 2.0 * column;
    // The four positions are about 15, 285.67, 556.33 and 826; the last steps 1 pt back from the
    // table's right edge at 827 to stay on the rule. The wider tolerance of 60 allows for a rule
    // that covers only part of a pixel.
    for (const int row : {1, 3})
        for (const double x : {15.0, 15.0 + column, gap, 15.0 + 3.0 * column - 1.0})
            EXPECT_TRUE(IsColour(at(x, row), black, 60)) << "row " << row << " x " << x;
    EXPECT_TRUE(IsColour(at(15.0 + column, 2), black, 60));
    EXPECT_TRUE(IsColour(at(gap, 2), exports::PdfColors::White)) << "the open side of row 2 stays open";
    for (const double x : {15.0, 15.0 + column, gap})
        EXPECT_TRUE(IsColour(at(x, 4), red, 60)) << x;
    // The rules between rows run across the whole table; inside the cells there is only background.
    int darkest = 255;
    // Scans across the boundary between rows 2 and 3, which lies 80 pt below the top, from 3 pt
    // under it to 2 pt above. Keeping the darkest red value avoids depending on the exact pixel
    // the rule falls on, and x 400 is inside the middle column, clear of the vertical rules.
    for (double y = top - 83.0; y < top - 77.0; y += 1.0)
        darkest = std::min<int>(darkest, pdf::PixelAt(*image, 400.0, y)[0]);
    EXPECT_LT(darkest, 60);
    EXPECT_TRUE(IsColour(at(15.0 + column / 2.0, 2), exports::PdfColors::White));
    EXPECT_TRUE(IsColour(at(15.0 + 2.5 * column, 4), exports::PdfColors::White));
}
