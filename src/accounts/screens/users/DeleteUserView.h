#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace engine
{
class Button;
class Text;
} // namespace engine

namespace accounts
{

class EditUserDialogView;

/// Asks whether a sub user is to be deleted; any answer closes it.
class DeleteUserView : public app::UIScreen
{
  public:
    static constexpr const char* _deleteText = "MAccounts_YouSureDelete";

    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _outsideCloseButton;
    engine::Ref<engine::Button> _noButton;
    engine::Ref<engine::Button> _yesButton;
    engine::Ref<engine::Text> _questionText;

    void Initialization(const std::string& nickName, std::function<void(bool)> onAnswer, EditUserDialogView* dialog);
    void DoAnswer(bool answer);
    void Show() override;
    void Hide() override;

    /// Builds the confirmation, hidden, under `parent` (a screen of the navigator there).
    static DeleteUserView& Build(engine::SceneObject& parent);

  protected:
    void Awake() override;

  private:
    std::function<void(bool)> _onAnswer;
    engine::Ref<EditUserDialogView> _userDialogView;
};

} // namespace accounts
