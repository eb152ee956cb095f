/*
 * Fills and builds the profile statistics window: activity counts and hours per category, and a
 * graph of activities per week or month. ShowWindow loads the reports, ApplyReports stores the
 * three lists and writes the totals, and OpenStats cuts the chosen category's list into periods.
 * DrawPeriods then places the date panels and hands the counts to the graph through
 * DrawGraphViaPoints. A change of slider or category goes back to OpenStats alone, so it redraws
 * from the stored lists without a new database read. Build creates the widgets and connects these
 * calls.
 */
#include "history/stats/UIStatsManager.h"

#include "accounts/LoginManager.h"
#include "app/core/TimeUtilities.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/ShowHideAnimationHelper.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/DatabaseManager.h"
#include "engine/math/Rounding.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "history/stats/StatsGraph.h"
#include "history/stats/UIToggleGraphicGroup.h"

#include <algorithm>

namespace history
{

namespace
{

namespace ui = app::ShellWidgets;

constexpr double kSecondsPerDay = 86400.0;
// Eleven labels bound ten equal steps, which is why DrawGraphViaPoints divides the maximum by 10.
constexpr int kYAxisLabels = 11;

void SetText(const engine::Ref<engine::Text>& text, const std::string& value)
{
    if (engine::Text* target = text.Get())
        target->text = value;
}

bool IsOn(const engine::Ref<engine::Toggle>& toggle) { return toggle.Get() != nullptr && toggle->IsOn(); }

// The start is included and the end is not, so an activity on the border of two adjoining periods
// is counted once. Only its start matters: one that runs past the border belongs to the period it
// began in.
int CountIn(const std::vector<data::DataPoint>& points, const engine::DateTime& start, const engine::DateTime& end)
{
    return static_cast<int>(std::count_if(points.begin(), points.end(), [&](const data::DataPoint& point)
                                          { return point.Start >= start && point.Start < end; }));
}

// Months count from 1 and the array from 0.
std::string MonthName(int month)
{
    return app::LocalizationManager::GetLocalizedString(UIStatsManager::months[static_cast<std::size_t>(month - 1)]);
}

} // namespace

// Copies the widget references and the clock only. The loaded lists, the drawn periods and the
// shown state are left out, so a copy needs its own GetReports or ApplyReports call. A new widget
// reference has to be added both here and in RemapReferences.
UIStatsManager::UIStatsManager(const UIStatsManager& other)
    : Cloneable(other), graph(other.graph), DateInfoPanels(other.DateInfoPanels), practiceToggle(other.practiceToggle),
      challengeToggle(other.challengeToggle), overallToggle(other.overallToggle),
      _sliderStatsView(other._sliderStatsView), practiceLabel(other.practiceLabel),
      challengeLabels(other.challengeLabels), overallLabels(other.overallLabels), YAxisLabels(other.YAxisLabels),
      showHideAnimation(other.showHideAnimation), Now(other.Now)
{
}

// The copied references still name the source's widgets. Each one goes through the map here, as
// one left out would let the copy write into the source window.
void UIStatsManager::RemapReferences(const engine::CloneMap& map)
{
    graph = map.Remap(graph);
    for (auto& panel : DateInfoPanels)
        panel = map.Remap(panel);
    practiceToggle = map.Remap(practiceToggle);
    challengeToggle = map.Remap(challengeToggle);
    overallToggle = map.Remap(overallToggle);
    _sliderStatsView = map.Remap(_sliderStatsView);
    for (LabelPair* pair : {&practiceLabel, &challengeLabels, &overallLabels})
    {
        pair->Count = map.Remap(pair->Count);
        pair->Hours = map.Remap(pair->Hours);
    }
    for (auto& label : YAxisLabels)
        label = map.Remap(label);
    showHideAnimation = map.Remap(showHideAnimation);
}

// The object is activated and filled before the animation starts. On hiding, the helper gets the
// request and this method does not deactivate the object itself; only without a helper is it
// switched off directly.
void UIStatsManager::ShowWindow(bool show)
{
    if (show)
    {
        Owner().SetActive(true);
        GetReports();
    }
    _shown = show;
    if (app::ShowHideAnimationHelper* animation = showHideAnimation.Get())
        animation->Show(show);
    else
        Owner().SetActive(show);
}

void UIStatsManager::GetReports()
{
    // With nobody logged in the lists and labels keep what they had, and ShowWindow still opens
    // the window.
    if (!accounts::LoginManager::IsUserLoggedIn())
        return;
    ApplyReports(data::DatabaseManager::GetReportForPractice(), data::DatabaseManager::GetReportForChallenge(),
                 data::DatabaseManager::GetReportForAll());
}

void UIStatsManager::ApplyReports(std::vector<data::DataPoint> practice, std::vector<data::DataPoint> challenges,
                                  std::vector<data::DataPoint> all)
{
    // The lists must be stored before OpenStats runs at the end, since it reads them through
    // CategoryPoints.
    practicePointsList = std::move(practice);
    challengePointsList = std::move(challenges);
    allPointsList = std::move(all);
    // The overall figures are practice and challenges together; the graph's overall line alone
    // counts every kind of activity.
    const data::DataSummary practiceSummary = Summarise(practicePointsList);
    const data::DataSummary challengeSummary = Summarise(challengePointsList);
    data::DataSummary overall;
    overall.Count = practiceSummary.Count + challengeSummary.Count;
    overall.Time = practiceSummary.Time + challengeSummary.Time;
    SetActivityValues(practiceSummary, challengeSummary, overall);
    OpenStats();
}

// Count is the number of activities and Time their summed length in seconds: one of 30 minutes and
// one of 60 give 2 and 5400. An empty list gives a count of 0.
data::DataSummary UIStatsManager::Summarise(const std::vector<data::DataPoint>& points)
{
    data::DataSummary summary;
    summary.Count = static_cast<std::int32_t>(points.size());
    for (const data::DataPoint& point : points)
        summary.Time += static_cast<float>(point.End.SecondsSince(point.Start));
    return summary;
}

// Whole hours with ties to even: 5400 s is 1.5 h and shows 2, and 9000 s is 2.5 h and also shows
// 2.
std::string UIStatsManager::HoursText(float seconds)
{
    return std::to_string(engine::rounding::RoundHalfEvenToInt(seconds / 3600.0f));
}

// Each row is rounded on its own, so the hours shown need not add up: 5040 s of practice and 5040
// s of challenges show 1 and 1, while the overall 10080 s is 2.8 h and shows 3.
void UIStatsManager::SetActivityValues(const data::DataSummary& practice, const data::DataSummary& challenges,
                                       const data::DataSummary& overall)
{
    const std::pair<const LabelPair*, const data::DataSummary*> rows[] = {
        {&practiceLabel, &practice}, {&challengeLabels, &challenges}, {&overallLabels, &overall}};
    for (const auto& [labels, summary] : rows)
    {
        SetText(labels->Count, "0");
        SetText(labels->Hours, "0");
        SetText(labels->Count, std::to_string(summary->Count));
        SetText(labels->Hours, HoursText(summary->Time));
    }
}

// Tests the toggles in the same order as CategoryPoints, so the name and the list agree. Overall
// is the fallback, also when no toggle is on or none is set.
std::string UIStatsManager::CurrentCategory() const
{
    if (IsOn(practiceToggle))
        return "practice";
    if (IsOn(challengeToggle))
        return "challenges";
    return "overall";
}

// Returns a reference to a stored list, whose content changes with the next ApplyReports.
const std::vector<data::DataPoint>& UIStatsManager::CategoryPoints() const
{
    if (IsOn(practiceToggle))
        return practicePointsList;
    if (IsOn(challengeToggle))
        return challengePointsList;
    return allPointsList;
}

void UIStatsManager::OpenStats()
{
    for (const auto& object : objectList)
    {
        if (engine::SceneObject* made = object.Get())
            engine::Destroy(made);
    }
    objectList.clear();

    // The slider gives 0 for weeks and 1 for months; a value in between would draw nothing new.
    // Without a slider the weeks are shown.
    const float period = _sliderStatsView.Get() != nullptr ? _sliderStatsView->Value() : 0.0f;
    // The clock is read once, so the periods and the span below rest on the same moment.
    const engine::DateTime now = Now();
    if (period <= 0.0f)
    {
        // From a past start date to today: four weeks and a day, plus the days of this week.
        const double days = 29.0 + static_cast<double>(static_cast<int>(now.DayOfWeek()));
        // The span does not place any point: CreateGraph only checks that it is positive and not
        // too large.
        DrawPeriods(WeekPeriods(CategoryPoints(), now), "weeks", days * kSecondsPerDay);
    }
    else if (period >= 1.0f)
    {
        DrawPeriods(MonthPeriods(CategoryPoints(), now), "months", 240.0 * kSecondsPerDay);
    }
}

// Periods come newest first. The first runs from this week's Monday to now and is usually a
// partial week; each later one is the seven days before it. On Wednesday 15 May the labels start
// with the 13th and the 6th of May, then the 29th of April.
std::vector<UIStatsManager::Period> UIStatsManager::WeekPeriods(const std::vector<data::DataPoint>& points,
                                                                const engine::DateTime& now)
{
    std::vector<Period> periods;
    engine::DateTime end = now;
    engine::DateTime start = app::DateTimeExtensions::StartOfWeek(now, engine::DayOfWeek::Monday);
    for (int k = 1; k <= kWeekPoints; ++k)
    {
        periods.push_back({start, end, CountIn(points, start, end),
                           MonthName(start.Month()) + " " + std::to_string(start.Day())});
        // The old start becomes the next end, so the periods adjoin without a gap or an overlap.
        end = start;
        start = start.AddDays(-7.0);
    }
    return periods;
}

// Newest first, like the weeks: on 10 May the first period is 1 May to now and the second 1 April
// to 1 May.
std::vector<UIStatsManager::Period> UIStatsManager::MonthPeriods(const std::vector<data::DataPoint>& points,
                                                                 const engine::DateTime& now)
{
    std::vector<Period> periods;
    engine::DateTime end = now;
    // Starting from day 1 keeps the month steps exact, since every month has that day. The new
    // date takes over the kind of now.
    engine::DateTime start = engine::DateTime(now.Year(), now.Month(), 1).WithKind(now.Kind());
    for (int k = 1; k <= kMonthPoints; ++k)
    {
        periods.push_back({start, end, CountIn(points, start, end),
                           MonthName(start.Month()) + " " + std::to_string(start.Year())});
        end = start;
        start = start.AddMonths(-1);
    }
    return periods;
}

// Gives a multiple of 50, so a tenth of it is a whole number for the labels. 50 stays 50, 51 gives
// 50 * 1 + 50 = 100, and 100 gives 150. Above 50 the maximum is always larger than the count,
// which leaves room over the highest point.
int UIStatsManager::YAxisMaximumFor(int largestCount)
{
    if (largestCount <= 50)
        return 50;
    return 50 * (largestCount / 50) + 50;
}

// Grows the list on demand by copying the first panel, so that panel must exist; without it the
// result is null. Copies stay in the list and are used again by later draws. The result can also
// be null when a listed panel is gone, so callers must check it.
engine::SceneObject* UIStatsManager::DatePanel(std::size_t index)
{
    if (DateInfoPanels.empty() || DateInfoPanels.front().Get() == nullptr)
        return nullptr;
    while (DateInfoPanels.size() <= index)
    {
        engine::SceneObject& first = *DateInfoPanels.front();
        engine::SceneObject* copy = engine::Instantiate(first, first.Parent());
        // The copy gets the first panel's position and scale; DrawPeriods then sets its x.
        copy->GetTransform().SetLocalPosition(first.GetTransform().LocalPosition());
        copy->GetTransform().SetLocalScale(first.GetTransform().LocalScale());
        DateInfoPanels.emplace_back(copy);
    }
    return DateInfoPanels[index].Get();
}

void UIStatsManager::DrawPeriods(std::vector<Period> periods, const char* kind, double spanSeconds)
{
    // All panels are hidden first, so those left from a draw with more periods do not stay
    // visible.
    for (const auto& panel : DateInfoPanels)
    {
        if (engine::SceneObject* object = panel.Get())
            object->SetActive(false);
    }
    std::vector<engine::Vector2> points;
    const float columns = static_cast<float>(periods.size());
    // The list is newest first and i = 0 is the leftmost column, so time runs from right to left.
    for (std::size_t i = 0; i < periods.size(); ++i)
    {
        if (engine::SceneObject* panel = DatePanel(i))
        {
            panel->SetActive(true);
            if (engine::SceneObject* label = panel->FindChild("Label"))
                if (auto* text = label->GetComponent<engine::Text>())
                    text->text = periods[i].Label;
            // Each panel sits under the middle of its period's column.
            if (auto* rect = panel->GetComponent<engine::RectTransform>(); rect != nullptr && panel->Parent() != nullptr)
            {
                const float width = engine::RectGeometry::Size(*panel->Parent()).x;
                // The offset is counted from the parent's middle: with a width of 660 and 4
                // columns the first panel sits at 660 * (0.125 - 0.5) = -247.5. StatsGraph uses
                // the same column middles, so dates and points line up while both areas are
                // equally wide.
                rect->anchoredPosition.x = width * ((static_cast<float>(i) + 0.5f) / columns - 0.5f);
            }
        }
        // Added even when there is no panel, so the graph does not depend on the date labels.
        points.push_back({static_cast<float>(i + 1), static_cast<float>(periods[i].Count)});
    }
    // Moved only after the loop, which still reads the labels and counts.
    _periods = std::move(periods);
    _periodKind = kind;
    DrawGraphViaPoints(points, spanSeconds);
}

void UIStatsManager::DrawGraphViaPoints(const std::vector<engine::Vector2>& points, double spanSeconds)
{
    // Starting at 0 gives an empty list the smallest axis, 50.
    float largest = 0.0f;
    for (const engine::Vector2& point : points)
        largest = std::max(largest, point.y);
    _yMaximum = YAxisMaximumFor(static_cast<int>(largest));
    // Label i shows i tenths of the maximum: for 100 they read 0, 10, 20 and so on up to 100. The
    // list therefore has to run from the bottom label to the top one.
    for (std::size_t i = 0; i < YAxisLabels.size(); ++i)
        SetText(YAxisLabels[i], std::to_string(static_cast<int>(i) * (_yMaximum / 10)));
    // The graph gets the same maximum as the labels, or the line would not match the axis.
    if (StatsGraph* line = graph.Get())
        line->CreateGraph(points, spanSeconds, _yMaximum);
}

// ---- Layout ------------------------------------------------------------------------------------

namespace
{

// Places a large number above its small caption and returns the number's text, so that
// SetActivityValues can later replace the initial 0.
engine::Text& BlockValue(engine::SceneObject& block, const char* name, float x, std::string_view captionKey)
{
    engine::Text& value = ui::Label(name, block, "0", 40, ui::TextPrimary());
    value.fontStyle = engine::FontStyle::Bold;
    value.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(value.Owner(), {0.0f, 0.0f}, {x, 38.0f}, {120.0f, 48.0f});
    engine::Text& label = ui::LocalizedLabel(std::string(name) + "Caption", block, captionKey, 15, ui::TextSecondary());
    label.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(label.Owner(), {0.0f, 0.0f}, {x, 12.0f}, {120.0f, 22.0f});
    return value;
}

/// One category: its toggle over the whole block, a fading accent bar, the count and the hours.
engine::Toggle& CategoryBlock(engine::SceneObject& parent, const char* name, std::string_view titleKey, float y,
                              engine::ToggleGroup& group, UIStatsManager::LabelPair& labels)
{
    engine::Image& block = ui::Panel(name, parent, ui::SurfaceRaised());
    ui::Place(block.Owner(), {0.0f, 1.0f}, {0.0f, y}, {330.0f, 150.0f});
    engine::Image& accent = ui::Panel("Highlight", block.Owner(), ui::Accent());
    ui::Place(accent.Owner(), {0.0f, 0.5f}, {0.0f, 0.0f}, {6.0f, 150.0f});
    // The bar lies over the block, so it must let a press through to the toggle.
    accent.raycastTarget = false;

    engine::Text& heading = ui::LocalizedLabel("Title", block.Owner(), titleKey, 18, ui::TextSecondary());
    heading.fontStyle = engine::FontStyle::Bold;
    heading.characterSpacing = 1.5f;
    heading.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(heading.Owner(), {0.0f, 1.0f}, {24.0f, -14.0f}, {290.0f, 26.0f});

    // The caller's pair is filled here; these are the texts SetActivityValues writes to.
    labels.Count = &BlockValue(block.Owner(), "Count", 24.0f, "ProfileStats_Activities");
    labels.Hours = &BlockValue(block.Owner(), "Hours", 180.0f, "ProfileHistory_Hours");

    auto* toggle = block.Owner().AddComponent<engine::Toggle>();
    toggle->targetGraphic = &block;
    // The toggle's own transition is off because the fade component added below shows the state.
    toggle->toggleTransition = engine::Toggle::ToggleTransition::None;
    toggle->SetGroup(&group);

    // The accent bar of the chosen category fades in, the others' fade out.
    auto* fade = block.Owner().AddComponent<UIToggleGraphicGroup>();
    fade->Toggle = toggle;
    fade->ToggleTargets.emplace_back(&accent);
    return *toggle;
}

} // namespace

// Creates the window under the parent and returns its manager with the window still inactive and
// without data. ShowWindow(true) is the call that activates and fills it.
UIStatsManager& UIStatsManager::Build(engine::SceneObject& parent)
{
    engine::Image& window = ui::Panel("ProfileStatsWindow", parent, ui::Background());
    ui::Stretch(window.Owner());
    auto& stats = *window.Owner().AddComponent<UIStatsManager>();

    engine::Image& card = ui::Panel("Card", window.Owner(), ui::Surface());
    ui::Place(card.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {1216.0f, 656.0f});

    engine::Text& title = ui::LocalizedLabel("Title", card.Owner(), "ProfileStats_Header", 28, ui::TextPrimary());
    title.fontStyle = engine::FontStyle::Bold;
    title.characterSpacing = 4.0f;
    title.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(title.Owner(), {0.0f, 1.0f}, {32.0f, -22.0f}, {500.0f, 40.0f});

    engine::Button& close = ui::FlatButton("CloseButton", card.Owner(), "", {140.0f, 44.0f}, false);
    ui::LocalizeCaption(close, "ProfileStats_Close");
    ui::Place(close.Owner(), {1.0f, 1.0f}, {-24.0f, -20.0f}, {140.0f, 44.0f});
    // The listener holds a Ref and looks the manager up on each click, so it does nothing once the
    // manager is gone.
    close.onClick.AddListener(
        [window = engine::Ref<UIStatsManager>(&stats)]
        {
            if (UIStatsManager* live = window.Get())
                live->ShowWindow(false);
        });

    // Categories, one on at a time.
    engine::SceneObject& blocks = engine::DefaultControls::CreateRect("Categories", &card.Owner())->Owner();
    ui::Place(blocks, {0.0f, 1.0f}, {32.0f, -90.0f}, {330.0f, 500.0f});
    auto* group = blocks.AddComponent<engine::ToggleGroup>();
    // Blocks are 150 high and start 170 apart, which leaves gaps of 20; the last one ends at 340 +
    // 150 = 490, inside the 500 of their parent.
    stats.practiceToggle = &CategoryBlock(blocks, "Practice", "ProfileStats_PracticeHeader", 0.0f, *group, stats.practiceLabel);
    stats.challengeToggle = &CategoryBlock(blocks, "Challenges", "ProfileStats_ChallengesHeader", -170.0f, *group, stats.challengeLabels);
    stats.overallToggle = &CategoryBlock(blocks, "Overall", "ProfileStats_OverallHeader", -340.0f, *group, stats.overallLabels);
    // The first choice is made before the redraw listeners are added further down. Otherwise
    // turning Overall on would call OpenStats while the slider, the graph and the date panels are
    // not there yet.
    stats.practiceToggle->SetIsOnWithoutNotify(false);
    stats.challengeToggle->SetIsOnWithoutNotify(false);
    stats.overallToggle->SetIsOn(true);

    // The graph card: the period switch, the y axis, the line and the date panels.
    engine::Image& graphCard = ui::Panel("GraphCard", card.Owner(), ui::SurfaceRaised());
    ui::Place(graphCard.Owner(), {1.0f, 1.0f}, {-32.0f, -90.0f}, {790.0f, 500.0f});

    engine::Text& weekly = ui::LocalizedLabel("WeeklyLabel", graphCard.Owner(), "ProfileStats_Weekly", 16, ui::TextSecondary());
    weekly.alignment = engine::TextAnchor::MiddleRight;
    ui::ShrinkToFit(weekly);
    ui::Place(weekly.Owner(), {1.0f, 1.0f}, {-200.0f, -18.0f}, {90.0f, 26.0f});
    engine::Slider* slider = engine::DefaultControls::CreateSlider("PeriodSlider", &graphCard.Owner(), {80.0f, 20.0f});
    ui::Place(slider->Owner(), {1.0f, 1.0f}, {-108.0f, -21.0f}, {80.0f, 20.0f});
    slider->minValue = 0.0f;
    slider->maxValue = 1.0f;
    // Whole numbers between 0 and 1 leave just the two values that OpenStats draws.
    slider->wholeNumbers = true;
    slider->SetValueWithoutNotify(0.0f);
    const std::pair<const char*, engine::Color> sliderParts[] = {
        {"Background", ui::Surface()}, {"Fill Area/Fill", ui::AccentDark()}, {"Handle Slide Area/Handle", ui::Accent()}};
    // A part that is not found under its path, or has no image, simply keeps its look.
    for (const auto& [path, colour] : sliderParts)
        if (engine::SceneObject* part = slider->Owner().FindChild(path))
            if (auto* image = part->GetComponent<engine::Image>())
                image->color = colour;
    stats._sliderStatsView = slider;
    engine::Text& monthly =
        ui::LocalizedLabel("MonthlyLabel", graphCard.Owner(), "ProfileStats_Monthly", 16, ui::TextSecondary());
    monthly.alignment = engine::TextAnchor::MiddleLeft;
    ui::ShrinkToFit(monthly);
    ui::Place(monthly.Owner(), {1.0f, 1.0f}, {-16.0f, -18.0f}, {90.0f, 26.0f});

    // Plot and Dates share this width and the same right offset, which keeps each date under its
    // point.
    constexpr float kPlotWidth = 660.0f;
    constexpr float kPlotHeight = 340.0f;
    engine::SceneObject& plot = engine::DefaultControls::CreateRect("Plot", &graphCard.Owner())->Owner();
    ui::Place(plot, {1.0f, 0.0f}, {-40.0f, 80.0f}, {kPlotWidth, kPlotHeight});
    for (int i = 0; i < kYAxisLabels; ++i)
    {
        // Rules go from the bottom up in steps of 340 / 10 = 34. Taking 1 off y centres the 2-high
        // rule on its height, and taking 11 off centres the 22-high label.
        const float y = kPlotHeight * static_cast<float>(i) / static_cast<float>(kYAxisLabels - 1);
        engine::Image& rule = ui::Panel("Rule" + std::to_string(i), plot, ui::Surface());
        ui::Place(rule.Owner(), {0.0f, 0.0f}, {0.0f, y - 1.0f}, {kPlotWidth, 2.0f});
        engine::Text& label = ui::Label("YLabel" + std::to_string(i), plot, "", 14, ui::TextSecondary());
        label.alignment = engine::TextAnchor::MiddleRight;
        ui::Place(label.Owner(), {0.0f, 0.0f}, {-58.0f, y - 11.0f}, {50.0f, 22.0f});
        stats.YAxisLabels.emplace_back(&label);
    }
    engine::SceneObject& lineObject = engine::DefaultControls::CreateRect("Graph", &plot)->Owner();
    ui::Stretch(lineObject);
    auto* line = lineObject.AddComponent<StatsGraph>();
    line->color = ui::Accent();
    // The line only shows data and takes no presses.
    line->raycastTarget = false;
    stats.graph = line;

    engine::SceneObject& dates = engine::DefaultControls::CreateRect("Dates", &graphCard.Owner())->Owner();
    ui::Place(dates, {1.0f, 0.0f}, {-40.0f, 28.0f}, {kPlotWidth, 40.0f});
    engine::SceneObject& firstDate = engine::DefaultControls::CreateRect("DatePanel", &dates)->Owner();
    // Anchored at the parent's middle, which is where DrawPeriods measures its offsets from.
    ui::Place(firstDate, {0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 36.0f});
    engine::Text& dateLabel = ui::Label("Label", firstDate, "", 14, ui::TextSecondary());
    dateLabel.alignment = engine::TextAnchor::MiddleCenter;
    ui::Stretch(dateLabel.Owner());
    firstDate.SetActive(false);
    // This panel is the pattern DatePanel copies, so it has to stay first in the list. The child
    // name "Label" is what DrawPeriods looks for.
    stats.DateInfoPanels.emplace_back(&firstDate);

    // Redraw from the loaded lists when the period or the category changes.
    const engine::Ref<UIStatsManager> self(&stats);
    slider->onValueChanged.AddListener(
        [self](float)
        {
            if (UIStatsManager* live = self.Get())
                live->OpenStats();
        });
    // A switch of category reports one toggle going off and another going on. Acting on the latter
    // alone redraws once, when the new choice is set.
    for (engine::Toggle* toggle : {stats.practiceToggle.Get(), stats.challengeToggle.Get(), stats.overallToggle.Get()})
        toggle->onValueChanged.AddListener(
            [self](bool on)
            {
                if (UIStatsManager* live = self.Get(); live != nullptr && on)
                    live->OpenStats();
            });

    // Switched off last, once everything is built and connected.
    window.Owner().SetActive(false);
    return stats;
}

} // namespace history
