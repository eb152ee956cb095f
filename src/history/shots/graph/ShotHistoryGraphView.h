#pragma once

#include "app/widgets/drawing/EllipseData.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "history/groups/SessionDataSort.h"
#include "history/shots/IShotHistoryGraphView.h"
#include "history/shots/SessionGroupsFwd.h"
#include "history/shots/graph/ShotCurvesInfo.h"
#include "simulation/flight/Color32.h"
#include "simulation/flight/TFlightPoint.h"

#include <optional>
#include <string>
#include <vector>

namespace app
{
class EllipseImage;
}

namespace engine
{
class SceneObject;
class Toggle;
} // namespace engine

namespace games
{
class ShotsDispersionData;
}

namespace hud
{
class GameSettings;
}

namespace simulation
{
struct ClubInfo;
class TFlightData;
} // namespace simulation

namespace history
{

class SelectedShotsGraphView;
class ShotHistoryRowView;

/// The graph tab of the shot history: the flight paths of the rows selected in the table, each in
/// a top and a bottom graph in its tracer colour (an average row draws its group's average path),
/// one dispersion ellipse per group over the bottom graph, and the selected-shots panels.
///
/// Everything drawn is derived from the screen's current group list when it is needed: a group
/// whose shots changed since its average path or its dispersion set was made (a deleted shot) gets
/// them made again, so the graph never shows a shot that is gone.
class ShotHistoryGraphView : public engine::Cloneable<ShotHistoryGraphView>, public IShotHistoryGraphView
{
  public:
    /// Points of each part (carry, roll) of a group's average path.
    static constexpr int kAveragePathPoints = 100;
    /// Distance units across the width of the graphs and of the ellipse image.
    static constexpr float kMaxDistance = 350.0f;
    /// Lateral scene coordinate of the tee in yards (118.5399 m): the graphs' centre line.
    static constexpr float kTeeLateralYards = 129.6368f;
    static constexpr float kEllipseAlpha = 0.2f;

    engine::Ref<SelectedShotsGraphView> _selectedShotsView;
    /// Switched-off curve templates; copies go under each template's parent.
    engine::Ref<hud::GraphCurve> _topCurveTemplate;
    engine::Ref<hud::GraphCurve> _bottomCurveTemplate;
    engine::Ref<app::EllipseImage> _ellipseImage;
    engine::Ref<engine::Toggle> _showDispersionToggle;

    /// Takes the screen's group list (it must outlive the next `ClearView`). A group's average
    /// path is made when it is first drawn, not here: a large session opens without simulating.
    /// `storedShots`: the shots come from the database and keep the path simulated for them (each
    /// stored shot is simulated at most once); the range's own flights are re-simulated for the
    /// average, so that every path starts from one origin.
    void Init(SessionGroups* globalSortedData, bool storedShots = false);
    /// Clears the panels, destroys every curve, forgets the average paths, hides the ellipses.
    void ClearView();

    /// A delete changed the groups: average paths and dispersion sets are made again for the
    /// groups whose shots changed, the curves of destroyed rows go, and a shown graph redraws.
    void OnGroupsChanged();
    void OnShotSelected(bool isSelected, ShotHistoryRowView& rowView) override;
    /// A selected-shots button was pressed: the row's curves take or drop the selected look.
    void OnGraphShotSelected(bool selected, ShotHistoryRowView* rowView);
    /// Keeps the first settings handed over; later calls change nothing.
    void OnDispersionDistanceSettingChanged(hud::GameSettings* gameSettings);
    /// One ellipse per group with an average row or at least three shots selected.
    void DrawDispersionEllipses(bool isTotal);

    /// The total (or carry) ellipse of the set, placed in the ellipse image.
    [[nodiscard]] app::EllipseData GetEllipseData(bool isTotal, simulation::Color32 clubColor,
                                                  games::ShotsDispersionData& dispData) const;
    /// An ellipse of semi-axes and centre in yards (centre x lateral in scene yards, y downrange)
    /// placed in an image `imageWidth` pixels wide that spans `kMaxDistance` distance units, in
    /// the current distance unit: the tee sits at the middle of the image's left edge.
    [[nodiscard]] static app::EllipseData MakeEllipseData(float imageWidth, float aYards, float bYards,
                                                          float angleDegrees, engine::Vector2 centreYards,
                                                          simulation::Color32 clubColor);
    /// The key under which a group's average path is kept: the club's unique id, the player name
    /// and, for a swing other than full, " (" swing name [" SWING"] ")".
    [[nodiscard]] static std::string GetClubKey(const simulation::ClubInfo& club, int swingType,
                                                const std::string& eventPlayer);

    /// The kept average path of the group; null when there is none.
    [[nodiscard]] const std::vector<simulation::TFlightPoint>* AveragePath(const SessionDataSort& group) const;
    /// The curves of a row; null when it never had any.
    [[nodiscard]] const ShotCurvesInfo* CurvesOf(const ShotHistoryRowView& rowView) const;
    /// Rows with curves, shown or not.
    [[nodiscard]] std::size_t CurveCount() const { return _graphCurveObjs.size(); }
    /// Rows whose paths are on show.
    [[nodiscard]] std::size_t ShownCurveCount() const;
    /// The ellipses of the last drawing (empty when the image is hidden).
    [[nodiscard]] const std::vector<app::EllipseData>& DrawnEllipses() const { return _drawnEllipses; }
    /// The group of the row's shot; null when none holds it.
    [[nodiscard]] SessionDataSort* FindGroup(const simulation::TFlightData& shot) const;

    /// The graph tab became visible: draw the ellipses by the stored distance setting.
    void OnEnable() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    /// The tab's layout for the 1280 x 720 screen, stretched over `parent`.
    static ShotHistoryGraphView* Build(engine::SceneObject& parent);

  private:
    struct AverageTrajectory
    {
        std::string key;
        std::vector<simulation::TFlightPoint> path;
        /// The group it was averaged from and that group's shots at the time.
        const SessionDataSort* group = nullptr;
        std::vector<const simulation::TFlightData*> shots;
    };
    struct RowCurves
    {
        ShotHistoryRowView* row = nullptr;
        engine::Ref<engine::Object> rowLife;
        ShotCurvesInfo curves;
    };

    [[nodiscard]] bool HoldsGroup(const SessionDataSort* group) const;
    void StoreAveragePath(const SessionDataSort& group);
    /// The group's average path, made again when the group's shots changed.
    const std::vector<simulation::TFlightPoint>& CurrentAveragePath(const SessionDataSort& group);
    /// The group's set of all shots, made again when it no longer holds exactly the group's shots.
    static void RefreshFullDispersion(SessionDataSort& group);
    /// The path drawn for a row: its shot's own, re-simulated when the record has none.
    std::vector<simulation::TFlightPoint> RowPath(const ShotHistoryRowView& rowView);
    void UpdateDispersionSelection(bool isSelected, const ShotHistoryRowView& rowView);
    /// Drops the curves of rows that were destroyed since.
    void ForgetDestroyedRows();
    RowCurves* FindCurves(const ShotHistoryRowView& rowView);
    [[nodiscard]] bool IsDispersionShown() const;

    std::vector<AverageTrajectory> _averageTrajectories;
    std::vector<RowCurves> _graphCurveObjs;
    SessionGroups* _globalSortedData = nullptr;
    bool _storedShots = false;
    engine::Ref<hud::GameSettings> _gameSettings;
    std::vector<app::EllipseData> _drawnEllipses;
    engine::SubscriptionId _dispersionToggleSubscription = 0;
};

} // namespace history
