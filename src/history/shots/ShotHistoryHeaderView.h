#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "simulation/clubs/ClubInfo.h"
#include "simulation/flight/Color32.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace history
{

class ShotHistoryRowView;

/// The header of a club block in the table's left column: club (or player) and swing, brand and
/// model, dispersion, the club colour and the select-all and average-only buttons.
class ShotHistoryHeaderView : public engine::Cloneable<ShotHistoryHeaderView>
{
  public:
    static constexpr const char* SelectAllButtonName = "ProfileHistory_SelectAll";
    static constexpr const char* DeselectAllButtonName = "ProfileHistory_DeselectAll";
    static constexpr const char* CollapsedButtonLabel = "ProfileHistory_ShowDetails";
    static constexpr const char* NotCollapsedButtonLabel = "ProfileHistory_ShowAverage";
    static constexpr int UserClubStringMaxLength = 24;

    engine::Event<bool> OnCollapseButtonClickEvent;
    engine::Event<bool> OnSelectAllButtonClickEvent;

    /// Fills the header; an empty `playerName` shows the club and swing, a player name shows the
    /// player with the club in brackets.
    void UpdateItem(const simulation::ClubInfo& club, const std::string& dispersionText, simulation::Color32 color,
                    std::int32_t swingType, const std::string& playerName);
    /// The rows whose selection the select-all label follows.
    /// Watches the block's rows; `shotCount` is the number of shots in the block (its rows are
    /// built as they come into view, so fewer may be watched): all count as selected only when
    /// every shot has its row and every row is selected.
    void SetShots(const std::vector<ShotHistoryRowView*>& rows, std::size_t shotCount);
    void OnSelectAllButtonClick();
    void OnAvgOnlyButtonClick();

    [[nodiscard]] bool IsShotsCollapsed() const { return _isShotsCollapsed; }
    [[nodiscard]] bool IsSelectedAll() const { return _isSelectedAll; }
    [[nodiscard]] std::string ClubLabel() const;
    [[nodiscard]] std::string SwingTypeLabel() const;
    [[nodiscard]] std::string DispersionLabel() const;
    [[nodiscard]] std::string UserClubString() const;
    [[nodiscard]] bool IsUserClubStringShown() const;
    [[nodiscard]] std::string SelectAllLabel() const;
    [[nodiscard]] std::string CollapseLabel() const;

    // Set when the header is built.
    engine::Ref<engine::Text> _clubNameLabel;
    engine::Ref<engine::Text> _swingTypeLabel;
    engine::Ref<engine::Text> _dispersionLabel;
    engine::Ref<engine::Text> _selectAllButtonLabel;
    engine::Ref<engine::Text> _collapseButtonLabel;
    engine::Ref<engine::Text> _userClubString;
    engine::Ref<engine::Image> _clubColorImage;
    engine::Ref<engine::SceneObject> _userClubStringPanel;
    engine::Ref<engine::Button> _avgOnlyButton;
    engine::Ref<engine::Button> _selectAllButton;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnDestroy() override;

  private:
    void UpdateButtonLabels();
    void OnRowSelectionChanged();
    void Unwatch();

    struct WatchedRow
    {
        engine::Ref<ShotHistoryRowView> row;
        engine::SubscriptionId id = 0;
    };
    std::vector<WatchedRow> _shotRows;
    std::size_t _shotCount = 0;
    bool _isShotsCollapsed = false;
    bool _isSelectedAll = false;
    engine::SubscriptionId _avgOnlyListener = 0;
    engine::SubscriptionId _selectAllListener = 0;
};

} // namespace history
