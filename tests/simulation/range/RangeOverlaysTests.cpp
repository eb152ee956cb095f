/*
 * Checks the things laid over the range: distance boards, shot banners, centre and distance lines,
 * the offline target panel, ball labels and two developer scripts. The tests build small scenes by
 * hand, wire up the component's public fields, and then call it directly or step frames before
 * reading back transforms, alpha or text. Time passes only through stepped frames, 60 to the
 * second, so timer limits can be tested closely from both sides. The distance unit is shared by
 * the process, and the fixture sets it to yards before and after each test.
 */
#include "app/settings/UnitsConverter.h"
#include "app/widgets/layout/BallMarker.h"
#include "app/widgets/layout/BallMarkersOrdering.h"
#include "engine/EngineTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "simulation/range/DashedCenterLine.h"
#include "simulation/range/DistanceLineManager.h"
#include "simulation/range/HitMissView.h"
#include "simulation/range/InvalidShotView.h"
#include "simulation/range/OfflinePanelTargetView.h"
#include "simulation/range/RangeMarkers.h"
#include "simulation/range/devtools/FPSDisplayScript.h"
#include "simulation/range/devtools/GrassDivider.h"

#include <gtest/gtest.h>

namespace simulation
{
namespace
{

using engine::SceneObject;
using engine::Vector3;

/// An empty range scene on a hand-driven clock, yards as the distance unit.
class RangeOverlays : public engine::testing::EngineTest
{
  protected:
    void SetUp() override
    {
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        GetEngine().Scenes().Register("Overlays", 0, [](engine::Scene&) {});
        ASSERT_TRUE(GetEngine().Scenes().LoadScene("Overlays"));
    }

    void TearDown() override { app::UnitsConverter::Instance().SetIsMetricsEnabled(false); }

    /// Runs frames for about `seconds`.
    void Run(double seconds) { Steps(static_cast<int>(seconds * 60.0 + 0.5)); }
};

TEST_F(RangeOverlays, RangeMarkersFollowTheDistanceUnitWhileEnabled)
{
    SceneObject* pin = SceneObject::Create("DrivingPin");
    pin->GetTransform().SetPosition({118.5f, 0.0f, 0.0f});
    SceneObject* group = SceneObject::Create("Markers");
    // Kept inactive while it is filled, so that RangeMarkers is first enabled with the pin and the
    // boards in place.
    group->SetActive(false);
    auto* markers = group->AddComponent<RangeMarkers>();
    markers->drivingPin = pin;
    for (std::size_t i = 0; i < 7; ++i)
    {
        // Index i stands for the board at 50 * (i + 1): index 1 is 100 yards or 91.44 m, and index
        // 6 is 350 yards or 320.04 m.
        markers->leftMarkers[i] = SceneObject::Create("L", group);
        markers->rightMarkers[i] = SceneObject::Create("R", group);
    }
    // Of the boards, this one alone is raised. Finding 0.5 on leftMarkers[3] below shows that the
    // others take their height from it.
    markers->leftMarkers[0]->GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    group->SetActive(true);

    const auto board100 = [&]() { return markers->rightMarkers[1]->GetTransform().Position(); };
    EXPECT_NEAR(board100().z, 91.44f, 1e-3f);
    // The right-hand boards stand at a fixed offset from the pin's x. The same value is expected
    // after the unit changes, since only the distance along z depends on it.
    EXPECT_NEAR(board100().x, 118.5f + 16.40415f, 1e-3f);
    EXPECT_NEAR(markers->leftMarkers[6]->GetTransform().Position().z, 320.04f, 1e-3f);
    EXPECT_FLOAT_EQ(markers->leftMarkers[3]->GetTransform().Position().y, 0.5f) << "height of the 50 board";

    // No frame is stepped before the checks: while enabled, the markers move as soon as the unit
    // changes.
    app::UnitsConverter::Instance().SetIsMetricsEnabled(true);
    EXPECT_NEAR(board100().z, 100.0f, 1e-3f);
    EXPECT_NEAR(board100().x, 118.5f + 16.40415f, 1e-3f) << "never sideways";

    group->SetActive(false);
    app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
    EXPECT_NEAR(board100().z, 100.0f, 1e-3f) << "switched off: left where they were";
    // Enabling applies the current unit, so a change made while the group was off is caught up
    // here.
    group->SetActive(true);
    EXPECT_NEAR(board100().z, 91.44f, 1e-3f);
}

TEST_F(RangeOverlays, HitMissBannerHidesFiveSecondsAfterEachShow)
{
    SceneObject* banner = SceneObject::Create("HitMiss");
    auto* group = banner->AddComponent<engine::CanvasGroup>();
    auto* animator = banner->AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    // The view's shows are checked by state name, so the controller needs states called Hit and
    // Miss.
    controller->states = {{"Idle", 0.0f, false, {}}, {"Hit", 1.0f, false, {}}, {"Miss", 1.0f, false, {}}};
    animator->controller = controller;
    auto* view = banner->AddComponent<HitMissView>();
    view->_animator = animator;
    view->_cGroup = group;
    // Starts hidden, so the alpha of 1 below can only come from ShowHit.
    group->alpha = 0.0f;

    view->ShowHit();
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    Run(3.0);
    // The second show comes at 3 s and does not push back the hiding. At 4.9 s the banner is still
    // up; at 5.1 s it is gone, although ShowMiss is just 2.1 s old.
    view->ShowMiss();
    EXPECT_EQ(animator->CurrentStateName(), "Miss");
    Run(1.9);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    Run(0.2);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "the first show's timer hid it at 5 s";
}

TEST_F(RangeOverlays, InvalidShotBannerFadesInStaysAndFadesOut)
{
    SceneObject* banner = SceneObject::Create("InvalidShot");
    auto* group = banner->AddComponent<engine::CanvasGroup>();
    auto* mask = SceneObject::Create("Mask", banner)->AddComponent<engine::Image>();
    auto* view = banner->AddComponent<InvalidShotView>();
    view->_canvasGroup = group;
    view->_backgroundMask = mask;
    view->Hide();
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);

    view->Show();
    EXPECT_TRUE(mask->raycastTarget) << "touches are swallowed while it shows";
    // 0.25 s is 15 frames, enough to finish the 0.2 s fade-in.
    Run(0.25);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    Run(4.9); // 5.15 s after the show: the 5 s hold after the 0.2 s fade has not ended
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // Brings the total to 5.45 s. The hold ends at 5.2 s, so the fade-out has to be over within
    // the remaining 0.25 s, and the mask must let touches through again.
    Run(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(mask->raycastTarget);
    EXPECT_FALSE(view->IsShowing());

    // Hiding stops a running show at once.
    view->Show();
    Run(1.0);
    view->Hide();
    Run(6.0);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(RangeOverlays, CentreLineLaysItsDashesOneMetreApart)
{
    SceneObject* dash = SceneObject::Create("Dash");
    // The template is inactive, yet the last check wants an active dash, so the copies have to be
    // switched on.
    dash->SetActive(false);
    SceneObject* line = SceneObject::Create("Line");
    line->GetTransform().SetPosition({118.5f, 0.03f, 3.0f});
    line->AddComponent<DashedCenterLine>()->whiteLine = dash;
    // The dashes are created once frames run, so the children are read after this step.
    Step();
    const auto dashes = line->Children();
    // The first dash lies at the line's own z of 3 and dash i at 3 + i, so the last of 345 is at 3
    // + 344 = 347.
    ASSERT_EQ(dashes.size(), 345u);
    EXPECT_FLOAT_EQ(dashes.front()->GetTransform().Position().z, 3.0f);
    EXPECT_FLOAT_EQ(dashes[100]->GetTransform().Position().z, 103.0f);
    EXPECT_FLOAT_EQ(dashes.back()->GetTransform().Position().z, 347.0f);
    EXPECT_TRUE(dashes.back()->ActiveSelf());
}

TEST_F(RangeOverlays, DistanceLineStretchesToItsTarget)
{
    SceneObject* target = SceneObject::Create("Pin");
    target->GetTransform().SetPosition({0.0f, 0.0f, 150.0f});
    SceneObject* lineObject = SceneObject::Create("DistanceLine");
    auto* line = lineObject->AddComponent<DistanceLineManager>();
    line->arrow = engine::Primitives::Create(engine::PrimitiveType::Quad, "Arrow", lineObject);
    line->square = engine::Primitives::Create(engine::PrimitiveType::Quad, "Square", lineObject);
    line->lookAtTarget = target;
    // SetUp needs arrow and square assigned. It adds the second arrow, turned by 180 degrees to
    // face the other way, and hides the strip until Present.
    line->SetUp();
    ASSERT_NE(line->Arrow2(), nullptr);
    EXPECT_FALSE(line->square->ActiveSelf());
    EXPECT_NEAR(line->Arrow2()->GetTransform().LocalEulerAngles().y, 180.0f, 1e-3f);

    line->Hide();
    line->SoftAttach(target, Vector3::Zero());
    // Placed at the origin after attaching, so the length measured to the target is exactly 150.
    line->GetTransform().SetPosition(Vector3::Zero());
    line->Present();
    EXPECT_TRUE(lineObject->ActiveSelf());
    EXPECT_TRUE(line->square->ActiveSelf());
    // One unit is left free at each end for the arrows: the strip runs from 1 to 149, which makes
    // it 148 long with its centre at 75, and the far arrow sits at 149.5. Tiling equals the
    // length, so the texture repeats once per unit instead of stretching.
    EXPECT_NEAR(line->square->GetTransform().LocalScale().y, 148.0f, 1e-3f);
    EXPECT_NEAR(line->TextureTiling().y, 148.0f, 1e-3f);
    EXPECT_NEAR(line->square->GetTransform().LocalPosition().z, 75.0f, 1e-3f);
    EXPECT_NEAR(line->Arrow2()->GetTransform().LocalPosition().z, 149.5f, 1e-3f);

    // The texture marches along the strip while the line shows.
    const float before = line->TextureOffset().y;
    Steps(30);
    EXPECT_LT(line->TextureOffset().y, before);
}

TEST_F(RangeOverlays, OfflineTargetIsDrawnAtItsDistanceInTheUsersUnit)
{
    // The panel lies on the interface layer, inside a 700-unit-high frame.
    SceneObject* hud = SceneObject::Create("Hud");
    hud->AddComponent<engine::Canvas>();
    SceneObject* frame = SceneObject::Create("Frame", hud);
    frame->AddComponent<engine::RectTransform>()->sizeDelta = {400.0f, 700.0f};
    SceneObject* panel = SceneObject::Create("Panel", frame);
    auto* area = panel->AddComponent<engine::RectTransform>();
    area->sizeDelta = {400.0f, 700.0f};
    auto* view = panel->AddComponent<OfflinePanelTargetView>();
    view->_panelArea = area;
    for (int i = 0; i < 9; ++i)
    {
        // The sprites are picked by index: Med2 shows number 4, and the target made by
        // CreateSATarget shows number 0.
        SceneObject* sprite = SceneObject::Create("Target" + std::to_string(i), panel);
        sprite->AddComponent<engine::RectTransform>();
        view->_targetSprites.push_back(sprite);
    }
    app::UnitsConverter::Instance().SetIsMetricsEnabled(true);
    // 125 yd is 114.3 m, rounded to 114, at 700 / 350 = 2 units per metre.
    view->CreateTarget(games::practice::PracticeAreaFieldType::Med2, 125.0f);
    const auto* rect = view->_targetSprites[4]->GetComponent<engine::RectTransform>();
    EXPECT_TRUE(view->_targetSprites[4]->ActiveSelf());
    EXPECT_FALSE(view->_targetSprites[0]->ActiveSelf());
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 228.0f);
    // The Med2 green is 45 yards: 41.148 m, drawn 1.1 times as wide.
    EXPECT_NEAR(rect->sizeDelta.x, 45.0f * 0.9144f * 1.1f * 2.0f, 1e-3f);

    // Creating a target replaces the one shown before. The 20 is used as metres without
    // conversion: 1.275 * 20 * 2 = 51 units wide.
    view->CreateSATarget(20.0f, 100.0f);
    EXPECT_FALSE(view->_targetSprites[4]->ActiveSelf());
    EXPECT_NEAR(view->_targetSprites[0]->GetComponent<engine::RectTransform>()->sizeDelta.x, 1.275f * 20.0f * 2.0f,
                1e-3f);
    view->RemoveTarget();
    EXPECT_FALSE(view->_targetSprites[0]->ActiveSelf());

    // Stretched over its frame, 20 units in from top and bottom, the panel is 660 high.
    area->anchorMin = {0.0f, 0.0f};
    area->anchorMax = {1.0f, 1.0f};
    // With stretched anchors sizeDelta is relative to the parent, so the height is 700 - 40 = 660.
    // The view has to work from that resolved height, as sizeDelta itself is negative here; the
    // target then lies at about 215 instead of 228.
    area->sizeDelta = {0.0f, -40.0f};
    view->CreateTarget(games::practice::PracticeAreaFieldType::Med2, 125.0f);
    EXPECT_NEAR(rect->anchoredPosition.y, 114.0f * 660.0f / 350.0f, 1e-3f);
}

TEST_F(RangeOverlays, NearerBallsLabelsAreDrawnOverFartherOnes)
{
    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    SceneObject* labels = SceneObject::Create("Labels");
    labels->AddComponent<app::BallMarkersOrdering>();
    // Created before the labels, so it starts as the first child and has to be moved behind them.
    SceneObject* plain = SceneObject::Create("NotALabel", labels);
    // Makes a ball at the given distance from the camera at the origin, plus a label bound to it,
    // and returns the ball so that the test can move or destroy it.
    const auto makeLabel = [&](const std::string& name, float distance)
    {
        SceneObject* ballObject = SceneObject::Create(name + "Ball");
        ballObject->GetTransform().SetPosition({0.0f, 0.0f, distance});
        SceneObject* label = SceneObject::Create(name, labels);
        auto* marker = label->AddComponent<app::BallMarker>();
        marker->_coloredCircle = label->AddComponent<engine::Image>();
        marker->SetUp(ballObject->GetTransform(), "Guest", "2", {1.0f, 0.0f, 0.0f, 0.2f}, true);
        return ballObject;
    };
    SceneObject* nearBall = makeLabel("Near", 10.0f);
    SceneObject* farBall = makeLabel("Far", 20.0f);
    Step();
    // Later siblings are drawn on top, so the farther ball's label comes first.
    EXPECT_EQ(labels->FindChild("Far")->SiblingIndex(), 0);
    EXPECT_EQ(labels->FindChild("Near")->SiblingIndex(), 1);
    EXPECT_EQ(plain->SiblingIndex(), 2) << "other children follow the labels";
    // The colour was passed in with an alpha of 0.2; the label replaces that with its own 0.7.
    EXPECT_FLOAT_EQ(labels->FindChild("Near")->GetComponent<engine::Image>()->color.a, 0.7f);
    EXPECT_FLOAT_EQ(labels->FindChild("Near")->GetTransform().LocalScale().x, 0.8f);

    // At 30 the ball is now behind the one at 20, so the two labels swap on the next frame.
    nearBall->GetTransform().SetPosition({0.0f, 0.0f, 30.0f});
    Step();
    EXPECT_EQ(labels->FindChild("Near")->SiblingIndex(), 0);
    EXPECT_EQ(labels->FindChild("Far")->SiblingIndex(), 1);

    // A label whose ball is gone goes last and does not move.
    const Vector3 labelPosition = labels->FindChild("Near")->GetTransform().Position();
    // Destroyed at once, so the ordering meets a label without a ball in the very next step. That
    // label was first until now, which makes its move to the end visible.
    engine::DestroyImmediate(nearBall);
    Step();
    EXPECT_EQ(labels->FindChild("Far")->SiblingIndex(), 0);
    EXPECT_EQ(labels->FindChild("Near")->SiblingIndex(), 1);
    EXPECT_TRUE(labels->FindChild("Near")->GetTransform().Position().Equals(labelPosition));
    (void)farBall;
}

TEST_F(RangeOverlays, DeveloperScripts)
{
    // Thinning 250 foliage objects to 30 %: every third stays, 84 in all.
    SceneObject* foliage = SceneObject::Create("Foliage");
    for (int i = 0; i < 250; ++i)
        SceneObject::Create("Tuft", foliage);
    auto* divider = foliage->AddComponent<GrassDivider>();
    divider->_parent = foliage;
    divider->_dividePercents = 30;
    // 100 / 30 rounds down to a step of 3, which keeps children 0, 3, 6 and so on up to 249, hence
    // 84.
    divider->Divide();
    int active = 0;
    for (SceneObject* child : foliage->Children())
        active += child->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 84);
    EXPECT_TRUE(foliage->Children()[249]->ActiveSelf());
    // Clear removes the children that Divide switched off, while Back, used below, switches them
    // on again.
    divider->Clear();
    EXPECT_EQ(foliage->ChildCount(), 84u);
    // Zero per cent has no step to divide by, and still the first child stays.
    divider->_dividePercents = 0;
    divider->Divide();
    EXPECT_TRUE(foliage->Children()[0]->ActiveSelf());
    EXPECT_FALSE(foliage->Children()[1]->ActiveSelf());
    divider->Back();
    EXPECT_TRUE(foliage->Children()[1]->ActiveSelf());

    // The frame-rate label reads 0 until the first full second has passed.
    SceneObject* label = SceneObject::Create("Fps");
    auto* text = label->AddComponent<engine::Text>();
    label->AddComponent<FPSDisplayScript>()->FpsText = text;
    // Thirty frames are half a second, too early for a first reading.
    Steps(30);
    EXPECT_EQ(text->text, "FPS: 0");
    Steps(40);
    // Frames 1 (the start) to 62, the first more than a second after the start.
    EXPECT_EQ(text->text, "FPS: 62");
}

} // namespace
} // namespace simulation
