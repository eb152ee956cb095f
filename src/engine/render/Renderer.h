#pragma once

#include "engine/render/FontLibrary.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderMath.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/SceneFrame.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct ImDrawList;
struct ImGuiContext;
struct ImFont;

namespace engine
{

class RenderSurface;
struct GlApi;
class InterfaceRenderer;
class PostProcessor;
class SceneRenderer;

struct RendererOptions
{
    FontOptions fonts;
    /// Colour the frame starts with when no 3D scene is drawn under the interface.
    Color interfaceBackground{0.0f, 0.0f, 0.0f, 1.0f};
};

/// Draws frames onto a `RenderSurface`: the 3D scenes first, then the interface draw lists over them.
///
/// A frame: `BeginFrame()`, fill `InterfaceDrawList()` (and further layers from `AddInterfaceLayer()`,
/// drawn in the order they were added), `Render(scenes)`, optionally `ReadPixels`/`SaveScreenshot`,
/// then `Present()`. Textures and meshes are made once and referred to by id.
///
/// On a headless surface everything above works on the CPU (draw lists, fonts, text measurement,
/// texture and mesh ids) but no GL call is made and nothing is drawn; reading pixels fails.
/// All calls belong to the thread that created the surface.
class Renderer
{
public:
    explicit Renderer(RenderSurface& surface, RendererOptions options = {});
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    /// True when frames really reach pixels (a GL surface whose pipeline was set up).
    [[nodiscard]] bool IsDrawing() const { return _gl != nullptr; }
    [[nodiscard]] RenderSurface& Surface() const { return _surface; }
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;

    // Textures: RGBA pixels, rows top first; used by meshes (DrawMaterial::texture) and by draw lists
    // (ImDrawList::AddImage(Renderer::InterfaceTexture(id), ...)).
    [[nodiscard]] TextureId CreateTexture(const RgbaImage& image, TextureOptions options = {});
    /// Replaces the pixels (the size may change); false for an unknown id or an invalid image.
    bool UpdateTexture(TextureId id, const RgbaImage& image);
    void DestroyTexture(TextureId id);
    /// Width and height of a live texture.
    [[nodiscard]] std::optional<std::pair<int, int>> TextureSize(TextureId id) const;
    /// The value draw lists take as texture for `id`.
    [[nodiscard]] static void* InterfaceTexture(TextureId id);

    // Meshes for `MeshInstance::mesh`.
    [[nodiscard]] MeshId CreateMesh(const MeshData& mesh);
    bool UpdateMesh(MeshId id, const MeshData& mesh);
    void DestroyMesh(MeshId id);

    // Text.
    [[nodiscard]] FontLibrary& Fonts() { return *_fonts; }
    /// Announces texts to be drawn so their glyphs are in the atlas from the next frame on.
    void PrepareText(std::string_view utf8) { _fonts->RequestGlyphs(utf8); }
    /// Draws UTF-8 text with its top-left corner at `position` (pixels), `sizePx` high; wraps at
    /// `wrapWidth` when positive; `colorAbgr` is an IM_COL32 value. A glyph first seen here shows from
    /// the next frame on.
    void AddText(ImDrawList& list, std::string_view utf8, Vector2 position, float sizePx, std::uint32_t colorAbgr,
                 float wrapWidth = 0.0f);
    /// Size in pixels of the text as `AddText` would draw it.
    [[nodiscard]] Vector2 MeasureText(std::string_view utf8, float sizePx, float wrapWidth = 0.0f);

    // Frame.
    /// Starts a frame: clears the interface layers and rebuilds the font atlas if texts asked for new glyphs.
    void BeginFrame();
    /// The first interface layer of the current frame, drawn over the 3D scenes.
    [[nodiscard]] ImDrawList& InterfaceDrawList();
    /// A further layer drawn over the ones added before it (canvases with a higher sort order).
    [[nodiscard]] ImDrawList& AddInterfaceLayer();
    /// Draws the scenes in order (each with its camera's clear mode) and then the interface layers.
    /// The post-effects of the last scene that asks for any are applied to the 3D picture as a whole
    /// (what every camera drew), before the interface is drawn over it.
    void Render(std::span<const SceneFrame> scenes = {});
    void Render(const SceneFrame& scene) { Render(std::span<const SceneFrame>(&scene, 1)); }
    /// Draws one scene (without post-effects or interface) into a picture of its own of the given
    /// size, rows top first, leaving the frame on the surface as it was. Null when headless.
    [[nodiscard]] std::optional<RgbaImage> RenderToImage(const SceneFrame& scene, int width, int height);
    /// Pixels of the rendered frame (before `Present`), rows top first; `rect` (clipped to the frame)
    /// selects a part. Null when headless or when nothing of the rect lies in the frame.
    [[nodiscard]] std::optional<RgbaImage> ReadPixels(std::optional<PixelRect> rect = std::nullopt);
    /// Writes the rendered frame (or a part of it) as an opaque PNG; false with the reason in `error`.
    bool SaveScreenshot(const std::filesystem::path& path, std::optional<PixelRect> rect = std::nullopt,
                        std::string* error = nullptr);
    /// Shows the frame on the surface.
    void Present();
    [[nodiscard]] std::uint64_t FrameCount() const { return _frameCount; }

private:
    struct TextureEntry
    {
        unsigned glName = 0;
        int width = 0;
        int height = 0;
        TextureOptions options;
    };

    void MakeCurrent();
    void UploadTexture(TextureEntry& entry, const RgbaImage& image);
    void UploadFontAtlas();
    [[nodiscard]] unsigned ResolveTexture(TextureId id) const;
    ImDrawList& NextLayer();
    void CheckGlErrors(const char* where);

    RenderSurface& _surface;
    RendererOptions _options;
    ImGuiContext* _imgui = nullptr;
    std::unique_ptr<FontLibrary> _fonts;
    std::unique_ptr<GlApi> _gl;
    std::unique_ptr<InterfaceRenderer> _interface;
    std::unique_ptr<SceneRenderer> _scene;
    std::unique_ptr<PostProcessor> _post;
    std::unordered_map<std::uint32_t, TextureEntry> _textures;
    std::unordered_map<std::uint32_t, bool> _meshes;
    std::uint32_t _lastTextureId = 0;
    std::uint32_t _lastMeshId = 0;
    TextureId _fontTexture;
    std::vector<std::unique_ptr<ImDrawList>> _layers;
    std::size_t _layersInUse = 0;
    bool _inFrame = false;
    bool _rendered = false;
    bool _glErrorLogged = false;
    std::uint64_t _frameCount = 0;
};

} // namespace engine
