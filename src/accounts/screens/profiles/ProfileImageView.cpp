/*
 * Draws a round profile picture from plain shapes and recolours it at run time. Build lays a head
 * and shoulders in the background colour over a coloured disc and registers only the disc in
 * _coloredImages, so UpdateView leaves the figure looking cut out of it.
 */
#include "accounts/screens/profiles/ProfileImageView.h"

#include "accounts/ColorSettings.h"
#include "accounts/LoginManager.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/User.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"

namespace accounts
{

namespace ui = app::ShellWidgets;

void ProfileImageView::UpdateView(const engine::Color& color)
{
    for (const auto& image : _coloredImages)
        if (engine::Image* live = image.Get())
            live->color = color;
}

engine::Color ProfileImageView::UserColor(const data::User& user)
{
    // User colours are kept in the master user's settings, looked up by MorvaneId, so without a
    // master there is nothing to read and the offline colour is used.
    data::User* master = LoginManager::MasterUser();
    if (master == nullptr)
        return ColorSettings::OfflineColor;
    return master->Settings().GetUserColor(std::string_view(user.MorvaneId));
}

ProfileImageView& ProfileImageView::Build(engine::SceneObject& parent, const std::string& name, const float diameter,
                                          const engine::Color& background)
{
    auto& root = engine::DefaultControls::CreateRect(name, &parent, {diameter, diameter})->Owner();
    auto* view = root.AddComponent<ProfileImageView>();
    const auto disc = [&](const char* part, engine::Vector2 position, float size, engine::Color color)
    {
        engine::Image* image = engine::DefaultControls::CreateImage(part, &root, {size, size});
        ui::Place(image->Owner(), {0.5f, 0.5f}, position, {size, size});
        image->type = engine::Image::Type::Filled;
        image->fillMethod = engine::Image::FillMethod::Radial360;
        image->color = color;
        // The parts take no pointer hits, so the picture does not block clicks on what lies behind
        // it.
        image->raycastTarget = false;
        return image;
    };
    view->_coloredImages.emplace_back(disc("Disc", {0.0f, 0.0f}, diameter, ColorSettings::OfflineColor));
    (void)disc("Head", {0.0f, diameter * 0.12f}, diameter * 0.36f, background);
    // With a diameter of 100, the shoulders are a 50 by 18 panel placed 22 below the middle, under
    // a head of 36 placed 12 above it.
    engine::Image& shoulders = ui::Panel("Shoulders", root, background);
    ui::Place(shoulders.Owner(), {0.5f, 0.5f}, {0.0f, -diameter * 0.22f}, {diameter * 0.5f, diameter * 0.18f});
    shoulders.raycastTarget = false;
    return *view;
}

} // namespace accounts
