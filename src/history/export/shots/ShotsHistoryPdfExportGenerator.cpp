/*
 * Turns groups of shots into the rows, headings and texts of a PDF table and feeds them to a
 * document service in order: document, table, rows, end of table, notes, close. A layout taken at
 * the start decides which columns exist, and the section spans, separators, headings and both
 * kinds of row must agree with it by position. The same row writer serves two paths: one writes
 * everything in a single call, the other is a routine that spreads the rows over frames and closes
 * the document in the background.
 */
#include "history/export/shots/ShotsHistoryPdfExportGenerator.h"

#include "app/core/DataUtility.h"
#include "app/core/DeviceTypeUtility.h"
#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "engine/core/Engine.h"
#include "engine/format/Culture.h"
#include "engine/format/Format.h"
#include "engine/format/NumberFormatter.h"
#include "engine/math/Rounding.h"
#include "engine/render/PngFile.h"
#include "engine/render/RgbaImage.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneManager.h"
#include "history/export/base/ExportEdition.h"
#include "history/export/pdf/IShotHistoryExport.h"
#include "history/groups/SessionDataSort.h"
#include "history/stats/AvgShotsData.h"
#include "hud/BottomNumDetailPanel.h"
#include "hud/views/SwingTypes.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/range/RangeScene.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <limits>

namespace exports
{

namespace
{

using simulation::TFlightData;
using Layout = ShotsHistoryPdfLayout;

// Printed where a value is missing, as distinct from an empty cell, which means that the column
// does not apply.
constexpr const char* kUnavailable = "--";
constexpr const char* kUndefinedClubType = "Undefined";

std::string L(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

/// Rounded half to even, no decimals.
std::string Whole(float value) { return std::to_string(engine::rounding::RoundHalfEvenToInt(value)); }

/// Fixed-point in the current culture, halves to even.
std::string Fixed(float value, int decimals)
{
    // Indexed by the number of decimals, so `decimals` must be 0, 1 or 2; nothing checks it.
    static constexpr std::array<const char*, 3> kFormats{"F0", "F1", "F2"};
    return engine::number_format::Format(value, kFormats[static_cast<std::size_t>(decimals)],
                                         engine::Culture::Current(), engine::MidpointRounding::ToEven);
}

// Shot values come in mph and yards and are converted here, while the headings take their unit
// names from the same converter. A new speed or distance column needs both.
float Speed(float mph) { return app::UnitsConverter::Instance().GetSpeed(mph); }
float Distance(float yards) { return app::UnitsConverter::Instance().GetDistance(yards); }

/// Upper case of ASCII and Latin-1 letters ("zoë" -> "ZOË"); other characters stay as they are.
std::string Upper(std::string text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        char& c = text[i];
        if (c >= 'a' && c <= 'z')
        {
            // The offset between the two cases is fixed in ASCII, so this needs no locale.
            c = static_cast<char>(c - 'a' + 'A');
        }
        else if (static_cast<unsigned char>(c) == 0xC3 && i + 1 < text.size())
        {
            // U+00E0..U+00FE (without the division sign) map to U+00C0..U+00DE.
            auto next = static_cast<unsigned char>(text[i + 1]);
            // In UTF-8 these letters are the lead byte C3 and one more byte, and the cases lie
            // 0x20 apart in the second: "ë" is C3 AB and becomes C3 8B. B7 is the division sign.
            // BF ("ÿ") is left out because its capital lies outside Latin-1.
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7)
                text[i + 1] = static_cast<char>(next - 0x20);
            // Steps over the second byte of the pair, so it is not examined as a character of its
            // own.
            ++i;
        }
    }
    return text;
}

// An empty text counts as blank too, since the search then finds nothing.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

} // namespace

// The device is asked only while the range scene is active. In any other scene, or without an
// engine, the answer remembered from the last such call is returned, so the result depends on what
// ran before.
bool ShotsHistoryPdfExportGenerator::IsMorvanePlus()
{
    if (engine::Engine::Exists() &&
        engine::Engine::Instance().Scenes().ActiveScene().Name() == simulation::RangeScene::kName)
        _isMorvanePlus = !app::DeviceTypeUtility::IsOriginalMorvane();
    return _isMorvanePlus;
}

// Unlike the device rule, this is worked out afresh on each call: without a panel the answer is
// false, whatever it was before.
bool ShotsHistoryPdfExportGenerator::IsSpinAxis()
{
    const hud::BottomNumDetailPanel* panel = hud::BottomNumDetailPanel::Instance();
    _isSpinAxis = panel != nullptr && panel->IsSpinAxis();
    return _isSpinAxis;
}

// Gathers what shapes the table into one value. Headings, separators and rows all read that copy,
// so a change of scene or panel while rows are still being added cannot alter the number or
// meaning of the columns halfway.
ShotsHistoryPdfLayout ShotsHistoryPdfExportGenerator::CurrentLayout(bool includeShotScore,
                                                                    const history::SessionGroups& groups)
{
    _isIncludeShotScoreActivity = includeShotScore;
    Layout layout;
    // The reported shots decide their edition; the device rule only serves a history without shots.
    const bool deviceEdition = IsMorvanePlus();
    layout.isMorvanePlus = ExportEdition::IsNewerEdition(groups).value_or(deviceEdition);
    layout.isSpinAxis = IsSpinAxis();
    layout.isIncludeShotScoreActivity = _isIncludeShotScoreActivity;
    return layout;
}

// A logo that cannot be found or read does not stop the export: the document then gets a single
// opaque white pixel as its picture.
engine::RgbaImage ShotsHistoryPdfExportGenerator::LoadHeaderLogo()
{
    const std::optional<std::filesystem::path> file =
        engine::Resources::Resolve(std::string("Images/") + HeaderLogoResourceName + ".png");
    if (file.has_value())
        if (std::optional<engine::RgbaImage> logo = engine::PngFile::Read(*file))
            return std::move(*logo);
    return engine::RgbaImage::Filled(1, 1, {255, 255, 255, 255});
}

// Each pair is a title and the number of columns it spans. The spans must add up to the number of
// headings and cells: 3 + 5 + 7 + 4 = 19 in the wide layout, 2 + 5 + 7 + 2 = 16 in the other.
ShotsHistoryPdfExportGenerator::SectionHeaders ShotsHistoryPdfExportGenerator::SectionHeader(const Layout& layout)
{
    if (layout.isMorvanePlus)
        return {{"", 3}, {L("ProfileHistory_Ball"), 5}, {L("ProfileHistory_Flight"), 7}, {L("ProfileHistory_Club"), 4}};
    return {{"", 2}, {L("ProfileHistory_Ball"), 5}, {L("ProfileHistory_Flight"), 7}, {L("ProfileHistory_Club"), 2}};
}

// The running sums of the section spans: 3, 3 + 5 = 8 and 8 + 7 = 15 for the wide layout. A column
// added to a section moves the separators after it as well.
std::vector<int> ShotsHistoryPdfExportGenerator::Separators(const Layout& layout)
{
    if (layout.isMorvanePlus)
        return {3, 8, 15};
    return {2, 7, 14};
}

// Each pair is the upper and lower line of a heading. Cells are matched to headings by position
// alone, so the order here must be that of `GetShotRowData` and `GetAvgRowData`, with the same
// columns depending on the layout.
ShotsHistoryPdfExportGenerator::ColumnHeaders ShotsHistoryPdfExportGenerator::TableHeaders(const Layout& layout)
{
    const std::string speed = app::UnitsConverter::CurrentSpeedUnits();
    const std::string distance = app::UnitsConverter::CurrentDistanceUnitsShort();
    const bool axis = layout.isSpinAxis;
    ColumnHeaders headers;
    // Shot
    headers.emplace_back(L("ProfileHistory_Shot"), "#");
    headers.emplace_back(L("ProfileHistory_Hand"), L("ProfileHistory_LeftRight"));
    if (layout.isMorvanePlus)
        headers.emplace_back(L("ProfileHistory_ShotScore"), L("ProfileHistory_Score"));
    // Ball
    headers.emplace_back(L("ProfileHistory_Speed"), speed);
    headers.emplace_back(L("ProfileHistory_Launch"), L("ProfileHistory_Deg"));
    // The axis setting changes what these two columns mean but not their number: total spin in rpm
    // and axis in degrees, or back and side spin, both in rpm. In the second case two headings
    // read "Side" and their units tell them apart.
    headers.emplace_back(L(axis ? "ProfileHistory_TotalSpin" : "ProfileHistory_Back"), L("ProfileHistory_Rpm"));
    headers.emplace_back(L(axis ? "ProfileHistory_Axis" : "ProfileHistory_Side"),
                         L(axis ? "ProfileHistory_Deg" : "ProfileHistory_Rpm"));
    headers.emplace_back(L("ProfileHistory_Side"), L("ProfileHistory_Deg"));
    // Flight
    headers.emplace_back(L("ProfileHistory_Offline"), distance);
    headers.emplace_back(L("ProfileHistory_Carry"), distance);
    headers.emplace_back(L("ProfileHistory_Roll"), distance);
    headers.emplace_back(L("ProfileHistory_Total"), distance);
    headers.emplace_back(L("ProfileHistory_Flight"), L("ProfileHistory_Sec"));
    headers.emplace_back(L("ProfileHistory_Descent"), L("ProfileHistory_Deg"));
    headers.emplace_back(L("ProfileHistory_Height"), distance);
    // Club
    headers.emplace_back(L("ProfileHistory_Speed"), speed);
    headers.emplace_back(L("ProfileHistory_Smash"), L("ProfileHistory_Factor"));
    if (layout.isMorvanePlus)
    {
        headers.emplace_back(L("ProfileHistory_Path"), L("ProfileHistory_Deg"));
        headers.emplace_back(L("ProfileHistory_FaceToTarget"), L("ProfileHistory_Deg"));
    }
    return headers;
}

ShotsHistoryPdfExportGenerator::Row ShotsHistoryPdfExportGenerator::GetShotRowData(const Layout& layout, int shotNumber,
                                                                                   const TFlightData& shot)
{
    // Affects just the score, club path and face cells. The other measurements are printed even
    // when this is true.
    const bool unavailable =
        app::DataUtility::IsMorvanePlusDataNotAvailable(shot) || shot.ClubInfo.ClubType == kUndefinedClubType;
    const bool axis = layout.isSpinAxis;
    // When the optional club speed is present it replaces the shot's own, and the smash factor is
    // worked out again from it so that both cells agree. With a ball speed of 100 mph and a club
    // speed of 80 mph the cell shows 1.25. The ratio is taken before any unit conversion.
    const bool hasPartnerSpeed = shot.clubHeadSpeed3p.has_value();
    const float clubSpeedMph = hasPartnerSpeed ? *shot.clubHeadSpeed3p : shot.clubSpeed;
    const float smash = hasPartnerSpeed ? shot.totalSpeedMPH / *shot.clubHeadSpeed3p : shot.smashFactor;

    Row row;
    // The cell count of the wider layout, so neither layout makes the row grow again.
    row.reserve(19);
    row.push_back(std::to_string(shotNumber));
    row.push_back(L(shot.isLefty ? "ProfileHistory_L" : "ProfileHistory_R"));
    if (layout.isMorvanePlus)
    {
        // Three outcomes: the cell stays empty when the shot or the activity does not include a
        // score, shows "--" when the data is unavailable or the score is exactly zero, and
        // otherwise shows the number. The cell is added in each case to keep the later columns in
        // place.
        std::string score;
        if (shot.isIncludeShotScore && layout.isIncludeShotScoreActivity)
            score = (unavailable || shot.shotScore == 0.0f) ? kUnavailable : Fixed(shot.shotScore, 0);
        row.push_back(std::move(score));
    }
    row.push_back(Whole(Speed(shot.totalSpeedMPH)));
    row.push_back(Fixed(shot.launchAngle, 0));
    row.push_back(Whole(axis ? shot.totalSpin : shot.backSpin));
    row.push_back(Whole(axis ? shot.spinAxis : shot.sideSpin));
    row.push_back(Fixed(shot.side, 0));
    row.push_back(Whole(Distance(shot.offline)));
    row.push_back(Whole(Distance(shot.carry)));
    row.push_back(Whole(Distance(shot.roll)));
    // Adds the rounded parts, so the printed carry and roll add up to the printed total. A carry
    // of 100.4 and a roll of 10.4 show as 100, 10 and 110, where rounding the sum 110.8 would give
    // 111.
    row.push_back(std::to_string(engine::rounding::RoundHalfEvenToInt(Distance(shot.carry)) +
                                 engine::rounding::RoundHalfEvenToInt(Distance(shot.roll))));
    row.push_back(Fixed(engine::rounding::RoundHalfEven(shot.travelTime, 1), 1));
    row.push_back(Whole(shot.descentAngle));
    row.push_back(Fixed(Distance(shot.maxHeight), 0));
    row.push_back(Whole(Speed(clubSpeedMph)));
    row.push_back(Fixed(smash, 2));
    if (layout.isMorvanePlus)
    {
        row.push_back(unavailable ? kUnavailable : Fixed(shot.clubPath, 1));
        row.push_back(unavailable ? kUnavailable : Fixed(shot.faceToTarget, 1));
    }
    return row;
}

ShotsHistoryPdfExportGenerator::Row
ShotsHistoryPdfExportGenerator::GetAvgRowData(const Layout& layout, std::span<const std::shared_ptr<TFlightData>> shots)
{
    // The averages are printed as they come from here, with no unit conversion in this method,
    // unlike the raw values of a single shot.
    const history::AvgShotsData avg = history::AvgShotsData::Get(shots);
    const bool axis = layout.isSpinAxis;
    Row row;
    row.reserve(19);
    row.push_back(L("ProfileHistory_Avg"));
    // Holds the place of the hand column, which has no average. Without it each later cell would
    // move one column to the left.
    row.emplace_back();
    // One verdict for the whole group, taken from its averages and its common club type. It
    // governs the same three cells as in a shot row.
    const bool unavailable = app::DataUtility::IsMorvanePlusDataNotAvailable(avg) ||
                             history::AvgShotsData::GetClubType(shots) == kUndefinedClubType;
    if (layout.isMorvanePlus)
    {
        std::string score;
        if (history::AvgShotsData::GetIncludeShotScore(shots) && layout.isIncludeShotScoreActivity)
            score = (unavailable || avg.shotScoreAvg == 0.0f) ? kUnavailable : Fixed(avg.shotScoreAvg, 0);
        row.push_back(std::move(score));
    }
    row.push_back(Whole(avg.ballSpdAvg));
    row.push_back(Fixed(avg.launchAngleAvg, 0));
    row.push_back(Whole(axis ? avg.totalSpinAvg : avg.backSpinAvg));
    row.push_back(Whole(axis ? avg.spinAxisAvg : avg.sideSpinAvg));
    row.push_back(Whole(avg.sideAngleAvg));
    row.push_back(Whole(avg.offlineAvg));
    row.push_back(Whole(avg.carryAvg));
    row.push_back(Whole(avg.rollAvg));
    // Rounds the sum once, whereas a shot row adds two rounded numbers.
    row.push_back(Whole(avg.carryAvg + avg.rollAvg));
    row.push_back(Fixed(engine::rounding::RoundHalfEven(avg.flightAvg, 1), 1));
    row.push_back(Whole(avg.descentAvg));
    row.push_back(Whole(avg.heightAvg));
    row.push_back(Whole(avg.clubSpdAvg));
    row.push_back(Fixed(avg.ptiAvg, 2));
    if (layout.isMorvanePlus)
    {
        row.push_back(unavailable ? kUnavailable : Fixed(avg.clubPathAvg, 1));
        row.push_back(unavailable ? kUnavailable : Fixed(avg.faceToTargetAvg, 1));
    }
    return row;
}

std::string ShotsHistoryPdfExportGenerator::ClubText(const history::SessionDataSort& group)
{
    const std::string clubName = simulation::Club::GetLocalizedClubName(group.clubInfo.ClubName).value_or("");
    // A group with an event player is titled by player and club, as in "Name (Club)", and leaves
    // out brand, model and swing.
    if (!group.eventPlayer.empty())
        return group.eventPlayer + " (" + clubName + ")";
    std::string text = clubName;
    const std::string brandModel =
        Upper(group.clubInfo.ClubBrand.value_or("")) + " " + Upper(group.clubInfo.ClubModel.value_or(""));
    // With brand and model both absent the joined text is still one space, so a test for an empty
    // string would let a bare " | " through.
    if (!IsBlank(brandModel))
        text += " | " + brandModel;
    const auto swing = static_cast<hud::SwingTypes>(group.swingType);
    text += " ";
    if (swing != hud::SwingTypes::Full)
        text += hud::SwingTypesExtensions::GetSwingTypeFullString(swing);
    return text;
}

// Gives "--" both when the group has no dispersion and when the localized pattern cannot be
// formatted, so a bad translation does not end the export.
std::string ShotsHistoryPdfExportGenerator::DispersionText(history::SessionDataSort& group)
{
    games::ShotsDispersionData& dispersion = group.HistoryDispersionData.FullDispersionData;
    if (!dispersion.IsDispersionAvailable())
        return kUnavailable;
    // The localized pattern refers to these by position: carry dispersion, total dispersion, then
    // the unit. Reordering them would swap the numbers in the printed text.
    const engine::FormatArg args[] = {engine::FormatArg(Distance(dispersion.ShotCarryDispersion())),
                                      engine::FormatArg(Distance(dispersion.ShotTotalDispersion())),
                                      engine::FormatArg(app::UnitsConverter::CurrentDistanceUnitsShort())};
    return engine::TryFormatWith(engine::FormatOptions{}, L("ProfileHistory_DispersionString"), args)
        .value_or(kUnavailable);
}

namespace
{

/// Adds the table's rows group by group, a slice at a time: a group's header, its shot rows in
/// alternating shades, then its highlighted average row.
class TableRows
{
  public:
    // Keeps references to its arguments, so they must outlive this object, also across the frames
    // between two slices.
    TableRows(const Layout& layout, IShotHistoryExport& service, const history::SessionGroups& groups,
              const std::vector<int>& separators)
        : _layout(layout), _service(service), _groups(groups), _separators(separators)
    {
    }

    /// Adds at most `maxRows` shot and average rows (and the headers before them); true once all
    /// rows are added.
    bool Add(std::size_t maxRows)
    {
        using Generator = ShotsHistoryPdfExportGenerator;
        // Counts the rows of this call alone, while the position is kept in the members. With a
        // limit of 32 and a group of 40 shots, the first call adds the header and 32 shots, and
        // the next adds the other 8, the average row and then goes on to the following group. A
        // limit of 0 would never finish.
        std::size_t added = 0;
        for (; _group < _groups.size(); NextGroup())
        {
            const auto& group = _groups[_group];
            if (group == nullptr)
                continue;
            // A group can be entered again by a later call, and the flag keeps its header from
            // being added twice.
            if (!_headerAdded)
            {
                _service.AddClubHeader(Generator::ClubText(*group), Generator::DispersionText(*group));
                _headerAdded = true;
            }
            const auto& shots = group->dataListTFlightData;
            for (; _shot < shots.size(); ++_shot)
            {
                if (added >= maxRows)
                    return false;
                const auto& shot = shots[_shot];
                if (shot == nullptr)
                    continue;
                // `_index` counts the shots added and `_shot` the list positions, so a null entry
                // leaves no gap in the numbers or the alternating shades: shot, null, shot are
                // numbered 1 and 2.
                const Generator::Row cells = Generator::GetShotRowData(_layout, _index + 1, *shot);
                _service.AddRow(cells, Generator::kShotRowTextColor, IShotHistoryExport::Normal,
                                _index % 2 == 0 ? Generator::kEvenRowColor : Generator::kOddRowColor, _separators);
                ++_index;
                ++added;
            }
            // Reached with a full slice when the group's last shot used up the limit. The next
            // call finds no shots left, skips the loop and adds the average row first.
            if (added >= maxRows)
                return false;
            // A group with an empty shot list also gets here, so it is written as a header
            // followed by an average row.
            const Generator::Row average = Generator::GetAvgRowData(_layout, group->dataListTFlightData);
            _service.AddRow(average, Generator::kAverageTextColor, IShotHistoryExport::Bold,
                            Generator::kAverageRowColor, _separators);
            ++added;
        }
        return true;
    }

  private:
    // Resets all per-group state together. It runs as the loop's step, so skipped null groups pass
    // through it too, while an early return does not and leaves the position where it was.
    void NextGroup()
    {
        ++_group;
        _shot = 0;
        _index = 0;
        _headerAdded = false;
    }

    const Layout& _layout;
    IShotHistoryExport& _service;
    const history::SessionGroups& _groups;
    const std::vector<int>& _separators;
    std::size_t _group = 0;
    std::size_t _shot = 0;
    int _index = 0;
    bool _headerAdded = false;
};

/// Opens the document and its table; returns the separators of the layout's rows.
std::vector<int> OpenTable(const Layout& layout, const engine::RgbaImage& logo, IShotHistoryExport& service,
                           const std::filesystem::path& pathToPdf, std::string_view activityType,
                           std::string_view date, std::string_view username)
{
    using Generator = ShotsHistoryPdfExportGenerator;
    // The headings are built before the service is called, so a failure in them happens before a
    // document has been opened.
    const Generator::SectionHeaders sections = Generator::SectionHeader(layout);
    const Generator::ColumnHeaders columns = Generator::TableHeaders(layout);
    std::vector<int> separators = Generator::Separators(layout);
    service.CreateDocument(pathToPdf, activityType, date, username, logo);
    service.CreateTable(sections, columns, separators);
    return separators;
}

/// Ends the table and adds the notes after it.
void CloseTable(IShotHistoryExport& service, std::string_view notes)
{
    // The notes belong below the table, so it has to be closed first. Empty notes add nothing.
    service.CloseCurrentTable();
    if (!notes.empty())
        service.AddNotes(notes);
}

} // namespace

// Does all the work before it returns. The layout and logo come from the caller, so this overload
// reads neither the scene nor the panel for them.
void ShotsHistoryPdfExportGenerator::WriteShotsHistoryPdf(const Layout& layout, const engine::RgbaImage& logo,
                                                          IShotHistoryExport& service,
                                                          const std::filesystem::path& pathToPdf,
                                                          std::string_view activityType, std::string_view date,
                                                          std::string_view username, std::string_view notes,
                                                          const history::SessionGroups& groups)
{
    const std::vector<int> separators =
        OpenTable(layout, logo, service, pathToPdf, activityType, date, username);
    // The limit cannot be reached, so one call adds all rows and its result carries no news.
    TableRows rows(layout, service, groups, separators);
    (void)rows.Add(std::numeric_limits<std::size_t>::max());
    CloseTable(service, notes);
    service.CloseDocument();
}

void ShotsHistoryPdfExportGenerator::WriteShotsHistoryPdf(IShotHistoryExport& service,
                                                          const std::filesystem::path& pathToPdf,
                                                          std::string_view activityType, std::string_view date,
                                                          std::string_view username, std::string_view notes,
                                                          const history::SessionGroups& groups, bool includeShotScore)
{
    const Layout layout = CurrentLayout(includeShotScore, groups);
    const engine::RgbaImage logo = LoadHeaderLogo();
    WriteShotsHistoryPdf(layout, logo, service, pathToPdf, activityType, date, username, notes, groups);
}

// The texts are taken by value because the routine outlives the call that starts it and needs its
// own copies after a suspension. The service and the groups are references and must live until it
// ends.
engine::Routine ShotsHistoryPdfExportGenerator::GenerateShotsHistoryPdf(
    IShotHistoryExport& service, std::filesystem::path pathToPdf, std::string activityType, std::string date,
    std::string username, std::string notes, const history::SessionGroups& groups, bool includeShotScore)
{
    // Rows are added in slices of a few milliseconds, one slice a frame, and the document is
    // laid out and written off the main thread: the screen keeps drawing through a long export.
    constexpr auto kSliceBudget = std::chrono::milliseconds(8);
    // The clock is read after each batch of this many rows, so a slice can overrun its budget by
    // up to one batch. If a batch takes 3 ms, the slice ends after the third, at 9 ms.
    constexpr std::size_t kRowsBetweenClockReads = 32;

    const Layout layout = CurrentLayout(includeShotScore);
    const engine::RgbaImage logo = LoadHeaderLogo();
    const std::vector<int> separators =
        OpenTable(layout, logo, service, pathToPdf, activityType, date, username);
    TableRows rows(layout, service, groups, separators);
    for (;;)
    {
        const auto sliceEnd = std::chrono::steady_clock::now() + kSliceBudget;
        // The first batch of a slice runs without looking at the clock, so each frame makes
        // progress however slow the rows are.
        bool done = rows.Add(kRowsBetweenClockReads);
        while (!done && std::chrono::steady_clock::now() < sliceEnd)
            done = rows.Add(kRowsBetweenClockReads);
        // Leaves before the wait, so a table that fits into one slice costs no extra frame.
        if (done)
            break;
        co_await engine::WaitForNextFrame();
    }
    CloseTable(service, notes);
    // Awaited, so the caller goes on to finalise the file only after the document has been closed.
    co_await service.CloseDocumentInBackground();
}

} // namespace exports
