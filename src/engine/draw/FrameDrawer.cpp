#include "engine/draw/FrameDrawer.h"

#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/CameraEffects.h"
#include "engine/scene3d/LineRenderer.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/RenderSettings.h"
#include "engine/scene3d/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiPainter.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

namespace engine
{

namespace
{

FrameDrawer*& CurrentDrawer()
{
    static FrameDrawer* current = nullptr;
    return current;
}

/// Frames a texture or mesh may go unused before its GPU copy is freed.
constexpr std::uint64_t kEvictAfterFrames = 300;

std::uint32_t ToImColor(const Color& color)
{
    const auto byte = [](float channel)
    { return static_cast<std::uint32_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

/// Interface drawing onto one of the renderer's draw lists. Screen points have their origin at the
/// bottom-left; draw lists at the top-left.
class DrawListPainter final : public UiPainter
{
  public:
    DrawListPainter(FrameDrawer& drawer, Renderer& renderer, ImDrawList& list)
        : _drawer(drawer), _renderer(renderer), _list(list), _height(static_cast<float>(renderer.Height()))
    {
    }

    void Quad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs, const Color& color,
              const Texture2D* texture) override
    {
        const std::uint32_t col = ToImColor(color);
        if ((col >> IM_COL32_A_SHIFT) == 0)
            return;
        if (texture == nullptr)
        {
            _list.AddQuadFilled(Point(corners[0]), Point(corners[1]), Point(corners[2]), Point(corners[3]), col);
            return;
        }
        const TextureId id = _drawer.TextureFor(texture);
        _list.AddImageQuad(Renderer::InterfaceTexture(id), Point(corners[0]), Point(corners[1]), Point(corners[2]),
                           Point(corners[3]), Uv(uvs[0]), Uv(uvs[1]), Uv(uvs[2]), Uv(uvs[3]), col);
    }

    void Polygon(std::span<const Vector2> points, std::span<const Vector2> uvs, const Color& color,
                 const Texture2D* texture) override
    {
        const std::uint32_t col = ToImColor(color);
        if (points.size() < 3 || (col >> IM_COL32_A_SHIFT) == 0)
            return;
        const bool textured = texture != nullptr && uvs.size() == points.size();
        if (textured)
            _list.PushTextureID(Renderer::InterfaceTexture(_drawer.TextureFor(texture)));
        const int count = static_cast<int>(points.size());
        _list.PrimReserve((count - 2) * 3, count);
        const ImDrawIdx base = static_cast<ImDrawIdx>(_list._VtxCurrentIdx);
        for (int i = 0; i < count; ++i)
        {
            const ImVec2 uv = textured ? Uv(uvs[static_cast<std::size_t>(i)]) : _list._Data->TexUvWhitePixel;
            _list.PrimWriteVtx(Point(points[static_cast<std::size_t>(i)]), uv, col);
        }
        for (int i = 1; i + 1 < count; ++i)
        {
            _list.PrimWriteIdx(base);
            _list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
            _list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
        }
        if (textured)
            _list.PopTextureID();
    }

    void Text(std::string_view utf8, Vector2 topLeft, float sizePx, const Color& color) override
    {
        const std::uint32_t col = ToImColor(color);
        if ((col >> IM_COL32_A_SHIFT) == 0)
            return;
        _renderer.AddText(_list, utf8, {topLeft.x, _height - topLeft.y}, sizePx, col);
    }

    void PushClip(const Rect& screenRect) override
    {
        _list.PushClipRect(ImVec2(screenRect.XMin(), _height - screenRect.YMax()),
                           ImVec2(screenRect.XMax(), _height - screenRect.YMin()), true);
    }

    void PopClip() override { _list.PopClipRect(); }

  private:
    [[nodiscard]] ImVec2 Point(Vector2 p) const { return {p.x, _height - p.y}; }
    [[nodiscard]] static ImVec2 Uv(Vector2 uv) { return {uv.x, 1.0f - uv.y}; }

    FrameDrawer& _drawer;
    Renderer& _renderer;
    ImDrawList& _list;
    float _height;
};

void PaintTree(SceneObject& object, float alpha, UiPainter& painter, const SceneObject& start)
{
    if (!object.ActiveInHierarchy())
        return;
    if (&object != &start)
        if (const auto* canvas = object.GetComponent<Canvas>();
            canvas != nullptr && canvas->IsEnabled() && canvas->overrideSorting)
            return;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
        if (group->IsEnabled())
            alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    const auto* mask = object.GetComponent<Mask>();
    const bool hideGraphic = mask != nullptr && mask->IsEnabled() && !mask->showMaskGraphic;
    if (alpha > 0.0f && !hideGraphic)
        for (Graphic* graphic : object.GetComponents<Graphic>())
            if (graphic->IsActiveAndEnabled())
                graphic->Paint(painter, alpha);
    const bool clips = ClipsChildren(object);
    if (clips)
        painter.PushClip(RectGeometry::ScreenRect(object));
    for (SceneObject* child : object.Children())
        PaintTree(*child, alpha, painter, start);
    if (clips)
        painter.PopClip();
}

} // namespace

FrameDrawer::FrameDrawer(Renderer& renderer) : _renderer(renderer), _previous(CurrentDrawer())
{
    CurrentDrawer() = this;
    Screen::SetSize(renderer.Width(), renderer.Height());
    TextMetrics::SetMeasure(
        [&renderer](std::string_view utf8, float sizePx)
        {
            renderer.PrepareText(utf8);
            return renderer.MeasureText(utf8, sizePx).x;
        });
}

FrameDrawer::~FrameDrawer()
{
    if (_engine != nullptr && Engine::Exists() && &Engine::Instance() == _engine)
        _engine->SetDrawHandler({});
    for (const auto& [key, entry] : _textures)
        _renderer.DestroyTexture(entry.id);
    for (const auto& [key, entry] : _meshes)
        _renderer.DestroyMesh(entry.id);
    for (const auto& request : _screenshots)
        if (request.done)
            request.done(false, "the drawing surface closed before the next frame");
    if (CurrentDrawer() == this)
    {
        CurrentDrawer() = _previous;
        TextMetrics::SetMeasure({});
    }
}

FrameDrawer* FrameDrawer::Current() { return CurrentDrawer(); }

void FrameDrawer::Install(Engine& engine)
{
    _engine = &engine;
    engine.SetDrawHandler(
        [this]()
        {
            DrawFrame();
            Present();
        });
}

TextureId FrameDrawer::TextureFor(const Texture2D* texture)
{
    if (texture == nullptr)
        return {};
    CachedTexture& entry = _textures[texture->Id()];
    entry.lastUsedFrame = _frame;
    if (!entry.id.IsValid())
    {
        TextureOptions options;
        options.filter = texture->filterMode == FilterMode::Point ? TextureFilter::Nearest : TextureFilter::Linear;
        options.wrap = texture->wrapMode == TextureWrapMode::Repeat ? TextureWrap::Repeat : TextureWrap::Clamp;
        options.mipmaps = texture->filterMode == FilterMode::Trilinear;
        entry.id = _renderer.CreateTexture(texture->ToImage(), options);
        entry.version = texture->Version();
    }
    else if (entry.version != texture->Version())
    {
        _renderer.UpdateTexture(entry.id, texture->ToImage());
        entry.version = texture->Version();
    }
    return entry.id;
}

MeshId FrameDrawer::MeshFor(const Mesh& mesh)
{
    CachedMesh& entry = _meshes[mesh.Id()];
    entry.lastUsedFrame = _frame;
    if (!entry.id.IsValid())
    {
        entry.id = _renderer.CreateMesh(mesh.Data());
        entry.version = mesh.Version();
    }
    else if (entry.version != mesh.Version())
    {
        _renderer.UpdateMesh(entry.id, mesh.Data());
        entry.version = mesh.Version();
    }
    return entry.id;
}

DrawMaterial FrameDrawer::ToDrawMaterial(const Material& material)
{
    DrawMaterial drawn;
    drawn.color = material.EffectiveColor();
    drawn.texture = TextureFor(material.mainTexture.get());
    switch (material.renderMode)
    {
    case MaterialRenderMode::Opaque:
        drawn.blend = drawn.color.a < 1.0f ? BlendMode::AlphaBlend : BlendMode::Opaque;
        break;
    case MaterialRenderMode::Transparent:
        drawn.blend = BlendMode::AlphaBlend;
        break;
    case MaterialRenderMode::Additive:
        drawn.blend = BlendMode::Additive;
        break;
    }
    drawn.lit = material.lit;
    drawn.cullBackFaces = material.cullBackFaces;
    drawn.fog = material.fog;
    drawn.renderQueue = material.renderQueue;
    return drawn;
}

std::vector<SceneFrame> FrameDrawer::BuildScenes()
{
    std::vector<SceneFrame> frames;
    if (!Engine::Exists())
        return frames;
    const auto meshRenderers = SceneObject::FindObjectsOfType<MeshRenderer>();
    const auto lines = SceneObject::FindObjectsOfType<LineRenderer>();
    const auto trails = SceneObject::FindObjectsOfType<TrailRenderer>();
    const auto visible = [](const Component& component, int mask)
    {
        const int layer = component.Owner().Layer();
        return component.IsActiveAndEnabled() && layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
    };
    for (Camera* camera : Camera::AllCameras())
    {
        SceneFrame frame;
        frame.camera = camera->View();
        frame.light = RenderSettings::Light();
        frame.fog = RenderSettings::Fog();
        frame.effects = CameraEffects::Of(*camera);
        for (MeshRenderer* renderer : meshRenderers)
        {
            if (!visible(*renderer, camera->cullingMask))
                continue;
            const auto* filter = renderer->GetComponent<MeshFilter>();
            if (filter == nullptr || !filter->sharedMesh || !filter->sharedMesh->Data().IsValid())
                continue;
            AddMeshInstances(*renderer, *filter->sharedMesh, frame.meshes);
        }
        const auto addRibbons = [&](const auto& ribbonRenderers)
        {
            for (const auto* ribbonRenderer : ribbonRenderers)
            {
                if (!visible(*ribbonRenderer, camera->cullingMask))
                    continue;
                TrailRibbon ribbon = ribbonRenderer->Ribbon();
                if (ribbon.points.size() < 2)
                    continue;
                if (ribbonRenderer->sharedMaterial)
                    ribbon.material = ToDrawMaterial(*ribbonRenderer->sharedMaterial);
                frame.trails.push_back(std::move(ribbon));
            }
        };
        addRibbons(lines);
        addRibbons(trails);
        frames.push_back(std::move(frame));
    }
    return frames;
}

void FrameDrawer::AddMeshInstances(const MeshRenderer& renderer, const Mesh& mesh, std::vector<MeshInstance>& out)
{
    const MeshData& data = mesh.Data();
    const Matrix4x4 model = renderer.GetTransform().LocalToWorldMatrix();
    const bool split = !data.subMeshes.empty();
    const auto draw = [&](const std::shared_ptr<Material>& material, std::size_t subMesh)
    {
        if (!material)
            return;
        MeshInstance instance;
        instance.mesh = MeshFor(mesh);
        instance.model = model;
        instance.material = ToDrawMaterial(*material);
        if (split)
        {
            const SubMesh run = data.SubMeshAt(subMesh);
            instance.firstIndex = static_cast<int>(run.firstIndex);
            instance.indexCount = static_cast<int>(run.indexCount);
        }
        out.push_back(instance);
    };
    if (renderer.sharedMaterials.empty())
    {
        draw(renderer.sharedMaterial, 0);
        return;
    }
    const std::size_t count = std::min(renderer.sharedMaterials.size(), data.SubMeshCount());
    for (std::size_t i = 0; i < count; ++i)
        draw(renderer.sharedMaterials[i], i);
}

void FrameDrawer::DrawCanvases()
{
    const auto canvases = Canvas::SortedDrawingCanvases();
    for (std::size_t index = 0; index < canvases.size(); ++index)
    {
        ImDrawList& list = index == 0 ? _renderer.InterfaceDrawList() : _renderer.AddInterfaceLayer();
        DrawListPainter painter(*this, _renderer, list);
        SceneObject& root = canvases[index]->Owner();
        // A canvas sorting on its own still sits under the groups and masks above it.
        std::vector<const SceneObject*> clips;
        for (const SceneObject* parent = root.Parent(); parent != nullptr; parent = parent->Parent())
            if (ClipsChildren(*parent))
                clips.push_back(parent);
        for (auto it = clips.rbegin(); it != clips.rend(); ++it)
            painter.PushClip(RectGeometry::ScreenRect(**it));
        const float alpha = root.Parent() != nullptr ? CanvasGroup::EffectiveAlpha(*root.Parent()) : 1.0f;
        PaintTree(root, alpha, painter, root);
        for (std::size_t i = 0; i < clips.size(); ++i)
            painter.PopClip();
    }
}

void FrameDrawer::DrawFrame()
{
    ++_frame;
    Screen::SetSize(_renderer.Width(), _renderer.Height());
    LayoutRebuilder::RebuildAll();
    _renderer.BeginFrame();
    _rendered = !_renderOnRequestOnly || !_screenshots.empty() || !_frameTextures.empty();
    if (!_rendered)
    {
        // The interface is built as on every frame; the renderer drops the frame unrendered.
        DrawCanvases();
        Evict();
        return;
    }
    const std::vector<SceneFrame> scenes = BuildScenes();
    DrawCanvases();
    // A text shown for the first time asks for glyphs the atlas does not hold yet; they are added
    // between frames, so this frame is drawn once more with them instead of with replacements.
    if (_renderer.Fonts().NeedsRebuild())
    {
        _renderer.BeginFrame();
        DrawCanvases();
    }
    _renderer.Render(scenes);
    FinishRequests();
    Evict();
}

void FrameDrawer::Present()
{
    if (_rendered)
        _renderer.Present();
}

bool FrameDrawer::SaveScreenshot(const std::filesystem::path& path, std::string* error)
{
    if (!_renderer.IsDrawing())
    {
        if (error != nullptr)
            *error = "nothing is drawn on a headless surface";
        return false;
    }
    return _renderer.SaveScreenshot(path, std::nullopt, error);
}

void FrameDrawer::RequestScreenshot(const std::filesystem::path& path, ScreenshotDone done)
{
    _screenshots.push_back({path, std::move(done)});
}

void FrameDrawer::RequestFrameTexture(std::function<void(std::shared_ptr<Texture2D>)> done)
{
    _frameTextures.push_back(std::move(done));
}

void FrameDrawer::FinishRequests()
{
    auto screenshots = std::move(_screenshots);
    _screenshots.clear();
    for (auto& request : screenshots)
    {
        std::string error;
        const bool written = SaveScreenshot(request.path, &error);
        if (!written)
            EngineLog::Error("Screenshot '" + request.path.string() + "' not written: " + error);
        if (request.done)
            request.done(written, error);
    }
    auto textures = std::move(_frameTextures);
    _frameTextures.clear();
    for (auto& done : textures)
    {
        std::shared_ptr<Texture2D> texture;
        if (_renderer.IsDrawing())
            if (const auto pixels = _renderer.ReadPixels())
                texture = Texture2D::FromImage(*pixels);
        if (done)
            done(texture);
    }
}

void FrameDrawer::Evict()
{
    for (auto it = _textures.begin(); it != _textures.end();)
    {
        if (_frame - it->second.lastUsedFrame > kEvictAfterFrames)
        {
            _renderer.DestroyTexture(it->second.id);
            it = _textures.erase(it);
        }
        else
            ++it;
    }
    for (auto it = _meshes.begin(); it != _meshes.end();)
    {
        if (_frame - it->second.lastUsedFrame > kEvictAfterFrames)
        {
            _renderer.DestroyMesh(it->second.id);
            it = _meshes.erase(it);
        }
        else
            ++it;
    }
}

} // namespace engine
