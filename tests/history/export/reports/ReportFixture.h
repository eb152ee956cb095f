#pragma once

#include "device/host/EmailSender.h"
#include "engine/io/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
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

    engine::testing_support::TempFolder _data;
    std::vector<std::filesystem::path> _shared;
    std::filesystem::path _previousData;
    std::filesystem::path _previousResources;
};

} // namespace test::reports
