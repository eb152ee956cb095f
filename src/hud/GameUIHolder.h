#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine
{
class SceneObject;
}

namespace simulation
{
class CGolfCamera;
class HitMissView;
class OfflinePanelTargetView;
class TracerManager;
} // namespace simulation

namespace history
{
class ShotHistoryView;
class ShotHistoryViewDARudi;
} // namespace history

namespace games
{
class DispersionCirclesClubView;
class DispersionCirclesOverheadView;
class GameFieldEllipses;
} // namespace games

namespace games::practice
{
class DistanceToTargetView;
class FairwaysOfflineView;
class FairwaysSettingsView;
class GolfFieldFairwaysView;
class GreenTargetView;
class PracticeGreensSettingsView;
} // namespace games::practice

namespace games::challenges
{
class ChallengeLeaderboard;
class ChallengeOptions;
class LeaderboardMenuView;
class MiniScoreBoardManager;
class RoundsAndTurnsView;
} // namespace games::challenges

namespace games::practice
{
class PracticeAreaHudView;
class PracticeAreaSettingsView;
} // namespace games::practice

namespace hud
{

class BottomNumDetailPanel;
class ClubDataView;
class ClubPopUpManager;
class GameExitPanelView;
class HUDView;
class NumericDisplayStatic;
class NumericDisplayStaticDARudi;
class GameSettings;
class HeatMapPanelScript;
class NumericDisplays;
class PanelFade;
class PauseMenu;
class PreAndPostShotPillView;
class ReplayDeleteView;

/// The range scene's holder of in-game views, filled by the scene and read by the game loop.
/// Every reference is weak and may be empty: a view the scene does not carry is skipped.
class GameUIHolder : public engine::Cloneable<GameUIHolder>
{
  public:
    engine::Ref<NumericDisplays> NumericDisplays_;
    engine::Ref<NumericDisplayStatic> NumericDisplaysStatic;
    engine::Ref<NumericDisplayStaticDARudi> NumericDisplaysStaticDARudi;
    engine::Ref<GameExitPanelView> GameExitPanel;
    engine::Ref<HUDView> HUDView_;
    engine::Ref<PauseMenu> PauseMenu_;
    engine::Ref<GameSettings> GameSettings_;
    engine::Ref<ClubPopUpManager> ClubPopUpManager_;
    engine::Ref<PanelFade> PanelFade_;
    engine::Ref<ReplayDeleteView> ReplayDeleteView_;
    /// The practice area's HUD strip and its settings screen.
    engine::Ref<games::practice::PracticeAreaHudView> PracticeAreaHudView_;
    engine::Ref<games::practice::PracticeAreaSettingsView> PracticeAreaSettingsView_;
    /// The challenge pill.
    engine::Ref<PreAndPostShotPillView> PrePostPill;
    engine::Ref<simulation::TracerManager> TracerManager_;
    engine::Ref<simulation::CGolfCamera> GolfCamera;
    /// The object holding the numeric dials.
    engine::Ref<engine::SceneObject> UiDialsParent;
    /// The club selector of the HUD.
    engine::Ref<engine::SceneObject> UiClubSelect;
    engine::Ref<games::GameFieldEllipses> GameFieldEllipses_;
    engine::Ref<games::DispersionCirclesClubView> DispersionCirclesClubView_;
    engine::Ref<games::DispersionCirclesOverheadView> DispersionCirclesOverheadView_;
    /// The practice area's targets: banner, offline panel, green and fairway views, settings panels.
    engine::Ref<simulation::HitMissView> HitMissView_;
    engine::Ref<simulation::OfflinePanelTargetView> OfflinePanelTargetView_;
    engine::Ref<games::practice::GreenTargetView> GreenTargetView_;
    engine::Ref<games::practice::DistanceToTargetView> DistanceToTargetView_;
    engine::Ref<games::practice::GolfFieldFairwaysView> GolfFieldFairwaysView_;
    engine::Ref<games::practice::FairwaysOfflineView> FairwaysOfflineView_;
    engine::Ref<games::practice::PracticeGreensSettingsView> PracticeGreensSettingsView_;
    engine::Ref<games::practice::FairwaysSettingsView> FairwaysSettingsView_;
    /// The club data screens of both editions, the bottom tile panel and the heat-map panel.
    engine::Ref<ClubDataView> ClubDataView_;
    engine::Ref<ClubDataView> ClubDataViewDARudi_;
    engine::Ref<BottomNumDetailPanel> BottomNumDetailPanel_;
    engine::Ref<HeatMapPanelScript> HeatMapPanel;
    /// The challenge setup wizard, leaderboard, HUD menu, mini score board and rounds strip.
    engine::Ref<games::challenges::ChallengeOptions> ChallengeOptions_;
    engine::Ref<games::challenges::ChallengeLeaderboard> ChallengeLeaderboard_;
    engine::Ref<games::challenges::LeaderboardMenuView> LeaderboardMenuView_;
    engine::Ref<games::challenges::MiniScoreBoardManager> MiniScoreBoardManager_;
    engine::Ref<games::challenges::RoundsAndTurnsView> RoundsAndTurnsView_;
    /// The shot history screens of both editions.
    engine::Ref<history::ShotHistoryViewDARudi> ShotHistoryViewDARudi_;
    engine::Ref<history::ShotHistoryView> ShotHistoryView_;

    /// The club data screen of the device edition in use; null without one.
    [[nodiscard]] ClubDataView* EditionClubDataView() const;

    [[nodiscard]] hud::NumericDisplays* NumericDisplaysView() const { return NumericDisplays_.Get(); }
    [[nodiscard]] hud::GameSettings* GameSettingsView() const { return GameSettings_.Get(); }
    [[nodiscard]] simulation::TracerManager* Tracers() const { return TracerManager_.Get(); }

    /// Unsubscribes the numeric panels from the shot events and forgets the range's views before
    /// the scene is left.
    void CleanAll();
    /// Number of `CleanAll` calls (the range leaves through it once).
    [[nodiscard]] int CleanAllCount() const { return _cleanAllCount; }

  private:
    int _cleanAllCount = 0;
};

} // namespace hud
