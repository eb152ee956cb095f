#include "engine/render/Renderer.h"

#include "engine/core/EngineLog.h"
#include "engine/render/GlApi.h"
#include "engine/render/InterfaceRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/PostProcessor.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/SceneRenderer.h"

#include <imgui.h>

#include <cassert>
#include <cfloat>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>

namespace engine
{

namespace
{

/// Keeps a renderer's interface context current for a call and restores the caller's afterwards,
/// so several renderers (and other users of the interface library) can live side by side.
class ContextScope
{
public:
    explicit ContextScope(ImGuiContext* context) : _previous(ImGui::GetCurrentContext())
    {
        ImGui::SetCurrentContext(context);
    }
    ~ContextScope() { ImGui::SetCurrentContext(_previous); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ImGuiContext* _previous;
};

GLint FilterFor(const TextureOptions& options, bool minifying)
{
    if (options.filter == TextureFilter::Nearest)
        return minifying && options.mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    return minifying && options.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
}

} // namespace

Renderer::Renderer(RenderSurface& surface, RendererOptions options) : _surface(surface), _options(std::move(options))
{
    ImGuiContext* const previous = ImGui::GetCurrentContext();
    _imgui = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // the interface keeps no settings file of its own
    io.LogFilename = nullptr;
    io.BackendRendererName = "morvane-gl33";
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    _fonts = std::make_unique<FontLibrary>(*io.Fonts, _options.fonts);
    _fontTexture = TextureId{++_lastTextureId};
    _textures[_fontTexture.value] = TextureEntry{};
    io.Fonts->SetTexID(InterfaceTexture(_fontTexture));
    ImGui::SetCurrentContext(previous);

    if (surface.Kind() == SurfaceKind::Headless)
        return;
    if (!surface.MakeCurrent())
    {
        EngineLog::Error("Renderer: the surface's GL context cannot be made current; drawing nothing");
        return;
    }
    auto gl = std::make_unique<GlApi>();
    std::string missing;
    if (!gl->Load([&surface](const char* name) { return surface.GetProcAddress(name); }, &missing))
    {
        EngineLog::Error("Renderer: OpenGL entry point " + missing + " is missing; drawing nothing");
        return;
    }
    _gl = std::move(gl);
    _interface = std::make_unique<InterfaceRenderer>(*_gl);
    _scene = std::make_unique<SceneRenderer>(*_gl);
    if (!_interface->IsValid() || !_scene->IsValid())
    {
        EngineLog::Error("Renderer: shaders failed; drawing nothing");
        _interface.reset();
        _scene.reset();
        _gl.reset();
        return;
    }
    _post = std::make_unique<PostProcessor>(*_gl);
    if (!_post->IsValid())
    {
        EngineLog::Error("Renderer: post-effect shaders failed; drawing without post-effects");
        _post.reset();
    }
    UploadFontAtlas();
}

Renderer::~Renderer()
{
    _layers.clear();
    if (_gl != nullptr)
    {
        MakeCurrent();
        for (auto& [id, entry] : _textures)
            if (entry.glName != 0)
                _gl->DeleteTextures(1, &entry.glName);
        _interface.reset();
        _scene.reset();
        _post.reset();
    }
    _fonts.reset();
    ImGuiContext* const previous = ImGui::GetCurrentContext();
    ImGui::DestroyContext(_imgui);
    if (previous != _imgui)
        ImGui::SetCurrentContext(previous);
}

int Renderer::Width() const
{
    return _surface.Width();
}

int Renderer::Height() const
{
    return _surface.Height();
}

void Renderer::MakeCurrent()
{
    if (_gl != nullptr)
        _surface.MakeCurrent();
}

TextureId Renderer::CreateTexture(const RgbaImage& image, TextureOptions options)
{
    if (!image.IsValid())
    {
        EngineLog::Warning("Renderer: texture not created, the image is empty or its pixel buffer is too short");
        return {};
    }
    const TextureId id{++_lastTextureId};
    TextureEntry& entry = _textures[id.value];
    entry.options = options;
    UploadTexture(entry, image);
    return id;
}

bool Renderer::UpdateTexture(TextureId id, const RgbaImage& image)
{
    const auto it = _textures.find(id.value);
    if (it == _textures.end() || id == _fontTexture || !image.IsValid())
        return false;
    UploadTexture(it->second, image);
    return true;
}

void Renderer::DestroyTexture(TextureId id)
{
    const auto it = _textures.find(id.value);
    if (it == _textures.end() || id == _fontTexture)
        return;
    if (_gl != nullptr && it->second.glName != 0)
    {
        MakeCurrent();
        _gl->DeleteTextures(1, &it->second.glName);
    }
    _textures.erase(it);
}

std::optional<std::pair<int, int>> Renderer::TextureSize(TextureId id) const
{
    const auto it = _textures.find(id.value);
    if (it == _textures.end())
        return std::nullopt;
    return std::pair{it->second.width, it->second.height};
}

void* Renderer::InterfaceTexture(TextureId id)
{
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(id.value));
}

void Renderer::UploadTexture(TextureEntry& entry, const RgbaImage& image)
{
    entry.width = image.width;
    entry.height = image.height;
    if (_gl == nullptr)
        return;
    MakeCurrent();
    const GlApi& gl = *_gl;
    if (entry.glName == 0)
        gl.GenTextures(1, &entry.glName);
    gl.BindTexture(GL_TEXTURE_2D, entry.glName);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  image.pixels.data());
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, FilterFor(entry.options, true));
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, FilterFor(entry.options, false));
    const GLint wrap = entry.options.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (entry.options.mipmaps)
        gl.GenerateMipmap(GL_TEXTURE_2D);
    gl.BindTexture(GL_TEXTURE_2D, 0);
}

void Renderer::UploadFontAtlas()
{
    TextureEntry& entry = _textures[_fontTexture.value];
    ContextScope scope(_imgui);
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    ImGui::GetIO().Fonts->SetTexID(InterfaceTexture(_fontTexture));
    entry.width = width;
    entry.height = height;
    if (_gl == nullptr || pixels == nullptr)
        return;
    MakeCurrent();
    const GlApi& gl = *_gl;
    if (entry.glName == 0)
        gl.GenTextures(1, &entry.glName);
    gl.BindTexture(GL_TEXTURE_2D, entry.glName);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    // One coverage channel read as white with alpha: a quarter of the memory of an RGBA atlas.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    gl.TexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.BindTexture(GL_TEXTURE_2D, 0);
}

unsigned Renderer::ResolveTexture(TextureId id) const
{
    const auto it = _textures.find(id.value);
    return it != _textures.end() ? it->second.glName : 0u;
}

MeshId Renderer::CreateMesh(const MeshData& mesh)
{
    if (!mesh.IsValid())
    {
        EngineLog::Warning("Renderer: mesh not created, its arrays disagree or an index is out of range");
        return {};
    }
    const MeshId id{++_lastMeshId};
    _meshes[id.value] = true;
    if (_gl != nullptr)
    {
        MakeCurrent();
        _scene->UploadMesh(id.value, mesh);
    }
    return id;
}

bool Renderer::UpdateMesh(MeshId id, const MeshData& mesh)
{
    if (!_meshes.contains(id.value) || !mesh.IsValid())
        return false;
    if (_gl != nullptr)
    {
        MakeCurrent();
        return _scene->UploadMesh(id.value, mesh);
    }
    return true;
}

void Renderer::DestroyMesh(MeshId id)
{
    if (_meshes.erase(id.value) == 0)
        return;
    if (_gl != nullptr)
    {
        MakeCurrent();
        _scene->DestroyMesh(id.value);
    }
}

void Renderer::AddText(ImDrawList& list, std::string_view utf8, Vector2 position, float sizePx, std::uint32_t colorAbgr,
                       float wrapWidth)
{
    if (utf8.empty() || sizePx <= 0.0f)
        return;
    _fonts->RequestGlyphs(utf8);
    list.AddText(_fonts->FontFor(sizePx), sizePx, ImVec2(position.x, position.y), colorAbgr, utf8.data(),
                 utf8.data() + utf8.size(), wrapWidth);
}

Vector2 Renderer::MeasureText(std::string_view utf8, float sizePx, float wrapWidth)
{
    if (utf8.empty() || sizePx <= 0.0f)
        return {};
    const ImVec2 size = _fonts->FontFor(sizePx)->CalcTextSizeA(sizePx, FLT_MAX, wrapWidth, utf8.data(),
                                                                utf8.data() + utf8.size());
    return {size.x, size.y};
}

void Renderer::BeginFrame()
{
    ContextScope scope(_imgui);
    if (_inFrame)
        ImGui::EndFrame(); // a frame begun but never rendered is dropped
    if (_fonts->RebuildIfNeeded())
        UploadFontAtlas();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(std::max(Width(), 1)), static_cast<float>(std::max(Height(), 1)));
    io.DeltaTime = 1.0f / 60.0f; // the interface animates with the engine's clock, not this one
    ImGui::NewFrame();
    _layersInUse = 0;
    _inFrame = true;
    _rendered = false;
}

ImDrawList& Renderer::NextLayer()
{
    assert(_inFrame && "Interface layers exist only inside a frame: call Renderer::BeginFrame() first");
    if (_layersInUse == _layers.size())
    {
        ContextScope scope(_imgui);
        _layers.push_back(std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData()));
    }
    ImDrawList& list = *_layers[_layersInUse++];
    list._ResetForNewFrame();
    list.PushTextureID(InterfaceTexture(_fontTexture));
    list.PushClipRectFullScreen();
    return list;
}

ImDrawList& Renderer::InterfaceDrawList()
{
    if (_layersInUse == 0)
        return NextLayer();
    return *_layers.front();
}

ImDrawList& Renderer::AddInterfaceLayer()
{
    if (_layersInUse == 0)
        NextLayer();
    return NextLayer();
}

void Renderer::Render(std::span<const SceneFrame> scenes)
{
    if (!_inFrame)
    {
        assert(false && "Renderer::Render without a frame: call Renderer::BeginFrame() first");
        BeginFrame();
    }
    ContextScope scope(_imgui);
    ImGui::Render();
    _inFrame = false;
    _rendered = true;

    std::vector<ImDrawList*> lists;
    int vertexCount = 0;
    int indexCount = 0;
    const auto addList = [&](ImDrawList* list) {
        if (list->VtxBuffer.Size == 0)
            return;
        lists.push_back(list);
        vertexCount += list->VtxBuffer.Size;
        indexCount += list->IdxBuffer.Size;
    };
    for (std::size_t i = 0; i < _layersInUse; ++i)
        addList(_layers[i].get());
    // Windows of the interface library itself (developer tools) go over everything.
    if (const ImDrawData* own = ImGui::GetDrawData(); own != nullptr && own->Valid)
        for (int i = 0; i < own->CmdListsCount; ++i)
            addList(own->CmdLists[i]);

    if (_gl == nullptr)
        return;
    MakeCurrent();
    const int width = Width();
    const int height = Height();
    const GlApi& gl = *_gl;
    gl.BindFramebuffer(GL_FRAMEBUFFER, _surface.Framebuffer());
    gl.Viewport(0, 0, width, height);
    if (scenes.empty())
    {
        const Color& background = _options.interfaceBackground;
        gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl.DepthMask(GL_TRUE);
        gl.ClearColor(background.r, background.g, background.b, background.a);
        gl.ClearDepth(1.0);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    const PostEffects* effects = nullptr;
    for (const SceneFrame& scene : scenes)
        if (scene.effects.Any())
            effects = &scene.effects;
    const bool postEffects = effects != nullptr && _post != nullptr && _post->Begin(*effects, width, height);
    if (postEffects)
    {
        // The first camera may draw over what is there; here that is a picture of its own.
        gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl.ClearDepth(1.0);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const SceneFrame& scene : scenes)
        _scene->Render(scene, width, height, [this](TextureId id) { return ResolveTexture(id); });
    if (postEffects)
        _post->Finish(_surface.Framebuffer());

    ImDrawData data;
    data.Valid = true;
    data.CmdLists = lists.data();
    data.CmdListsCount = static_cast<int>(lists.size());
    data.TotalVtxCount = vertexCount;
    data.TotalIdxCount = indexCount;
    data.DisplayPos = ImVec2(0.0f, 0.0f);
    data.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    data.FramebufferScale = ImVec2(1.0f, 1.0f);
    _interface->Render(data, width, height, [this](void* texture) {
        return ResolveTexture(TextureId{static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(texture))});
    });
    CheckGlErrors("drawing a frame");
}

std::optional<RgbaImage> Renderer::RenderToImage(const SceneFrame& scene, int width, int height)
{
    if (_gl == nullptr || width <= 0 || height <= 0)
        return std::nullopt;
    MakeCurrent();
    const GlApi& gl = *_gl;
    unsigned framebuffer = 0, color = 0, depth = 0;
    gl.GenRenderbuffers(1, &color);
    gl.BindRenderbuffer(GL_RENDERBUFFER, color);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl.GenRenderbuffers(1, &depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, depth);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    std::optional<RgbaImage> image;
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
    {
        gl.Viewport(0, 0, width, height);
        _scene->Render(scene, width, height, [this](TextureId id) { return ResolveTexture(id); });
        image = RgbaImage{};
        image->width = width;
        image->height = height;
        image->pixels.resize(static_cast<std::size_t>(width) * height * 4);
        gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image->pixels.data());
        // GL rows count from the bottom; the image's from the top.
        const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
        std::vector<std::uint8_t> row(rowBytes);
        for (int y = 0; y < height / 2; ++y)
        {
            std::uint8_t* upper = &image->pixels[static_cast<std::size_t>(y) * rowBytes];
            std::uint8_t* lower = &image->pixels[static_cast<std::size_t>(height - 1 - y) * rowBytes];
            std::memcpy(row.data(), upper, rowBytes);
            std::memcpy(upper, lower, rowBytes);
            std::memcpy(lower, row.data(), rowBytes);
        }
    }
    else
        EngineLog::Error("Renderer: a picture of " + std::to_string(width) + "x" + std::to_string(height) +
                         " cannot be drawn offscreen");
    gl.BindFramebuffer(GL_FRAMEBUFFER, _surface.Framebuffer());
    gl.Viewport(0, 0, Width(), Height());
    gl.DeleteFramebuffers(1, &framebuffer);
    gl.DeleteRenderbuffers(1, &color);
    gl.DeleteRenderbuffers(1, &depth);
    CheckGlErrors("drawing a picture offscreen");
    for (std::size_t i = 3; image && i < image->pixels.size(); i += 4)
        image->pixels[i] = 255;
    return image;
}

std::optional<RgbaImage> Renderer::ReadPixels(std::optional<PixelRect> rect)
{
    if (_gl == nullptr || !_rendered)
        return std::nullopt;
    const int width = Width();
    const int height = Height();
    PixelRect area = rect.value_or(PixelRect{0, 0, width, height});
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    const int right = std::min(area.x + area.width, width);
    const int bottom = std::min(area.y + area.height, height);
    if (right <= left || bottom <= top)
        return std::nullopt;
    RgbaImage image;
    image.width = right - left;
    image.height = bottom - top;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);

    MakeCurrent();
    const GlApi& gl = *_gl;
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, _surface.Framebuffer());
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL rows count from the bottom; the image's from the top.
    gl.ReadPixels(left, height - bottom, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> row(rowBytes);
    for (int y = 0; y < image.height / 2; ++y)
    {
        std::uint8_t* upper = &image.pixels[static_cast<std::size_t>(y) * rowBytes];
        std::uint8_t* lower = &image.pixels[static_cast<std::size_t>(image.height - 1 - y) * rowBytes];
        std::memcpy(row.data(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, row.data(), rowBytes);
    }
    CheckGlErrors("reading pixels");
    return image;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& path, std::optional<PixelRect> rect, std::string* error)
{
    auto image = ReadPixels(rect);
    if (!image)
    {
        const std::string reason = _gl == nullptr  ? "nothing is drawn on this surface"
                                   : !_rendered    ? "no frame has been rendered yet"
                                                   : "the rectangle lies outside the frame";
        if (error != nullptr)
            *error = reason;
        EngineLog::Warning("Screenshot not taken: " + reason);
        return false;
    }
    for (std::size_t i = 3; i < image->pixels.size(); i += 4)
        image->pixels[i] = 255; // a screenshot is opaque whatever the frame's alpha holds
    return PngFile::Write(*image, path, error);
}

void Renderer::Present()
{
    _surface.Present();
    ++_frameCount;
}

void Renderer::CheckGlErrors(const char* where)
{
    if (_gl == nullptr)
        return;
    const GLenum error = _gl->GetError();
    if (error == GL_NO_ERROR)
        return;
    while (_gl->GetError() != GL_NO_ERROR)
    {
    }
    if (_glErrorLogged)
        return;
    _glErrorLogged = true; // once: a broken state would otherwise flood the log every frame
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(error));
    EngineLog::Error(std::string("OpenGL error ") + code + " while " + where);
}

} // namespace engine
