/*
 * Draws the challenge setup wizard into an offscreen GL surface, stores pictures of its pages and
 * checks the pixels of one of them. SetUp builds surface, renderer and drawer, each on the one
 * before, and installs the drawer in the test's engine. Capture places its requests with the
 * drawer and steps the engine to get the frame. The test walks through the pages by taps, then
 * compares the accent pixels in both halves of a switch to tell on which side its handle sits.
 */
#include "app/widgets/toggles/CustomSwitch.h"
#include "engine/assets/Texture2D.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectGeometry.h"
#include "games/challenges/setup/ChallengeSetupTestSupport.h"

#include <filesystem>

namespace games::challenges::test
{

namespace
{

// Green must exceed 0.45 and lead red by more than 0.2 and blue by more than 0.1, so greys and
// white fail: (0.9, 0.9, 0.9) has no lead, while (0.2, 0.8, 0.5) passes.
bool IsAccent(const engine::Color& c) { return c.g > 0.45f && c.g > c.r + 0.2f && c.g > c.b + 0.1f; }

} // namespace

/// The wizard drawn through a real offscreen surface; the pictures stay under the build folder.
class ChallengeSetupPictureTest : public ChallengeSetupTest
{
  protected:
    void SetUp() override
    {
        surface = engine::OffscreenSurface::Create(1280, 720);
        // The skip returns from here with renderer and drawer still null, and GoogleTest then
        // leaves out the test body.
        if (surface == nullptr)
            GTEST_SKIP() << "no offscreen GL surface on this machine";
        renderer = std::make_unique<engine::Renderer>(*surface);
        drawer = std::make_unique<engine::FrameDrawer>(*renderer);
        drawer->Install(GetEngine());
    }

    // Releases in reverse order of construction, since the drawer refers to the renderer and the
    // renderer to the surface. The surface follows as a member, and the base fixture goes after
    // that. Resetting a null pointer after a skipped SetUp does nothing.
    ~ChallengeSetupPictureTest() override
    {
        drawer.reset();
        renderer.reset();
    }

    std::shared_ptr<engine::Texture2D> Capture(const std::string& name)
    {
        const auto folder = std::filesystem::path(MORVANE_BINARY_DIR) / "test-artefacts" / "challenges";
        std::filesystem::create_directories(folder);
        // Both requests are placed before the one Step, so the file and the texture are asked of
        // the same frame. The callback writes to a local, so it has to run within that Step;
        // without a texture the result is null.
        drawer->RequestScreenshot(folder / name);
        std::shared_ptr<engine::Texture2D> frame;
        drawer->RequestFrameTexture([&frame](std::shared_ptr<engine::Texture2D> texture)
                                    { frame = std::move(texture); });
        Step();
        return frame;
    }

    /// Accent pixels along the middle row of a switch's left and right halves.
    static std::pair<int, int> HandleHalves(const engine::Texture2D& frame, const engine::SceneObject& track)
    {
        const auto rect = engine::RectGeometry::ScreenRect(track);
        const int y = static_cast<int>(rect.Center().y);
        int left = 0;
        int right = 0;
        // The column at the centre counts to the right half. With x 100 and width 40 the centre is
        // 120, so columns 100 to 119 count left and 120 to 139 right.
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x)
            (x < rect.Center().x ? left : right) += IsAccent(frame.GetPixel(x, y)) ? 1 : 0;
        return {left, right};
    }

    std::unique_ptr<engine::OffscreenSurface> surface;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::FrameDrawer> drawer;
};

TEST_F(ChallengeSetupPictureTest, TheHandednessPageShowsOneRowPerPlayerWithTheirSwitch)
{
    auto ann = MakeUser("ann", "id-ann");
    ann->Settings().IsLefty = true;
    SignIn(ann, {});
    ChallengeOptions& wizard = Open(simulation::GAME_RULES_TYPE::ClosestToPin);
    Capture("setup-choice.png");
    Tap("Anchors/Card/PlayerSelectPanel/MultiPlayerButton");
    Choose(0, ChallengePlayersSelectionView::FirstUserOption);
    Choose(1, ChallengePlayersSelectionView::GuestOption);
    Choose(2, ChallengePlayersSelectionView::GuestOption);
    Capture("setup-players.png");
    Tap("Anchors/Card/Buttons/NextButton");
    Steps(2);
    const auto frame = Capture("setup-handedness.png");
    ASSERT_NE(frame, nullptr);

    const auto [annLeft, annRight] = HandleHalves(*frame, wizard.HandednessSwitch(0)->Owner());
    EXPECT_GT(annLeft, 10) << "a left-handed player's handle sits left";
    EXPECT_EQ(annRight, 0);
    const auto [guestLeft, guestRight] = HandleHalves(*frame, wizard.HandednessSwitch(1)->Owner());
    EXPECT_EQ(guestLeft, 0);
    EXPECT_GT(guestRight, 10) << "a guest plays right-handed";
    // The switch at index 3 exists although only three slots were filled, so its pixels have to
    // show that the row is not drawn.
    const auto [hiddenLeft, hiddenRight] = HandleHalves(*frame, wizard.HandednessSwitch(3)->Owner());
    EXPECT_EQ(hiddenLeft + hiddenRight, 0) << "no fourth row";

    Tap("Anchors/Card/Buttons/NextButton");
    Steps(2);
    ASSERT_NE(Capture("setup-settings-multi.png"), nullptr);
}

} // namespace games::challenges::test
