#include "engine/render/PngFile.h"
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;

/// Pictures of the device screens drawn offscreen with the emulated unit, checked by pixel.
class OffscreenDevicePictures : public test::ExecutableRun
{
  protected:
    struct Rgb
    {
        int r, g, b;
    };

    static Rgb At(const engine::RgbaImage& image, const int x, const int y)
    {
        const auto* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
        return {p[0], p[1], p[2]};
    }

    static bool IsGreen(const Rgb c) { return c.g > 150 && c.r < 120 && c.b < 160; }
    static bool IsOrange(const Rgb c) { return c.r > 200 && c.g > 110 && c.g < 200 && c.b < 110; }
    static bool IsLight(const Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

    /// Pixels of the row `y`, from `x0` to `x1`, that pass `test`.
    template <typename Test> static int CountRow(const engine::RgbaImage& image, int y, int x0, int x1, Test test)
    {
        int count = 0;
        for (int x = x0; x < x1; ++x)
            count += test(At(image, x, y)) ? 1 : 0;
        return count;
    }

    template <typename Test>
    static int CountBox(const engine::RgbaImage& image, int x0, int y0, int x1, int y1, Test test)
    {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            count += CountRow(image, y, x0, x1, test);
        return count;
    }
};

TEST_F(OffscreenDevicePictures, ConnectionScreenWithAScanListAndLevellingScreen)
{
    const fs::path pictures = fs::path(MORVANE_BINARY_DIR) / "test-artefacts" / "device";
    fs::create_directories(pictures);
    const std::string view = "MainMenuCanvas/DeviceConnectionView/";
    const std::string script =
        "expect-device connected\nseconds 1\nclick MainMenuCanvas/LoginScreenView/Form/Card/ContinueAsGuestButton\nclick MainMenuCanvas/Header/DeviceStatus\nseconds 1.5\nclick " + view +
        "OverviewPanel/NextButton\nclick " + view + "MainPanel/NetworkModeButton\nseconds 1.5\nclick " + view +
        "NetworkPanel/ScanButton\nseconds 4\nscreenshot " + (pictures / "connection-scan-list.png").string() +
        "\nclick " + view + "SelectNetworkPopup/Card/CloseButton\nseconds 0.5\nclick " + view +
        "BackButton\nseconds 1\ndevice level 2.6 -1.4\nclick MainMenuCanvas/Header/LevelButton\nseconds 0.5\n"
        "click MainMenuCanvas/UnitLevelingView/View/AlignmentToggle\nseconds 0.2\nscreenshot " +
        (pictures / "levelling.png").string() + "\nquit\n";
    const auto run = RunScript(script, "--offscreen");
    if (run.output.find("cannot draw") != std::string::npos)
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    const auto list = engine::PngFile::Read(pictures / "connection-scan-list.png");
    ASSERT_TRUE(list && list->width == 1280 && list->height == 720);
    // Five network rows, 58 px apart from y = 152, each with its signal bar at the right: the
    // strongest is the longest and the weakest the shortest.
    int previous = 1000;
    for (int row = 0; row < 5; ++row)
    {
        const int y = 152 + row * 58;
        const int bar = CountRow(*list, y, 830, 910, IsGreen);
        EXPECT_GT(bar, 5) << "row " << row;
        EXPECT_LE(bar, previous) << "row " << row;
        previous = bar;
        // The name in light text at the row's left.
        EXPECT_GT(CountBox(*list, 380, y - 10, 520, y + 10, IsLight), 20) << "row " << row;
    }
    EXPECT_EQ(CountRow(*list, 152 + 5 * 58, 830, 910, IsGreen), 0) << "no sixth row";
    // The popup's card is lighter than the darkened screen behind it.
    const Rgb card = At(*list, 640, 470);
    const Rgb behind = At(*list, 100, 470);
    EXPECT_GT(card.r + card.g + card.b, behind.r + behind.g + behind.b + 20);

    const auto level = engine::PngFile::Read(pictures / "levelling.png");
    ASSERT_TRUE(level && level->width == 1280 && level->height == 720);
    // Both angles in large light digits, the switched-on aid's notice in orange below them.
    EXPECT_GT(CountBox(*level, 280, 170, 350, 215, IsLight), 60);
    EXPECT_GT(CountBox(*level, 280, 250, 360, 295, IsLight), 60);
    EXPECT_GT(CountBox(*level, 60, 400, 660, 420, IsOrange), 300);
    // Nothing orange in the angle rows: the screen judges no angle.
    EXPECT_EQ(CountBox(*level, 60, 160, 660, 300, IsOrange), 0);
}

} // namespace
