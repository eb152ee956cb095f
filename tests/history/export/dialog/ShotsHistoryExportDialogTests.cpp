/*
 * Drives the export dialogs of both editions the way a user would: open with a stored file type,
 * tap the switch, type notes and press export. Simulated frames then move the dialog through its
 * progress and closing. The results are read from the export folder, the list of opened folders,
 * the popup data and the dialog itself. Folders, stored switch, shot-score flag and folder opener
 * are shared by the whole process, so the fixture redirects or resets them around each test.
 */
#include "app/localization/LocalizationManager.h"
#include "app/overlays/UIData.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "device/host/EmailSender.h"
#include "engine/EngineTestSupport.h"
#include "engine/io/Paths.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/support/TempFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "history/export/csv/ShotsHistoryCsvExport.h"
#include "history/export/dialog/ExportTypeTapTrigger.h"
#include "history/export/dialog/ShotsHistoryExportLayout.h"
#include "history/export/dialog/ShotsHistoryExportView.h"
#include "history/export/dialog/ShotsHistoryExportViewDARudi.h"
#include "history/export/pdf/PdfTools.h"
#include "history/groups/SessionDataSort.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using exports::ShotsHistoryExportLayout;
using exports::ShotsHistoryExportScreen;
using exports::ShotsHistoryExportView;
using exports::ShotsHistoryExportViewDARudi;

namespace ui = app::ShellWidgets;

std::shared_ptr<const history::SessionGroups> Groups()
{
    auto groups = std::make_shared<history::SessionGroups>();
    simulation::ClubInfo club;
    club.ClubName = "7 Iron";
    club.ClubType = "Iron";
    auto group = std::make_unique<history::SessionDataSort>(club, simulation::Color32{}, 3, "");
    for (float carry : {150.0f, 153.0f, 149.0f})
    {
        auto shot = std::make_shared<simulation::TFlightData>();
        shot->ClubInfo = club;
        shot->carry = carry;
        shot->shotScore = 80.0f;
        shot->clubPath = 1.0f;
        group->dataListTFlightData.push_back(shot);
    }
    groups->push_back(std::move(group));
    return groups;
}

class ShotsHistoryExportDialogTest : public engine::testing::EngineTest
{
  protected:
    // The folders in force are saved in the initializer list, before the body replaces them; saved
    // any later, the destructor would restore the temporary ones.
    ShotsHistoryExportDialogTest()
        : _previousData(engine::Paths::DataFolder()), _previousResources(engine::Paths::ResourcesFolder())
    {
        engine::Paths::SetDataFolder(_data.Path());
        engine::Paths::SetResourcesFolder(MORVANE_TEST_RESOURCES);
        // The callback captures this fixture, so the destructor must remove it, or a later export
        // would write into a destroyed object.
        device::EmailSender::SetFolderOpener([this](const std::filesystem::path& folder) { opened.push_back(folder); });
        app::UIData::menuPopupData.Reset();
        _canvas = &ui::CreateCanvas("Canvas");
    }
    ~ShotsHistoryExportDialogTest() override
    {
        app::UIData::menuPopupData.Reset();
        engine::KeyValueStore::Instance().DeleteKey(ShotsHistoryExportScreen::IsCsvKey);
        // Tests here switch this static flag off, directly or through the dialog, and it would
        // otherwise carry over into later tests.
        exports::ShotsHistoryCsvExport::SetInlucdeShotScoreActivity(true);
        device::EmailSender::SetFolderOpener({});
        engine::Paths::SetDataFolder(_previousData);
        engine::Paths::SetResourcesFolder(_previousResources);
    }

    /// A newer-edition dialog opened on the groups, with the switch stored as `stored`.
    ShotsHistoryExportViewDARudi& OpenDARudi(std::optional<float> stored, bool includeShotScore = true)
    {
        // Stored before the dialog is built, so the value is in place whenever the dialog reads
        // it.
        Store(stored);
        auto* dialog =
            ShotsHistoryExportLayout::Build<ShotsHistoryExportViewDARudi>(*_canvas, "ShotsHistoryExportViewDARudi");
        dialog->InitShow("Practice", "3/14/2024 2:05 PM", includeShotScore, "PAT", Groups());
        dialog->Show();
        Step();
        return *dialog;
    }

    // The first-edition dialog takes no shot-score flag and gets its groups through a separate
    // call, which has to come before it is shown.
    ShotsHistoryExportView& OpenFirstEdition(std::optional<float> stored)
    {
        Store(stored);
        auto* dialog = ShotsHistoryExportLayout::Build<ShotsHistoryExportView>(*_canvas, "ShotsHistoryExportView");
        dialog->InitShow("Practice", "3/14/2024 2:05 PM", "PAT");
        dialog->InitSessionDataShot(Groups());
        dialog->Show();
        Step();
        return *dialog;
    }

    // No value removes the key, which is the state before any choice was made and not the same as
    // a stored 0.
    static void Store(std::optional<float> value)
    {
        auto& store = engine::KeyValueStore::Instance();
        if (value)
            store.SetFloat(ShotsHistoryExportScreen::IsCsvKey, *value);
        else
            store.DeleteKey(ShotsHistoryExportScreen::IsCsvKey);
    }

    // A missing folder gives an empty list, where iterating it directly would throw. The order of
    // the files is unspecified, so callers rely on it only when there is one.
    [[nodiscard]] std::vector<std::filesystem::path> ExportFiles(const std::string& extension) const
    {
        std::vector<std::filesystem::path> files;
        const auto folder = _data.Path() / "Export";
        if (std::filesystem::is_directory(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                if (entry.path().extension() == extension)
                    files.push_back(entry.path());
        return files;
    }

    [[nodiscard]] static bool Shown(const ShotsHistoryExportScreen& dialog)
    {
        return dialog.Owner().ActiveInHierarchy() && !dialog.IsHidden();
    }

    engine::testing_support::TempFolder _data;
    std::filesystem::path _previousData;
    std::filesystem::path _previousResources;
    engine::SceneObject* _canvas = nullptr;
    std::vector<std::filesystem::path> opened;
};

TEST_F(ShotsHistoryExportDialogTest, TheSwitchStartsFromTheStoredValueAndEachTapIsRemembered)
{
    struct Case
    {
        std::optional<float> stored;
        bool csvAtOpen;
        float afterTap;
    };
    // Only 1 is expected to mean CSV: a missing value and 0.5 both open as PDF, and a tap on
    // either stores 1.
    for (const Case& c : {Case{std::nullopt, false, 1.0f}, Case{0.5f, false, 1.0f}, Case{1.0f, true, 0.0f}})
    {
        ShotsHistoryExportViewDARudi& dialog = OpenDARudi(c.stored);
        EXPECT_EQ(dialog.IsCsvEnabled(), c.csvAtOpen) << c.stored.value_or(-1.0f);
        dialog._exportTypeTrigger->onTap();
        EXPECT_EQ(dialog.IsCsvEnabled(), c.afterTap >= 1.0f);
        // The fallback -1 is neither of the stored values, so a tap that saved nothing fails here.
        EXPECT_EQ(engine::KeyValueStore::Instance().GetFloat(ShotsHistoryExportScreen::IsCsvKey, -1.0f), c.afterTap);
        engine::Destroy(&dialog.Owner());
        Step();
    }
}

TEST_F(ShotsHistoryExportDialogTest, CsvExportIsHandedOnAndTheDialogClosesAfterItsTimetable)
{
    // The stored 1 selects CSV, and false is the shot-score flag expected to reach the exporter
    // below.
    ShotsHistoryExportViewDARudi& dialog = OpenDARudi(1.0f, false);
    dialog._notesInput->SetText("Windy, \"gusts\"");
    dialog.StartExport();
    // No frame has run since the press, so the half-way mark is set by StartExport itself.
    EXPECT_FLOAT_EQ(dialog.Progress(), 0.5f);
    ASSERT_EQ(ExportFiles(".csv").size(), 1u) << "the CSV is written before the button press returns";
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(dialog.LastExportPath(), ExportFiles(".csv").front());
    EXPECT_FALSE(exports::ShotsHistoryCsvExport::CurrentLayout().isIncludeShotScoreActivity)
        << "the newer dialog hands its shot-score flag to the CSV exporter";
    EXPECT_FALSE(dialog._exportButton->Interactable()) << "no second export while one runs";

    // 33 frames are 0.55 s, by when the bar is full. The next 60 bring the time to 1.55 s, with
    // the bar back at zero and the dialog still open, and the last 12 to 1.75 s.
    Steps(33, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(dialog.Progress(), 1.0f);
    Steps(60, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(dialog.Progress(), 0.0f);
    EXPECT_TRUE(Shown(dialog));
    Steps(12, 1.0 / 60.0);
    EXPECT_FALSE(Shown(dialog)) << "gone 1.6 s after the press";
    EXPECT_FALSE(app::UIData::menuPopupData.Current().has_value());
}

TEST_F(ShotsHistoryExportDialogTest, PdfExportIsHandedOnBeforeTheDialogCloses)
{
    ShotsHistoryExportViewDARudi& dialog = OpenDARudi(std::nullopt);
    dialog.StartExport();
    // 110 frames are about 1.83 s, past the 1.6 s after which the dialog closes.
    Steps(110, 1.0 / 60.0);
    const auto files = ExportFiles(".pdf");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(dialog.LastExportPath(), files.front());
    EXPECT_TRUE(test::pdf::QpdfCheck(files.front()));
    EXPECT_NE(test::pdf::PageText(files.front()).find("PAT"), std::string::npos);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_FALSE(Shown(dialog));
}

TEST_F(ShotsHistoryExportDialogTest, AFailedExportShowsTheErrorAndKeepsTheDialogWithItsTexts)
{
    // A file where the export folder should be: neither export can write.
    std::ofstream(_data.Path() / "Export") << "not a folder";
    // CSV first, then PDF: both exporters must end in the same error handling.
    for (const float type : {1.0f, 0.0f})
    {
        ShotsHistoryExportViewDARudi& dialog = OpenDARudi(type);
        dialog._notesInput->SetText("keep me");
        dialog.StartExport();
        // About 2.17 s, longer than a successful export keeps the dialog open, so a dialog still
        // shown here was really kept.
        Steps(130, 1.0 / 60.0);
        EXPECT_TRUE(Shown(dialog)) << "type " << type;
        EXPECT_EQ(dialog._notesInput->GetText(), "keep me");
        EXPECT_TRUE(dialog._exportButton->Interactable());
        EXPECT_FALSE(dialog.IsExporting());
        EXPECT_FLOAT_EQ(dialog.Progress(), 0.0f);
        const auto& popup = app::UIData::menuPopupData.Current();
        ASSERT_TRUE(popup.has_value()) << "type " << type;
        EXPECT_EQ(popup->Header,
                  app::LocalizationManager::GetLocalizedString(ShotsHistoryExportScreen::kErrorHeaderKey));
        EXPECT_EQ(popup->Content,
                  app::LocalizationManager::GetLocalizedString(ShotsHistoryExportScreen::kErrorTextKey));
        EXPECT_TRUE(opened.empty());
        // Cleared so that the second round has to raise its own popup and cannot pass on the one
        // from the CSV round.
        app::UIData::menuPopupData.Reset();
        engine::Destroy(&dialog.Owner());
        Step();
    }
}

TEST_F(ShotsHistoryExportDialogTest, TheFirstEditionDialogLeavesTheCsvShotScoreFlagAlone)
{
    // Set to false first and to true before the second press: a dialog that wrote either value
    // itself would be caught by one of the two checks.
    exports::ShotsHistoryCsvExport::SetInlucdeShotScoreActivity(false);
    ShotsHistoryExportView& dialog = OpenFirstEdition(1.0f);
    EXPECT_EQ(dialog._activityType->text, "Practice");
    EXPECT_EQ(dialog._playerNameInput->GetText(), "PAT");
    dialog.StartExport();
    EXPECT_EQ(ExportFiles(".csv").size(), 1u);
    EXPECT_FALSE(exports::ShotsHistoryCsvExport::CurrentLayout().isIncludeShotScoreActivity);
    exports::ShotsHistoryCsvExport::SetInlucdeShotScoreActivity(true);
    // No frame has passed since the first press, so that export is still running and this press
    // must add no file.
    dialog.StartExport();
    EXPECT_EQ(ExportFiles(".csv").size(), 1u) << "ignored while the first export runs";
    EXPECT_TRUE(exports::ShotsHistoryCsvExport::CurrentLayout().isIncludeShotScoreActivity);
}

} // namespace
