#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace data
{
class User;
}

namespace engine
{
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace accounts
{

class ProfileImageView;

/// One profile of the profile selection: picture, nickname, and the active label and border of
/// the current user.
class ProfileItemView : public engine::Component
{
  public:
    static constexpr float kWidth = 200.0f;
    static constexpr float kHeight = 230.0f;

    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::SceneObject> _activeLabel;
    engine::Ref<engine::Image> _borderImage;
    engine::Color _activeBorderColor = engine::Color::FromBytes(46, 196, 122);
    engine::Color _notActiveBorderColor = engine::Color::FromBytes(34, 41, 53);
    engine::Ref<ProfileImageView> _profileImage;

    void Initialize(data::User* user);
    void UpdateActiveLabel();
    void UpdateColor();
    /// A copy of this item's object under the same parent, active.
    [[nodiscard]] ProfileItemView* CloneItself() const;
    [[nodiscard]] data::User* User() const { return _user; }

    /// Raised by the item's button.
    std::function<void()> OnClick;

    /// The item's object name for a nickname ('/' would split a script's path).
    [[nodiscard]] static std::string ItemName(const std::string& nickName);
    /// An item, inactive, under `parent`.
    static ProfileItemView& Build(engine::SceneObject& parent, const std::string& name);

  protected:
    void OnDestroy() override;

  private:
    data::User* _user = nullptr;
    engine::SubscriptionId _currentUserChanged = 0;
    engine::SubscriptionId _colorChanged = 0;
};

} // namespace accounts
