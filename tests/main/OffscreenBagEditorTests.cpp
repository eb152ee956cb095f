#include "engine/render/PngFile.h"
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;

struct Rgb
{
    int r, g, b;
};

Rgb At(const engine::RgbaImage& image, int x, int y)
{
    // Rows from the top of the picture.
    const auto* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2]};
}

template <typename Test> int CountBox(const engine::RgbaImage& image, int x0, int y0, int x1, int y1, Test test)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += test(At(image, x, y)) ? 1 : 0;
    return count;
}

/// The stand-in icon colours of the kinds: driver orange, iron blue, putter green; the dragged
/// icon is a brighter orange.
bool IsDriverIcon(Rgb c) { return c.r > 210 && c.g > 100 && c.g < 150 && c.b < 60; }
bool IsIronIcon(Rgb c) { return c.r < 70 && c.g > 110 && c.g < 145 && c.b > 165; }
bool IsDragIcon(Rgb c) { return c.r > 235 && c.g > 160 && c.g < 190 && c.b > 50 && c.b < 80; }

class OffscreenBagEditor : public test::ExecutableRun
{
};

TEST_F(OffscreenBagEditor, FullBagWithAClubBeingDragged)
{
    const fs::path pictures = fs::path(MORVANE_BINARY_DIR) / "test-artefacts" / "bag";
    fs::create_directories(pictures);
    std::string script = "wait-scene MainNew 10\nwait-database\n" + test::kContinueAsGuest + "sign-in 1 account-1\n";
    const char* clubs[] = {"DR", "3W", "5W", "4H", "4I", "5I", "6I", "7I", "8I", "9I", "PW", "GW", "SW", "P"};
    for (const char* club : clubs)
        script += std::string("store-bag-club ") + club + " Acme X1\n";
    const std::string editor = "MainMenuCanvas/ClubManagementView";
    const std::string add = "MainMenuCanvas/AddClubPopupView/Panel";
    const std::string picture = (pictures / "full-bag-dragging.png").string();
    script += "open-bag\nclick " + editor + "/ManageBagTab\nexpect-bag-slot 14 PUTTER|Acme|X1\n";
    script += "click " + editor + "/ManageBagView/AddClubButton\nselect " + add + "/ClubNameDropdown DRIVER\nselect " +
              add + "/ClubBrandDropdown Ping\ntype " + add + "/ClubModelInput G1\nclick " + add +
              "/AddClubButton\nclick " + add + "/CloseButton\nexpect-strip-clubs 1\n";
    const std::string strip = editor + "/ManageBagView/CollectionStrip/Content/Slot15";
    const std::string place = editor + "/ManageBagView/BagPlaces/Place9";
    // Picked up with a short move upwards over the item, then carried over place 9.
    script += "pointer-down " + strip + "\nseconds 0.3\npointer-move " + strip + "/TypeIcon\npointer-move " + place + "\nseconds 0.5\nscreenshot " +
              picture + "\npointer-up " + place + "\nexpect-strip-clubs 1\nexpect-bag-slot 9 8 IRON|Acme|X1\nquit\n";
    const auto run = RunScript(script, "--offscreen");
    if (run.output.find("cannot draw") != std::string::npos)
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    const auto image = engine::PngFile::Read(picture);
    ASSERT_TRUE(image && image->width == 1280 && image->height == 720);
    // The places fill the upper part: the driver, six irons and three wedges drawn with the iron
    // icon, each a 40-pixel square.
    EXPECT_NEAR(CountBox(*image, 0, 100, 1280, 460, IsDriverIcon), 1600, 200);
    EXPECT_NEAR(CountBox(*image, 0, 100, 1280, 460, IsIronIcon), 9 * 1600, 9 * 200);
    // The dragged driver follows the pointer over place 9 (second row, second column) ...
    const int dragged = CountBox(*image, 0, 0, 1280, 720, IsDragIcon);
    EXPECT_NEAR(dragged, 64 * 64, 400);
    EXPECT_GT(CountBox(*image, 170, 260, 350, 460, IsDragIcon), dragged * 9 / 10);
    // ... and its strip item is drawn empty meanwhile.
    EXPECT_EQ(CountBox(*image, 20, 570, 1040, 715, IsDriverIcon), 0);
}

} // namespace
