/*
 * Fills the header of a club block and keeps its two button labels in step with two flags.
 * UpdateItem writes the texts and hooks the buttons; a click flips a flag, relabels and raises an
 * event, and the work on the rows is left to whoever subscribed. SetShots watches the rows, so the
 * select-all flag also follows rows that are toggled singly. The callbacks hold a Ref to the
 * header and look it up when they run, so a call that comes after its destruction does nothing.
 */
#include "history/shots/ShotHistoryHeaderView.h"

#include "app/core/ExtensionsMethods.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "history/shots/ShotHistoryRowView.h"
#include "hud/views/SwingTypes.h"
#include "simulation/clubs/Club.h"

#include <algorithm>

namespace history
{

namespace
{

std::string TextOf(const engine::Ref<engine::Text>& text)
{
    const engine::Text* live = text.Get();
    return live != nullptr ? live->text : std::string();
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value)
{
    if (engine::Text* live = text.Get())
        live->text = value;
}

void SetKey(const engine::Ref<engine::Text>& text, std::string_view key)
{
    if (engine::Text* live = text.Get())
        app::ExtensionsMethods::SetLocalizedText(*live, key);
}

std::string LocalizedClubName(const simulation::ClubInfo& club)
{
    // A club name without a localized form gives an empty label.
    return simulation::Club::GetLocalizedClubName(club.ClubName).value_or(std::string());
}

} // namespace

// Points a clone at its own labels and buttons. The watched rows and listener ids were copied from
// the source, so they are dropped without unsubscribing: those subscriptions still belong to the
// source. The clone gets its own through UpdateItem and SetShots.
void ShotHistoryHeaderView::RemapReferences(const engine::CloneMap& map)
{
    _clubNameLabel = map.Remap(_clubNameLabel);
    _swingTypeLabel = map.Remap(_swingTypeLabel);
    _dispersionLabel = map.Remap(_dispersionLabel);
    _selectAllButtonLabel = map.Remap(_selectAllButtonLabel);
    _collapseButtonLabel = map.Remap(_collapseButtonLabel);
    _userClubString = map.Remap(_userClubString);
    _clubColorImage = map.Remap(_clubColorImage);
    _userClubStringPanel = map.Remap(_userClubStringPanel);
    _avgOnlyButton = map.Remap(_avgOnlyButton);
    _selectAllButton = map.Remap(_selectAllButton);
    _shotRows.clear();
    _avgOnlyListener = 0;
    _selectAllListener = 0;
}

void ShotHistoryHeaderView::UpdateItem(const simulation::ClubInfo& club, const std::string& dispersionText,
                                       simulation::Color32 color, std::int32_t swingType,
                                       const std::string& playerName)
{
    const std::string clubName = LocalizedClubName(club);
    const auto swing = static_cast<hud::SwingTypes>(swingType);
    // Without a player the club takes the first label, and the swing is named only when it is not
    // a full one. With a player the club moves to the second label, for example "(Driver)".
    if (playerName.empty())
    {
        SetText(_clubNameLabel, clubName);
        SetText(_swingTypeLabel,
                swing == hud::SwingTypes::Full ? std::string() : hud::SwingTypesExtensions::GetSwingTypeFullString(swing));
    }
    else
    {
        SetText(_clubNameLabel, playerName);
        SetText(_swingTypeLabel, "(" + clubName + ")");
    }
    SetText(_userClubString, club.GetLimitedBrandModelString(UserClubStringMaxLength));
    // Either a brand or a model is enough to show the panel; an absent value counts the same as an
    // empty one.
    const bool hasBrandOrModel = !club.ClubBrand.value_or("").empty() || !club.ClubModel.value_or("").empty();
    if (engine::SceneObject* panel = _userClubStringPanel.Get())
        panel->SetActive(hasBrandOrModel);
    SetText(_dispersionLabel, dispersionText);
    if (engine::Image* image = _clubColorImage.Get())
        image->color = engine::Color::FromBytes(color.r, color.g, color.b, color.a);
    UpdateButtonLabels();

    // The header's own handlers replace whatever the buttons carried.
    const auto self = engine::Ref<ShotHistoryHeaderView>(this);
    if (engine::Button* button = _avgOnlyButton.Get())
    {
        // Keeps UpdateItem repeatable: with two handlers on the button, one click would flip the
        // flag twice and end where it began.
        button->onClick.RemoveAllListeners();
        _avgOnlyListener = button->onClick.AddListener(
            [self]
            {
                if (ShotHistoryHeaderView* live = self.Get())
                    live->OnAvgOnlyButtonClick();
            });
    }
    if (engine::Button* button = _selectAllButton.Get())
    {
        button->onClick.RemoveAllListeners();
        _selectAllListener = button->onClick.AddListener(
            [self]
            {
                if (ShotHistoryHeaderView* live = self.Get())
                    live->OnSelectAllButtonClick();
            });
    }
    // Puts the header ahead of its siblings under the same parent.
    Owner().SetSiblingIndex(0);
}

void ShotHistoryHeaderView::SetShots(const std::vector<ShotHistoryRowView*>& rows, std::size_t shotCount)
{
    // The old subscriptions go first, so a row that is in both the old and the new list is not
    // watched twice.
    Unwatch();
    _shotCount = shotCount;
    const auto self = engine::Ref<ShotHistoryHeaderView>(this);
    for (ShotHistoryRowView* row : rows)
    {
        if (row == nullptr)
            continue;
        const engine::SubscriptionId id = row->OnRowSelectUpdated.Subscribe(
            [self]
            {
                if (ShotHistoryHeaderView* live = self.Get())
                    live->OnRowSelectionChanged();
            });
        _shotRows.push_back({engine::Ref<ShotHistoryRowView>(row), id});
    }
}

void ShotHistoryHeaderView::OnSelectAllButtonClick()
{
    // The flag and label change before the event goes out. If a subscriber then selects three rows
    // one by one, OnRowSelectionChanged runs in between: the flag drops at the first row and
    // returns at the third.
    _isSelectedAll = !_isSelectedAll;
    UpdateButtonLabels();
    OnSelectAllButtonClickEvent.Invoke(_isSelectedAll);
}

void ShotHistoryHeaderView::OnAvgOnlyButtonClick()
{
    // Collapsing and expanding both clear the select-all flag. Only the flag is cleared here; the
    // rows themselves are not touched.
    _isSelectedAll = false;
    _isShotsCollapsed = !_isShotsCollapsed;
    UpdateButtonLabels();
    OnCollapseButtonClickEvent.Invoke(_isShotsCollapsed);
}

void ShotHistoryHeaderView::OnRowSelectionChanged()
{
    // With 10 shots and 6 rows built, the result is false even if all 6 are selected, because 6 <
    // 10. An empty list is never "all selected".
    bool all = !_shotRows.empty() && _shotRows.size() >= _shotCount;
    for (const WatchedRow& watched : _shotRows)
    {
        const ShotHistoryRowView* row = watched.row.Get();
        if (row != nullptr && !row->IsSelected())
        {
            all = false;
            break;
        }
    }
    // Only the label follows here. No select-all event is raised, so a click on one row cannot
    // select or deselect the others.
    if (all == _isSelectedAll)
        return;
    _isSelectedAll = all;
    UpdateButtonLabels();
}

void ShotHistoryHeaderView::UpdateButtonLabels()
{
    // Each label names what the next click will do, not the present state: once all rows are
    // selected it offers to deselect them.
    SetKey(_selectAllButtonLabel, _isSelectedAll ? DeselectAllButtonName : SelectAllButtonName);
    SetKey(_collapseButtonLabel, _isShotsCollapsed ? CollapsedButtonLabel : NotCollapsedButtonLabel);
}

void ShotHistoryHeaderView::Unwatch()
{
    // Rows that are already destroyed give null and need no unsubscribing.
    for (const WatchedRow& watched : _shotRows)
        if (ShotHistoryRowView* row = watched.row.Get())
            row->OnRowSelectUpdated.Unsubscribe(watched.id);
    _shotRows.clear();
}

// The rows can outlive the header, so it takes its callbacks off them.
void ShotHistoryHeaderView::OnDestroy() { Unwatch(); }

std::string ShotHistoryHeaderView::ClubLabel() const { return TextOf(_clubNameLabel); }
std::string ShotHistoryHeaderView::SwingTypeLabel() const { return TextOf(_swingTypeLabel); }
std::string ShotHistoryHeaderView::DispersionLabel() const { return TextOf(_dispersionLabel); }
std::string ShotHistoryHeaderView::UserClubString() const { return TextOf(_userClubString); }
std::string ShotHistoryHeaderView::SelectAllLabel() const { return TextOf(_selectAllButtonLabel); }
std::string ShotHistoryHeaderView::CollapseLabel() const { return TextOf(_collapseButtonLabel); }

bool ShotHistoryHeaderView::IsUserClubStringShown() const
{
    const engine::SceneObject* panel = _userClubStringPanel.Get();
    return panel != nullptr && panel->ActiveSelf();
}

} // namespace history
