#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace data
{
class User;
}

namespace engine
{
class Image;
class SceneObject;
} // namespace engine

namespace accounts
{

/// A profile picture: the images in `_coloredImages` take the user's profile colour.
class ProfileImageView : public engine::Component
{
  public:
    std::vector<engine::Ref<engine::Image>> _coloredImages;

    void UpdateView(const engine::Color& color);

    /// The colour the master user's settings keep for the user's account id (assigning one when
    /// it has none yet); the offline colour while no master is logged in.
    [[nodiscard]] static engine::Color UserColor(const data::User& user);

    /// A round badge of `diameter` pixels under `parent`: a coloured disc with a head and
    /// shoulders cut out in `background`.
    static ProfileImageView& Build(engine::SceneObject& parent, const std::string& name, float diameter,
                                   const engine::Color& background);
};

} // namespace accounts
