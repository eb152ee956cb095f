#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace engine
{
class Image;
class Text;
} // namespace engine

namespace accounts
{

/// The main menu's profile button: its picture takes the current user's profile colour (the
/// offline colour for a guest) and its name text, when it has one, the current user's nickname
/// (empty for a guest). It follows user changes, log-in, log-out, colour and nickname changes.
class UserProfileButton final : public engine::Cloneable<UserProfileButton>
{
  public:
    UserProfileButton() = default;
    UserProfileButton(const UserProfileButton& other);
    ~UserProfileButton() override;

    engine::Ref<engine::Image> _profilePicture;
    /// May stay empty when another component writes the name.
    engine::Ref<engine::Text> _nameText;

    void Refresh();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Unsubscribe();
    std::vector<std::function<void()>> _unsubscribe;
};

} // namespace accounts
