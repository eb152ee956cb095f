#include "games/challenges/setup/CommonChallengeButtonsState.h"

#include "app/localization/LocalizationManager.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LetterSpacing.h"
#include "engine/ui/Text.h"

namespace games::challenges
{

namespace
{

void ShowButton(const engine::Ref<engine::Button>& button, bool shown)
{
    if (engine::Button* target = button.Get())
        target->Owner().SetActive(shown);
}

void Bind(const engine::Ref<engine::Button>& button, std::function<void()> action)
{
    if (engine::Button* target = button.Get(); target != nullptr && action)
        target->onClick.AddListener(std::move(action));
}

} // namespace

const std::map<int, std::string>& CommonChallengeButtonsState::CaptionTexts()
{
    static const std::map<int, std::string> texts{{0, "ChallengeCTP_ChooseSettings2"},
                                                  {1, "ChallengesMisc_SelectPlayers"},
                                                  {2, "ChallengesMisc_SelectHand"},
                                                  {3, "ChallengeCTP_ChooseSettings2"}};
    return texts;
}

void CommonChallengeButtonsState::Awake()
{
    // The wizard's spacing counts in hundredths of the caption's size (40: four tenths of a letter
    // height); the effect spaces by interface units.
    if (engine::LetterSpacing* spacing = _captionTxtLetterSpacing.Get())
    {
        const engine::Text* caption = _captionTxt.Get();
        const float size = caption != nullptr ? static_cast<float>(caption->fontSize) : 0.0f;
        spacing->spacing = static_cast<float>(LettersSpacing) * size / 100.0f;
    }
    SetInitialState();
}

void CommonChallengeButtonsState::SetButtons(std::function<void()> back, std::function<void()> exit,
                                             std::function<void()> next, std::function<void()> start)
{
    Bind(_backBtn, std::move(back));
    Bind(_exitBtn, std::move(exit));
    Bind(_nextBtn, std::move(next));
    Bind(_startGameBtn, std::move(start));
}

void CommonChallengeButtonsState::SetState(int iterator, bool lastPanel)
{
    ShowButton(_backBtn, iterator > 0);
    ShowButton(_exitBtn, true);
    ShowButton(_nextBtn, !lastPanel && iterator > 0);
    ShowButton(_startGameBtn, lastPanel);
    EnableNextButton(true);
}

void CommonChallengeButtonsState::SetCaption(int id)
{
    const auto found = CaptionTexts().find(id);
    if (found == CaptionTexts().end())
        return;
    if (engine::Text* caption = _captionTxt.Get())
        caption->text = app::LocalizationManager::GetLocalizedString(found->second);
}

void CommonChallengeButtonsState::EnableNextButton(bool enable)
{
    if (engine::Button* next = _nextBtn.Get())
        next->SetInteractable(enable);
}

void CommonChallengeButtonsState::SetInitialState()
{
    SetState(0, false);
    SetCaption(0);
}

void CommonChallengeButtonsState::RemapReferences(const engine::CloneMap& map)
{
    _backBtn = map.Remap(_backBtn);
    _exitBtn = map.Remap(_exitBtn);
    _nextBtn = map.Remap(_nextBtn);
    _startGameBtn = map.Remap(_startGameBtn);
    _captionTxt = map.Remap(_captionTxt);
    _captionTxtLetterSpacing = map.Remap(_captionTxtLetterSpacing);
}

} // namespace games::challenges
