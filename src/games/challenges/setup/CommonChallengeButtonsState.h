#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <string>

namespace engine
{
class Button;
class LetterSpacing;
class Text;
} // namespace engine

namespace games::challenges
{

/// The navigation buttons and caption shared by the pages of the challenge setup.
class CommonChallengeButtonsState final : public engine::Cloneable<CommonChallengeButtonsState>
{
  public:
    static constexpr int LettersSpacing = 40;

    engine::Ref<engine::Button> _backBtn;
    engine::Ref<engine::Button> _exitBtn;
    engine::Ref<engine::Button> _nextBtn;
    engine::Ref<engine::Button> _startGameBtn;
    engine::Ref<engine::Text> _captionTxt;
    engine::Ref<engine::LetterSpacing> _captionTxtLetterSpacing;

    /// Binds the four buttons' clicks.
    void SetButtons(std::function<void()> back, std::function<void()> exit, std::function<void()> next,
                    std::function<void()> start);
    /// Back from the second page on, exit always, next on every page but the first and the last,
    /// start on the last; next enabled.
    void SetState(int iterator, bool lastPanel);
    /// Shows the localised caption of page `id` (unknown ids leave the caption alone).
    void SetCaption(int id);
    void EnableNextButton(bool enable);
    void SetInitialState();

    /// The localisation key of each caption id.
    [[nodiscard]] static const std::map<int, std::string>& CaptionTexts();

  protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace games::challenges
