#pragma once

#include "device/host/EmailSender.h"
#include "history/export/pdf/PdfTools.h"
#include "engine/io/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test::reports
{

/// A data folder of its own, the built report resources and a share sheet that only records what
/// it was handed.
class ReportTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        _previousData = engine::Paths::DataFolder();
        _previousResources = engine::Paths::ResourcesFolder();
        engine::Paths::SetDataFolder(_data.Path());
        engine::Paths::SetResourcesFolder(MORVANE_TEST_RESOURCES);
        device::EmailSender::SetFolderOpener([this](const std::filesystem::path& folder)
                                             { _shared.push_back(folder); });
    }
    void TearDown() override
    {
        device::EmailSender::SetFolderOpener({});
        engine::Paths::SetDataFolder(_previousData);
        engine::Paths::SetResourcesFolder(_previousResources);
    }

    /// Files left in the export folder.
    [[nodiscard]] std::vector<std::filesystem::path> ExportFiles() const
    {
        std::vector<std::filesystem::path> files;
        const std::filesystem::path folder = _data.Path() / "Export";
        if (std::filesystem::exists(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                files.push_back(entry.path());
        return files;
    }

    /// The report's first two pages rendered at 60 dpi into the build's test-artifacts folder
    /// ("reports/{name}-page{n}.png"), for a person to look at; true when both were written.
    static bool WriteReviewPictures(const std::filesystem::path& report, const std::string& name)
    {
        const std::filesystem::path folder = std::filesystem::path(MORVANE_BINARY_DIR) / "test-artifacts" / "reports";
        std::filesystem::create_directories(folder);
        bool written = true;
        for (const int page : {1, 2})
        {
            const std::filesystem::path stem = folder / (name + "-page" + std::to_string(page));
            test::pdf::Capture("pdftoppm -r 60 -png -singlefile -f " + std::to_string(page) + " -l " +
                               std::to_string(page) + " " + test::pdf::Quoted(report) + " " +
                               test::pdf::Quoted(stem) + " 2>/dev/null");
            written = written && std::filesystem::exists(stem.string() + ".png");
        }
        return written;
    }

    engine::testing_support::TempFolder _data;
    std::vector<std::filesystem::path> _shared;
    std::filesystem::path _previousData;
    std::filesystem::path _previousResources;
};

} // namespace test::reports
