#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace engine
{
class CanvasGroup;
class CloneMap;
class SceneObject;
class Text;
} // namespace engine

namespace games::challenges
{

/// "Round N" and the name of the player on turn, faded in at the start of each multi-player turn.
class NextPlayerPopUp : public engine::Cloneable<NextPlayerPopUp>
{
  public:
    static constexpr float FadeTime = 0.5f;
    static constexpr std::string_view ResourcePath = "Prefabs/NextPlayerPopUp";

    engine::Ref<engine::Text> _roundTxt;
    engine::Ref<engine::Text> _playerLabel;
    /// The fading group: the canvas group of the popup's first child.
    engine::Ref<engine::CanvasGroup> _toggleObject;
    bool _isActive = false;

    /// Builds the popup under `canvas`, else under the scene's main canvas; none without one.
    static NextPlayerPopUp* Create(engine::SceneObject* canvas = nullptr);
    void SetPlayerFade(const std::string& round, const std::string& name);
    void TurnOffPopUp();

    [[nodiscard]] bool IsPopUpActive() const { return _isActive; }
    [[nodiscard]] float Alpha() const;
    [[nodiscard]] std::string RoundText() const;
    [[nodiscard]] std::string PlayerText() const;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Awake() override;

  private:
    engine::Routine Fade(bool fadeIn);
    engine::RoutineHandle _fade;
};

} // namespace games::challenges
