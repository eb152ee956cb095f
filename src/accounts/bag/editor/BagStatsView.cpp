/*
 * Fills a list of club rows from a bag and puts each club's average carry and total beside it.
 * Handing over a bag or enabling the view leads to ShowStats, which hides the old rows and starts
 * the Fill routine; Fill gives the sorted clubs to the prebuilt rows one at a time. Each row then
 * has its shots read on a worker and writes the averages when the reply comes back. Two values
 * keep late work out: _isFilling tells whether there is a running routine to stop, and a row's
 * _loadGeneration tells whether a reply still belongs to its current club.
 */
#include "accounts/bag/editor/BagStatsView.h"

#include "accounts/LoginManager.h"
#include "accounts/bag/editor/ClubIconArt.h"
#include "accounts/bag/editor/ClubItemViews.h"
#include "app/log/AppLog.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/DatabaseManager.h"
#include "data/Shot.h"
#include "data/User.h"
#include "data/UserBag.h"
#include "data/UserClub.h"
#include "engine/format/Format.h"
#include "engine/routine/Waits.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "simulation/clubs/Club.h"

#include <algorithm>
#include <exception>

namespace accounts
{

namespace
{

namespace ui = app::ShellWidgets;

constexpr float kRowHeight = 34.0f;
constexpr const char* kNoValue = "---";

engine::Text& RowText(engine::SceneObject& parent, const char* name, float x, float width,
                      engine::TextAnchor alignment)
{
    engine::Text& text = ui::Label(name, parent, "", 20, ui::TextPrimary());
    text.raycastTarget = false;
    text.alignment = alignment;
    ui::Place(text.Owner(), {0.0f, 0.5f}, {x, 0.0f}, {width, kRowHeight});
    return text;
}

// The four icons of a row are built on the same spot and switched off; Init later switches on the
// one that fits the club.
engine::Image& Icon(engine::SceneObject& parent, const char* name, ClubIconKind kind, engine::Color color)
{
    engine::Image& icon = ui::Panel(name, parent, color);
    icon.sprite = ClubIconArt::Sprite(kind);
    icon.raycastTarget = false;
    ui::Place(icon.Owner(), {0.0f, 0.5f}, {40.0f, 0.0f}, {32.0f, 32.0f});
    icon.Owner().SetActive(false);
    return icon;
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value)
{
    if (engine::Text* t = text.Get())
        t->text = value;
}

// The averages stay in yards; only this text is converted, to the distance unit set at the moment
// it is built, with no decimals.
std::string DistanceText(float yards)
{
    return engine::Format("{0:F0} {1}", app::UnitsConverter::Instance().GetDistance(yards),
                          app::UnitsConverter::CurrentDistanceUnitsShort());
}

} // namespace

// ---- ClubStatItemView ----

ClubStatItemView& ClubStatItemView::Build(engine::SceneObject& parent, int index)
{
    engine::Image& panel = ui::Panel("ClubStat" + std::to_string(index), parent, ui::Surface());
    panel.raycastTarget = false;
    // Each row takes 34 + 6 = 40 units and the list runs downwards, so index 0 sits at 0 and index
    // 3 at -120.
    ui::Place(panel.Owner(), {0.0f, 1.0f}, {0.0f, -static_cast<float>(index) * (kRowHeight + 6.0f)},
              {900.0f, kRowHeight});
    engine::SceneObject& row = panel.Owner();
    auto* view = row.AddComponent<ClubStatItemView>();
    view->_canvasGroup = row.AddComponent<engine::CanvasGroup>();
    engine::Image& colour = ui::Panel("Color", row, engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    colour.raycastTarget = false;
    ui::Place(colour.Owner(), {0.0f, 0.5f}, {8.0f, 0.0f}, {20.0f, kRowHeight - 8.0f});
    view->_colorImage = &colour;
    view->_driverImage = &Icon(row, "DriverIcon", ClubIconKind::Driver, engine::Color::FromBytes(230, 126, 34));
    view->_hybridImage = &Icon(row, "HybridIcon", ClubIconKind::Hybrid, engine::Color::FromBytes(142, 68, 173));
    view->_ironImage = &Icon(row, "IronIcon", ClubIconKind::Iron, engine::Color::FromBytes(41, 128, 185));
    view->_putterImage = &Icon(row, "PutterIcon", ClubIconKind::Putter, engine::Color::FromBytes(39, 174, 96));
    view->_clubName = &RowText(row, "ClubName", 80.0f, 220.0f, engine::TextAnchor::MiddleLeft);
    view->_clubModel = &RowText(row, "ClubModel", 300.0f, 300.0f, engine::TextAnchor::MiddleLeft);
    view->_carry = &RowText(row, "Carry", 620.0f, 130.0f, engine::TextAnchor::MiddleRight);
    view->_total = &RowText(row, "Total", 760.0f, 130.0f, engine::TextAnchor::MiddleRight);
    row.SetActive(false);
    return *view;
}

ClubStat ClubStatItemView::Average(const std::vector<std::pair<float, float>>& carryAndTotal)
{
    // Without this return an empty list would divide 0 by 0 and give NaN.
    if (carryAndTotal.empty())
        return {};
    float carry = 0.0f;
    float total = 0.0f;
    for (const auto& [c, t] : carryAndTotal)
    {
        carry += c;
        total += t;
    }
    // For (200, 220) and (210, 240) the sums are 410 and 460 and the count is 2, so the result is
    // 205 and 230.
    const auto count = static_cast<float>(carryAndTotal.size());
    return {carry / count, total / count};
}

// A null club blanks the name and model, leaves the distances at "---" and starts no reading.
void ClubStatItemView::Init(std::shared_ptr<data::UserClub> club)
{
    _club = std::move(club);
    const std::string type = _club ? _club->ClubType : std::string();
    const ClubIconKind kind = IconKindFor(type, false);
    auto show = [kind](const engine::Ref<engine::Image>& image, ClubIconKind own)
    {
        if (engine::Image* i = image.Get())
            i->Owner().SetActive(kind == own);
    };
    show(_driverImage, ClubIconKind::Driver);
    show(_hybridImage, ClubIconKind::Hybrid);
    show(_ironImage, ClubIconKind::Iron);
    show(_putterImage, ClubIconKind::Putter);
    if (engine::Image* colour = _colorImage.Get())
    {
        const simulation::Color32 c = simulation::Club::GetClubColorByType(type);
        colour->color = engine::Color::FromBytes(c.r, c.g, c.b, c.a);
    }
    SetText(_clubName, _club ? _club->ClubName : std::string());
    SetText(_clubModel, _club ? _club->Brand + " " + _club->Model : std::string());
    SetText(_carry, kNoValue);
    SetText(_total, kNoValue);
    _clubStat = {};

    // Raised before the null check, so that even clearing the row turns away a reading still under
    // way: a reply started as 1 finds 2 here and is dropped.
    const std::uint64_t generation = ++_loadGeneration;
    _loading = false;
    if (!_club)
        return;
    const data::User* user = LoginManager::IsUserLoggedIn() ? LoginManager::CurrentUserData() : nullptr;
    // The id and the club description are copied here, so the worker needs neither the user object
    // nor this row's _club.
    const std::string morvaneId = user != nullptr ? user->MorvaneId : std::string();
    const simulation::ClubInfo info = _club->ClubInfo();
    _loading = true;
    const engine::Ref<ClubStatItemView> self(this);
    // Only the distances cross back: the shot records are read and dropped on the worker.
    data::DatabaseManager::RunQueryAsync<ClubStat>(
        [morvaneId, info]
        {
            std::vector<std::pair<float, float>> distances;
            for (const auto& shot : data::DatabaseManager::GetUserClubShots(morvaneId, info))
                distances.emplace_back(shot->CarryDistance, shot->TotalDistance);
            return Average(distances);
        },
        [self, generation](ClubStat stat)
        {
            // The row may have been destroyed or given another club while the query ran; in both
            // cases the reply is ignored.
            ClubStatItemView* live = self.Get();
            if (live == nullptr || live->_loadGeneration != generation)
                return;
            live->_loading = false;
            live->_clubStat = stat;
            live->ShowStat();
        },
        [self, generation](std::exception_ptr error)
        {
            // Only the newest reading may clear the flag; a failed older one must not make the row
            // look finished while its successor still runs. The error is logged either way, and
            // the texts keep what they show.
            if (ClubStatItemView* live = self.Get(); live != nullptr && live->_loadGeneration == generation)
                live->_loading = false;
            // Rethrowing gives access to the exception behind the pointer; the second handler
            // takes whatever does not derive from std::exception.
            try
            {
                std::rethrow_exception(error);
            }
            catch (const std::exception& exception)
            {
                app::AppLog::LogException(exception);
            }
            catch (...)
            {
                app::AppLog::LogError("ClubStatItemView: the averages of a club could not be read");
            }
        });
}

// A club without stored shots gets here with averages of 0, so it reads as 0 and no longer as
// "---".
void ClubStatItemView::ShowStat()
{
    SetText(_carry, DistanceText(_clubStat.AvgCarry));
    SetText(_total, DistanceText(_clubStat.AvgTotal));
}

void ClubStatItemView::StopFadeAt(float alpha)
{
    if (engine::CanvasGroup* group = _canvasGroup.Get())
    {
        // The kill comes first, as a fade still running would overwrite the opacity set here on
        // its next step.
        engine::Tweens::Kill(*group);
        group->alpha = alpha;
    }
}

void ClubStatItemView::OnEnable() { StopFadeAt(0.0f); }

void ClubStatItemView::Show()
{
    // Switching the row on must precede the fade: OnEnable kills the group's tweens and sets the
    // opacity to 0, so a fade started earlier would be lost.
    Owner().SetActive(true);
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (group == nullptr)
        return;
    engine::Tweens::Kill(*group);
    engine::Tweens::Fade(*group, 1.0f, kFadeInSeconds);
}

void ClubStatItemView::Hide()
{
    StopFadeAt(0.0f);
    Owner().SetActive(false);
}

// ---- BagStatsView ----

BagStatsView& BagStatsView::Build(engine::SceneObject& parent)
{
    engine::SceneObject& owner = engine::DefaultControls::CreateRect("BagStatsView", &parent)->Owner();
    auto* view = owner.AddComponent<BagStatsView>();
    engine::SceneObject& content = engine::DefaultControls::CreateRect("ClubsContent", &owner)->Owner();
    ui::Stretch(content);
    engine::SceneObject& rows = engine::DefaultControls::CreateRect("Rows", &content)->Owner();
    ui::Stretch(rows);
    // A row for each possible bag place is made up front; Fill reuses these and creates none.
    for (int i = 0; i < data::UserBag::MaxClubs; ++i)
        view->_clubStatItems.emplace_back(&ClubStatItemView::Build(rows, i));
    engine::Text& empty =
        ui::LocalizedLabel("EmptyBagInfo", owner, "ClubManagement_EmptyBag", 20, ui::TextSecondary());
    ui::Place(empty.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 40.0f});
    view->_clubsContent = &content;
    view->_emptyBagInfo = &empty.Owner();
    return *view;
}

void BagStatsView::Init(std::shared_ptr<data::UserBag> bag)
{
    _bag = std::move(bag);
    ShowStats();
}

void BagStatsView::DeInit()
{
    // Fill works on its own copy of the clubs, so dropping the bag alone would not end it: it
    // would go on showing rows after HideRows.
    if (_isFilling)
        StopRoutine(_fill);
    _isFilling = false;
    _bag.reset();
    HideRows();
}

void BagStatsView::OnEnable() { ShowStats(); }

void BagStatsView::HideRows()
{
    for (const auto& ref : _clubStatItems)
        if (ClubStatItemView* row = ref.Get())
            row->Hide();
}

void BagStatsView::ShowStats()
{
    // A null bag, as when the view is enabled before Init, counts as an empty one.
    const bool hasClubs = _bag && !_bag->ClubsInBag().empty();
    if (engine::SceneObject* content = _clubsContent.Get())
        content->SetActive(hasClubs);
    if (engine::SceneObject* empty = _emptyBagInfo.Get())
        empty->SetActive(!hasClubs);
    HideRows();
    if (!hasClubs)
        return;
    if (_isFilling)
        StopRoutine(_fill);
    // A stopped routine does not reach its own last line, so the flag has to be cleared here.
    _isFilling = false;
    // No routine is started while the view is inactive in the hierarchy; OnEnable calls ShowStats
    // again once it is shown.
    if (Owner().ActiveInHierarchy())
        _fill = StartRoutine(Fill());
}

engine::Routine BagStatsView::Fill()
{
    _isFilling = true;
    // A copy, because the bag may change or be released during the frames the loop waits.
    std::vector<data::UserClubInBag> clubs = _bag ? _bag->ClubsInBag() : std::vector<data::UserClubInBag>();
    // Entries without a club go before rows are handed out, so the list has no gaps and each row
    // gets a real club.
    std::erase_if(clubs, [](const data::UserClubInBag& entry) { return !entry.Club; });
    // The stable sort keeps clubs that compare equal in the order they have in the bag.
    std::stable_sort(clubs.begin(), clubs.end());
    for (std::size_t i = 0; i < clubs.size() && i < _clubStatItems.size(); ++i)
    {
        if (ClubStatItemView* row = _clubStatItems[i].Get())
        {
            row->Init(clubs[i].Club);
            row->Show();
        }
        // Waiting after each club spreads the row set-up and the start of its query over several
        // frames.
        co_await engine::WaitForEndOfFrame();
    }
    _isFilling = false;
}

} // namespace accounts
