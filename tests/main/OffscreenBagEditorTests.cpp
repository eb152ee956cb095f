#include "engine/render/PngFile.h"
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

/// The colours of the kinds' club pictures: driver orange, iron blue, putter green; the dragged
/// icons are brighter (a driver orange, an iron light blue).
bool IsDriverIcon(Rgb c) { return c.r > 210 && c.g > 100 && c.g < 150 && c.b < 60; }
bool IsIronIcon(Rgb c) { return c.r < 70 && c.g > 110 && c.g < 145 && c.b > 165; }
bool IsDragIcon(Rgb c) { return c.r > 235 && c.g > 160 && c.g < 190 && c.b > 50 && c.b < 80; }
bool IsDragIronIcon(Rgb c) { return c.r < 120 && c.g > 150 && c.b > 200; }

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
    script += "open-bag\nseconds 0.6\nclick " + editor + "/ManageBagTab\nexpect-bag-slot 14 PUTTER|Acme|X1\n";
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
    // picture, each in a 56-pixel square (their opaque parts: about 490 and 350 pixels).
    EXPECT_NEAR(CountBox(*image, 0, 100, 1280, 460, IsDriverIcon), 490, 80);
    EXPECT_NEAR(CountBox(*image, 0, 100, 1280, 460, IsIronIcon), 9 * 350, 9 * 50);
    // The dragged driver (a 64-pixel picture) follows the pointer over place 9 (second row, second
    // column) ...
    const int dragged = CountBox(*image, 0, 0, 1280, 720, IsDragIcon);
    EXPECT_NEAR(dragged, 640, 100);
    EXPECT_GT(CountBox(*image, 170, 260, 350, 460, IsDragIcon), dragged * 9 / 10);
    // ... and its strip item is drawn empty meanwhile.
    EXPECT_EQ(CountBox(*image, 20, 570, 1040, 715, IsDriverIcon), 0);
}

/// The mean green of a box: the drop highlight lights a place in the accent green.
int MeanGreen(const engine::RgbaImage& image, int x0, int y0, int x1, int y1)
{
    int sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            sum += At(image, x, y).g;
    return sum / ((x1 - x0) * (y1 - y0));
}

// Three frames of a bag club carried from place 2 to the empty place 5: 0.1 s over it the place
// is half lit, 0.4 s over it fully lit; 0.15 s after the drop the highlight is off and the iron's
// picture is still growing in its new place, while place 2 stays empty.
TEST_F(OffscreenBagEditor, ADraggedClubLightsThePlaceUnderItAndGrowsWhereItIsDropped)
{
    const fs::path pictures = fs::path(MORVANE_BINARY_DIR) / "test-artefacts" / "bag";
    fs::create_directories(pictures);
    const std::string places = "MainMenuCanvas/ClubManagementView/ManageBagView/BagPlaces/";
    std::string script = "wait-scene MainNew 10\nwait-database\n" + test::kContinueAsGuest + "sign-in 1 account-1\n" +
                         "store-bag-club DR Acme X1\nstore-bag-club 7I Acme X2\nstore-bag-club P Acme X3\n" +
                         "open-bag\nseconds 0.6\nclick MainMenuCanvas/ClubManagementView/ManageBagTab\nseconds 1\n";
    const auto frame = [&](int n) { return (pictures / ("drag-" + std::to_string(n) + ".png")).string(); };
    script += "pointer-down " + places + "Place2\npointer-move " + places + "Place5\nseconds 0.1\nscreenshot " +
              frame(1) + "\nseconds 0.3\nscreenshot " + frame(2) + "\npointer-up " + places +
              "Place5\nseconds 0.15\nscreenshot " + frame(3) + "\nexpect-bag-slot 5 7 IRON|Acme|X2\n" +
              "expect-bag-slot 2 empty\nquit\n";
    const auto run = RunScript(script, "--offscreen");
    if (run.output.find("cannot draw") != std::string::npos)
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    std::vector<engine::RgbaImage> frames;
    for (int n = 1; n <= 3; ++n)
    {
        auto image = engine::PngFile::Read(frame(n));
        ASSERT_TRUE(image && image->width == 1280 && image->height == 720) << frame(n);
        frames.push_back(std::move(*image));
    }
    // A corner of place 5 (first row, fifth column), clear of the icons; the empty surface is
    // about 29 in green, the lit place about 87.
    const auto corner = [](const engine::RgbaImage& image) { return MeanGreen(image, 740, 260, 770, 285); };
    EXPECT_GT(corner(frames[0]), 38) << "lighting up";
    EXPECT_LT(corner(frames[0]), 78) << "not yet fully lit after 0.1 s";
    EXPECT_GT(corner(frames[1]), 80) << "fully lit after 0.4 s";
    EXPECT_LT(corner(frames[2]), 35) << "the drop puts the highlight out";
    // The dragged iron's picture follows the finger over place 5 in the first two frames.
    for (int n = 0; n < 2; ++n)
        EXPECT_GT(CountBox(frames[n], 730, 145, 890, 290, IsDragIronIcon), 150) << "frame " << n + 1;
    // Dropped: place 2 is empty, and the iron in place 5 is smaller than its full 350 pixels.
    EXPECT_EQ(CountBox(frames[2], 220, 145, 380, 290, IsIronIcon), 0);
    const int growing = CountBox(frames[2], 730, 145, 890, 230, IsIronIcon);
    EXPECT_GT(growing, 40);
    EXPECT_LT(growing, 300);
}

} // namespace
