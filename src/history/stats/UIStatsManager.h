#pragma once

#include "data/ActivityReportData.h"
#include "engine/core/Object.h"
#include "engine/format/DateTime.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{
class SceneObject;
class Slider;
class Text;
class Toggle;
} // namespace engine

namespace app
{
class ShowHideAnimationHelper;
}

namespace history
{

class StatsGraph;

/// The profile's statistics window: for practice, challenges and overall the number of the
/// signed-in user's activities and their hours, and a line of the activities per week (last 5
/// weeks) or per month (last 8 months) of one category.
///
/// "Overall" means every activity type in both places: its labels count the same activities as
/// the graph's overall line (practice, challenges and game improvement), not practice and
/// challenges alone.
class UIStatsManager : public engine::Cloneable<UIStatsManager>
{
  public:
    static constexpr int kWeekPoints = 5;
    static constexpr int kMonthPoints = 8;
    static constexpr std::array<std::string_view, 12> months = {
        "ProfileStats_Jan",  "ProfileStats_Feb",  "ProfileStats_March", "ProfileStats_April",
        "ProfileStats_May",  "ProfileStats_June", "ProfileStats_July",  "ProfileStats_Aug",
        "ProfileStats_Sept", "ProfileStats_Oct",  "ProfileStats_Nov",   "ProfileStats_Dec"};

    /// One period of the graph: activities that started in [Start, End).
    struct Period
    {
        engine::DateTime Start;
        engine::DateTime End;
        int Count = 0;
        std::string Label;
    };

    /// A label pair: activity count, hours.
    struct LabelPair
    {
        engine::Ref<engine::Text> Count;
        engine::Ref<engine::Text> Hours;
    };

    engine::Ref<StatsGraph> graph;
    /// The first panel comes from the layout; further ones are its copies.
    std::vector<engine::Ref<engine::SceneObject>> DateInfoPanels;
    engine::Ref<engine::Toggle> practiceToggle;
    engine::Ref<engine::Toggle> challengeToggle;
    engine::Ref<engine::Toggle> overallToggle;
    /// 0 shows weeks, 1 shows months.
    engine::Ref<engine::Slider> _sliderStatsView;
    LabelPair practiceLabel;
    LabelPair challengeLabels;
    LabelPair overallLabels;
    std::vector<engine::Ref<engine::Text>> YAxisLabels;
    /// Objects made for one drawing, removed before the next.
    std::vector<engine::Ref<engine::SceneObject>> objectList;
    /// Plays the window's show and hide; without one the window's object is switched on and off.
    engine::Ref<app::ShowHideAnimationHelper> showHideAnimation;

    std::vector<data::DataPoint> practicePointsList;
    std::vector<data::DataPoint> challengePointsList;
    std::vector<data::DataPoint> allPointsList;

    /// The current local time; replaceable so that the periods can be checked at a fixed moment.
    std::function<engine::DateTime()> Now = [] { return engine::DateTime::Now(); };

    UIStatsManager() = default;
    UIStatsManager(const UIStatsManager& other);

    /// Opening loads the reports and draws; then the window is shown or hidden.
    void ShowWindow(bool show);
    /// For a signed-in user: the three lists and the labels from the data store, then `OpenStats`.
    /// For a guest nothing changes.
    void GetReports();
    /// The lists and labels from given reports (what `GetReports` reads), then `OpenStats`.
    void ApplyReports(std::vector<data::DataPoint> practice, std::vector<data::DataPoint> challenges,
                      std::vector<data::DataPoint> all);
    /// Redraws the graph for the current period and category from the loaded lists.
    void OpenStats();

    [[nodiscard]] bool IsWindowShown() const { return _shown; }
    /// The periods last drawn, the first being the current one; empty when nothing was drawn.
    [[nodiscard]] const std::vector<Period>& ShownPeriods() const { return _periods; }
    /// "weeks" or "months" for what was last drawn; empty when nothing was drawn.
    [[nodiscard]] const std::string& ShownPeriodKind() const { return _periodKind; }
    /// "practice", "challenges" or "overall": the list the graph counts now.
    [[nodiscard]] std::string CurrentCategory() const;
    [[nodiscard]] int YAxisMaximum() const { return _yMaximum; }

    /// 50 for a largest count up to 50, else 50 x (largest / 50) + 50.
    [[nodiscard]] static int YAxisMaximumFor(int largestCount);
    /// The current week from Monday 00:00 up to now, then the 4 weeks before it.
    [[nodiscard]] static std::vector<Period> WeekPeriods(const std::vector<data::DataPoint>& points,
                                                         const engine::DateTime& now);
    /// The current month from its first day up to now, then the 7 whole months before it.
    [[nodiscard]] static std::vector<Period> MonthPeriods(const std::vector<data::DataPoint>& points,
                                                          const engine::DateTime& now);
    /// Hours of a summed duration in seconds, rounded half to even, as the labels show them.
    [[nodiscard]] static std::string HoursText(float seconds);
    /// The count and duration of a list of activities.
    [[nodiscard]] static data::DataSummary Summarise(const std::vector<data::DataPoint>& points);

    /// Builds the window, hidden, under `parent`: a dark card of 1280 x 720 with the three
    /// category blocks, the period switch, the graph with its axis and date panels and a close
    /// button.
    static UIStatsManager& Build(engine::SceneObject& parent);

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void SetActivityValues(const data::DataSummary& practice, const data::DataSummary& challenges,
                           const data::DataSummary& overall);
    [[nodiscard]] const std::vector<data::DataPoint>& CategoryPoints() const;
    void DrawPeriods(std::vector<Period> periods, const char* kind, double spanSeconds);
    void DrawGraphViaPoints(const std::vector<engine::Vector2>& points, double spanSeconds);
    engine::SceneObject* DatePanel(std::size_t index);

    bool _shown = false;
    int _yMaximum = 0;
    std::vector<Period> _periods;
    std::string _periodKind;
};

} // namespace history
