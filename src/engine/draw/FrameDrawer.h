#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/render/SceneFrame.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine
{

class Engine;
class Material;
class Mesh;
class MeshRenderer;
class Renderer;
class SceneObject;
class Texture2D;

/// Draws the scene tree through a `Renderer` in the engine's draw phase: the 3D scene from every
/// active camera (lowest depth first), then every canvas in drawing order, each on its own
/// interface layer. It keeps the screen size equal to the surface's, lets interface texts measure
/// with the real font, uploads textures and meshes on first use (again after they change) and
/// frees them once unused for a while. Screenshots asked for are written right after the frame
/// is rendered, before it is shown.
class FrameDrawer
{
  public:
    using ScreenshotDone = std::function<void(bool written, const std::string& error)>;

    explicit FrameDrawer(Renderer& renderer);
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;
    ~FrameDrawer();

    /// The drawer in use (the last one made and not yet gone), or null.
    [[nodiscard]] static FrameDrawer* Current();

    /// Becomes the engine's draw step (draw, then show the frame).
    void Install(Engine& engine);
    [[nodiscard]] Renderer& GetRenderer() const { return _renderer; }

    /// Builds and renders one frame (without showing it).
    void DrawFrame();
    void Present();
    /// With `on`, a frame is rendered and shown only when a screenshot or a frame copy asks for it;
    /// the other frames are still laid out and their interface built (texts measured, glyphs and
    /// textures loaded), so the frame that is rendered looks as it would have. For scripted
    /// offscreen runs, where nobody watches the frames in between.
    void SetRenderOnRequestOnly(bool on) { _renderOnRequestOnly = on; }

    /// Writes a PNG of the next rendered frame; `done` reports the outcome (a headless surface
    /// has no pixels and fails).
    void RequestScreenshot(const std::filesystem::path& path, ScreenshotDone done = {});
    /// Hands a copy of the next rendered frame (null when headless) to `done`.
    void RequestFrameTexture(std::function<void(std::shared_ptr<Texture2D>)> done);
    /// Screenshot of the frame rendered last, valid until `Present`.
    bool SaveScreenshot(const std::filesystem::path& path, std::string* error = nullptr);

    /// The 3D frames of the active cameras, as drawn now.
    [[nodiscard]] std::vector<SceneFrame> BuildScenes();
    [[nodiscard]] TextureId TextureFor(const Texture2D* texture);
    [[nodiscard]] MeshId MeshFor(const Mesh& mesh);
    [[nodiscard]] DrawMaterial ToDrawMaterial(const Material& material);
    [[nodiscard]] std::size_t CachedTextureCount() const { return _textures.size(); }

  private:
    struct CachedTexture
    {
        TextureId id;
        std::uint64_t version = 0;
        std::uint64_t lastUsedFrame = 0;
    };
    struct CachedMesh
    {
        MeshId id;
        std::uint64_t version = 0;
        std::uint64_t lastUsedFrame = 0;
    };
    struct ScreenshotRequest
    {
        std::filesystem::path path;
        ScreenshotDone done;
    };

    /// One instance per drawn sub-mesh of the renderer's mesh.
    void AddMeshInstances(const MeshRenderer& renderer, const Mesh& mesh, std::vector<MeshInstance>& out);
    void DrawCanvases();
    void FinishRequests();
    void Evict();

    Renderer& _renderer;
    FrameDrawer* _previous = nullptr;
    std::unordered_map<std::uint64_t, CachedTexture> _textures;
    std::unordered_map<std::uint64_t, CachedMesh> _meshes;
    std::vector<ScreenshotRequest> _screenshots;
    std::vector<std::function<void(std::shared_ptr<Texture2D>)>> _frameTextures;
    std::uint64_t _frame = 0;
    Engine* _engine = nullptr;
    bool _renderOnRequestOnly = false;
    bool _rendered = false;
};

} // namespace engine
