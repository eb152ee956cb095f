#include "device/DeviceTestSupport.h"

#include "app/localization/LocalizationManager.h"
#include "app/widgets/animation/FillImageAnimation.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "device/screens/UIConnectionStatusDot.h"
#include "device/screens/UIConnectionStatusPill.h"
#include "devicelib/EmulatorControl.h"
#include "engine/assets/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace device::testing
{
namespace
{

std::string Localized(const char* key) { return app::LocalizationManager::GetLocalizedString(key); }

/// A dot and a pill on a canvas, following the emulated unit through the device service.
class ConnectionIndicatorsTest : public DeviceServiceTest
{
  protected:
    void Build()
    {
        engine::SceneObject& canvas = app::ShellWidgets::CreateCanvas("Canvas");
        dot = &UIConnectionStatusDot::Build(canvas, "StatusDot");
        pill = &UIConnectionStatusPill::Build(canvas, "DeviceStatus");
    }
    [[nodiscard]] std::string DotText() const { return dot->connectionLabel->text; }
    [[nodiscard]] std::string PillText() const { return pill->_connStatusText->text; }
    [[nodiscard]] bool Spinning() const { return dot->spinSprite->Owner().ActiveSelf(); }

    UIConnectionStatusDot* dot = nullptr;
    UIConnectionStatusPill* pill = nullptr;
};

TEST_F(ConnectionIndicatorsTest, DotAndPillFollowTheUnitOffAndOnAndTheDotClearsFiveSecondsAfterConnected)
{
    Build();
    StartDevice();
    Step();
    EXPECT_FALSE(DotText().empty());

    ASSERT_TRUE(RunUntil([&] { return DotText() == Localized("Dashboard_Connected"); }));
    EXPECT_FALSE(Spinning());
    EXPECT_EQ(PillText(), Localized("Dashboard_DirectMode")) << "the pill names the mode once connected";
    EXPECT_TRUE(dot->IsDisappearPending());
    RunSeconds(4.5);
    EXPECT_EQ(DotText(), Localized("Dashboard_Connected"));
    RunSeconds(1.0);
    EXPECT_TRUE(DotText().empty()) << "the label clears 5 s after Connected";
    EXPECT_FALSE(dot->_background->IsEnabled()) << "no empty chip is left";

    // Power lost without an announcement: the dot spins while the unit is searched for.
    ASSERT_TRUE(devicelib::EmulatorControl::PowerLoss());
    ASSERT_TRUE(RunUntil([&] { return Spinning(); }, 15.0));
    EXPECT_TRUE(dot->_background->IsEnabled());
    EXPECT_NE(DotText(), Localized("Dashboard_Connected"));
    EXPECT_TRUE(RunUntil([&] { return PillText() != Localized("Dashboard_DirectMode"); }, 1.0));
    EXPECT_FALSE(dot->IsDisappearPending());

    ASSERT_TRUE(devicelib::EmulatorControl::PowerOn());
    ASSERT_TRUE(RunUntil([&] { return DotText() == Localized("Dashboard_Connected"); }, 40.0));
    EXPECT_TRUE(RunUntil([&] { return PillText() == Localized("Dashboard_DirectMode"); }, 1.0));
}

TEST_F(ConnectionIndicatorsTest, EachStateFillsThePillFromBothSidesWithItsColour)
{
    Build();
    StartDevice();
    ASSERT_TRUE(RunUntil([&] { return PillText() == Localized("Dashboard_DirectMode"); }));
    RunSeconds(1.0);
    app::TwoSidesFillImage* fill = pill->_fillImage.Get();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->LastFillColor(), pill->connectedColor) << "the fill ran to its end";
    EXPECT_FLOAT_EQ(fill->ImageMaterial()->GetFloat("_FillFactor"), 0.5f) << "the pill is covered at the curve's end";
    EXPECT_EQ(fill->ImageMaterial()->GetColor("_FillColor"), pill->connectedColor);
}

} // namespace
} // namespace device::testing
