#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "simulation/clubs/ClubInfo.h"

#include <optional>
#include <string>

namespace engine
{
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace simulation
{
class GameTypeModel;
}

namespace hud
{

class ClubSelectionPanel;

/// A club picker of the setup screens: a button showing the chosen club that opens the shared
/// club panel. With blocking on, a club chosen in one picker cannot be chosen in another.
class ClubSelectionDropdown : public engine::Cloneable<ClubSelectionDropdown>
{
  public:
    static constexpr int kMaxClubNameLength = 18;

    engine::Color _clubSelectedBGColor;
    engine::Color _clubUnselectedBGColor;
    engine::Color _clubSelectedTextColor;
    engine::Color _clubUnselectedTextColor;
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _clubName;
    engine::Ref<engine::SceneObject> _error;
    engine::Ref<ClubSelectionPanel> _selectionPanel;
    int _maxClubNameLength = kMaxClubNameLength;
    bool BlockClubSelection = false;

    /// Raised by a choice in any club picker (each picker then hides its error marker).
    [[nodiscard]] static engine::Event<>& OnValueChanged();

    void Init(simulation::GameTypeModel* gameTypeModel) { _gameTypeModel = gameTypeModel; }
    [[nodiscard]] const simulation::ClubInfo& ClubInfo() const { return _clubInfo; }
    /// The picture resource of the chosen club; empty before a choice.
    [[nodiscard]] const std::string& PictureName() const { return _pictureName; }
    void OnDropdownClick();
    void OnClubSelected(const simulation::ClubInfo& club);
    void SetInteractable(bool enable);
    void ShowError(bool show);

  protected:
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    simulation::GameTypeModel* _gameTypeModel = nullptr;
    simulation::ClubInfo _clubInfo;
    std::optional<simulation::ClubInfo> _previous;
    std::string _pictureName;
    engine::SubscriptionId _valueChangedHandle = 0;
};

} // namespace hud
