#include "engine/render/PngFile.h"
#include "support/AccountServiceTestServer.h"
#include "support/ExecutableRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;

constexpr const char* kDevKey = "AB12C-DE34F-5678A-BCDEF";

/// The registration drawn offscreen against a loopback account service, checked by pixel.
class OffscreenRegistrationPicture : public test::ExecutableRun
{
  protected:
    struct Rgb
    {
        int r, g, b;
    };

    void SetUp() override
    {
        test::ExecutableRun::SetUp();
        if (IsSkipped())
            return;
        server.SetDevKey(kDevKey);
        server.On("/check",
                  [](const auto&) {
                      return test::AccountServiceTestServer::Reply{200, "online", "text/plain"};
                  });
        for (const char* host : {"MORVANE_WEB_HOST_QA", "MORVANE_WEB_HOST_BETA", "MORVANE_WEB_HOST_PRODUCTION"})
            SetRunEnvironment(host, server.Host());
        SetRunEnvironment("MORVANE_WEB_DEV_KEY", kDevKey);
        SetRunEnvironment("MORVANE_INTERNET_VERIFY_URL", server.Host() + "/check");
        SetRunEnvironment("MORVANE_INTERNET_VERIFY_EXPECTED_TEXT", "online");
        // One check per run: a repeated check is pending for a moment, which reads as offline.
        SetRunEnvironment("MORVANE_INTERNET_VERIFY_PERIOD_SECONDS", "3600");
    }

    static Rgb At(const engine::RgbaImage& image, int x, int y)
    {
        const auto* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
        return {p[0], p[1], p[2]};
    }

    template <typename Test>
    static int CountBox(const engine::RgbaImage& image, int x0, int y0, int x1, int y1, Test test)
    {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += test(At(image, x, y)) ? 1 : 0;
        return count;
    }

    // The rule colours: held (96, 190, 109) and failed (255, 152, 152).
    static bool IsRuleGreen(Rgb c) { return c.g > 140 && c.g > c.r + 50 && c.g > c.b + 40; }
    static bool IsRulePink(Rgb c) { return c.r > 200 && c.g > 110 && c.g < 190 && c.b > 110 && c.b < 190; }
    static bool IsFieldLight(Rgb c) { return c.r > 215 && c.g > 220 && c.b > 225; }

    test::AccountServiceTestServer server;
};

TEST_F(OffscreenRegistrationPicture, CredentialsPageColoursThePasswordRules)
{
    const fs::path pictures = fs::path(MORVANE_BINARY_DIR) / "test-artefacts" / "registration";
    fs::create_directories(pictures);
    const fs::path picture = pictures / "registration-page3.png";
    const std::string p1 = "MainMenuCanvas/RegistrationView/Panel/Page1/";
    const std::string p2 = "MainMenuCanvas/RegistrationView/Panel/Page2/";
    const std::string p3 = "MainMenuCanvas/RegistrationView/Panel/Page3/";
    const std::string script =
        "wait-scene MainNew 10\nwait-database\nexpect-device connected 30\nwait-online yes\nopen-registration login\n"
        "type " +
        p1 + "FirstName Mary\ntype " + p1 + "LastName Berg\ntype " + p1 + "Email mary@example.org\nclick " + p1 +
        "Female\nclick " + p1 +
        "LeftHandToggle\n"
        "click " +
        p1 +
        "ContinueButton\nwait-text Your address\n"
        "type " +
        p2 + "Address1 Rue\\s1\ntype " + p2 + "City Paris\nchoose " + p2 + "Country France\nclick " + p2 +
        "ContinueButton\nexpect-text STEP 3 OF 3\n"
        "type " +
        p3 + "ProfileNameInput maryberg\ntype " + p3 + "RegistrationPassword Abcdefg1\nseconds 0.2\nscreenshot " +
        picture.string() + "\nquit\n";
    const auto run = RunScript(script, "--offscreen");
    if (run.output.find("cannot draw") != std::string::npos)
        GTEST_SKIP() << "no offscreen drawing on this machine: " << run.output;
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    const auto image = engine::PngFile::Read(picture);
    ASSERT_TRUE(image && image->width == 1280 && image->height == 720);
    // The card (1180 x 660) is centred: its left edge at x = 50, its top at y = 30. The three
    // fields are light boxes in the left column; the rule block is in the right column, its rules
    // 38 px apart from y = 178: upper case, digit and length held (green), the symbol failed (pink).
    for (const int top : {130, 206, 282})
        EXPECT_GT(CountBox(*image, 100, top + 10, 580, top + 50, IsFieldLight), 15000) << "field at " << top;
    for (int rule = 0; rule < 4; ++rule)
    {
        const int y = 178 + 38 * rule;
        const int green = CountBox(*image, 690, y, 1170, y + 30, IsRuleGreen);
        const int pink = CountBox(*image, 690, y, 1170, y + 30, IsRulePink);
        if (rule == 2)
        {
            EXPECT_GT(pink, 150) << "the symbol rule fails";
            EXPECT_EQ(green, 0);
        }
        else
        {
            EXPECT_GT(green, 150) << "rule " << rule;
            EXPECT_EQ(pink, 0) << "rule " << rule;
        }
    }
    // The menu behind the card is darkened, the card itself the raised dark surface.
    const Rgb outside = At(*image, 20, 360);
    const Rgb card = At(*image, 640, 600);
    EXPECT_LT(outside.r + outside.g + outside.b, card.r + card.g + card.b);
}

} // namespace
