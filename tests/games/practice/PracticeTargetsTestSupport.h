#pragma once

#include "app/settings/UnitsConverter.h"
#include "engine/EngineTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "games/practice/area/IPracticeAreaController.h"
#include "games/practice/area/PracticeTargetsBuilder.h"
#include "games/practice/fairways/FairwaysSettings.h"
#include "games/practice/greens/PracticeGreenSettings.h"
#include "games/practice/settings/PracticeAreaSettingsView.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "simulation/flight/GrassModel.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"
#include "simulation/range/GreensDetectService.h"
#include "simulation/range/HitMissView.h"
#include "simulation/range/RangeEnvironment.h"
#include "simulation/range/RangeLayout.h"

#include <optional>
#include <utility>
#include <vector>

namespace games::practice::testing
{

/// The practice area's coordinator as the targets see it: records what they tell it.
class RecordingPracticeArea : public IPracticeAreaController
{
  public:
    void Setup() override {}
    [[nodiscard]] bool IsTurnedOn() const override { return fairwaysOn; }
    [[nodiscard]] bool IsFairwaysTurnedOn() const override { return fairwaysOn; }
    void BallReadyToHit() override {}
    void BallStartedFlight() override {}
    void BallEndedFlight(engine::Transform&) override {}
    void SaveShotData(data::Shot&) override { ++savedShots; }
    void UpdateTargetInfo(PracticeAreaFieldType field, float yards) override { targets.emplace_back(field, yards); }
    void ApplyPracticeGreensSettings(const PracticeGreenSettings& settings) override { greens = settings; }
    void ApplyFairwaysSettings(const FairwaysSettings& settings) override { fairways = settings; }

    std::vector<std::pair<PracticeAreaFieldType, float>> targets;
    std::optional<PracticeGreenSettings> greens;
    std::optional<FairwaysSettings> fairways;
    int savedShots = 0;
    /// What the coordinator answers the settings screen (and so the green detection) about fairways.
    bool fairwaysOn = false;
};

/// The built range with the practice targets, its green detection and the in-game settings, on a
/// hand-driven clock; yards as the distance unit.
class PracticeTargetsScene : public engine::testing::EngineTest
{
  protected:
    void SetUp() override
    {
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        engine::EngineLog::SetMinimumLevel(engine::LogLevel::Warning);
        GetEngine().Scenes().Register(
            "PracticeTargets", 0,
            [this](engine::Scene&)
            {
                range = simulation::RangeEnvironmentBuilder::Build();
                holder = engine::SceneObject::Create("GameUI")->AddComponent<hud::GameUIHolder>();
                settings = engine::SceneObject::Create("GameSettings")->AddComponent<hud::GameSettings>();
                settings->Init(nullptr, &gameModel, &grass, nullptr, nullptr, holder);
                holder->GameSettings_ = settings;
                targets = PracticeTargetsBuilder::Build(range, *holder);
                practiceArea = engine::SceneObject::Create("PracticeAreaSettingsView")
                                   ->AddComponent<PracticeAreaSettingsView>();
                practiceArea->Setup(&area, holder);
                range.greensDetect->Init(nullptr, &gameType, practiceArea);
                ball = engine::SceneObject::Create("Ball");
            });
        ASSERT_TRUE(GetEngine().Scenes().LoadScene("PracticeTargets"));
        Step();
    }

    void TearDown() override { engine::EngineLog::SetMinimumLevel(engine::LogLevel::Info); }

    /// The ball resting `yards` down the range and `sideMetres` off the tee line.
    engine::Transform& BallAt(float yards, float sideMetres = 0.0f)
    {
        ball->GetTransform().SetPosition(
            {simulation::RangeLayout::kTeeX + sideMetres, 0.02f, yards * FairwaysSettings::kYardsToMeters});
        return ball->GetTransform();
    }

    [[nodiscard]] simulation::HitMissView& Banner() const { return *holder->HitMissView_.Get(); }
    [[nodiscard]] float BannerAlpha() const { return Banner().Owner().GetComponent<engine::CanvasGroup>()->alpha; }
    /// "Hit", "Miss" or "" for the plate the banner shows.
    [[nodiscard]] std::string BannerPlate() const
    {
        for (const char* name : {"Hit", "Miss"})
            if (const engine::SceneObject* plate = Banner().Owner().FindChild(name); plate && plate->ActiveSelf())
                return name;
        return {};
    }

    void RunSeconds(double seconds)
    {
        for (double t = 0.0; t < seconds; t += 0.1)
            Step(0.1);
    }

    simulation::RangeEnvironment range;
    PracticeTargets targets;
    hud::GameUIHolder* holder = nullptr;
    hud::GameSettings* settings = nullptr;
    engine::SceneObject* ball = nullptr;
    simulation::GrassModel grass;
    simulation::GameModel gameModel;
    simulation::GameTypeModel gameType;
    simulation::FlightsModel flights;
    PracticeAreaSettingsView* practiceArea = nullptr;
    RecordingPracticeArea area;
};

} // namespace games::practice::testing
