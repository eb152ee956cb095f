#include "engine/render/SceneRenderer.h"

#include "engine/core/EngineLog.h"
#include "engine/render/GlApi.h"

#include <algorithm>
#include <cstddef>

namespace engine
{

namespace
{

using namespace rendermath;

constexpr const char* kMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kMeshFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uUseTexture;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParameters; // density, start, end
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main()
{
    vec4 color = uColor * vColor;
    if (uUseTexture != 0)
        color *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y)); // v runs up from the bottom row
    if (uLit != 0)
    {
        vec3 normal = normalize(vNormal);
        if (!gl_FrontFacing)
            normal = -normal;
        float diffuse = max(dot(normal, -uLightDirection), 0.0);
        color.rgb *= uAmbient + uLightColor * diffuse;
    }
    if (uFogMode != 0)
    {
        float distance = length(vWorld - uCameraPosition);
        float visibility = 1.0;
        if (uFogMode == 1)
            visibility = (uFogParameters.z - distance) / max(uFogParameters.z - uFogParameters.y, 1e-4);
        else if (uFogMode == 2)
            visibility = exp(-uFogParameters.x * distance);
        else
            visibility = exp(-(uFogParameters.x * distance) * (uFogParameters.x * distance));
        color.rgb = mix(uFogColor, color.rgb, clamp(visibility, 0.0, 1.0));
    }
    fragColor = color;
}
)";

// A full-screen triangle whose fragments turn their screen position back into a view direction.
constexpr const char* kSkyVertexShader = R"(#version 330 core
out vec2 vNdc;
void main()
{
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = corner * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 0.0, 1.0);
}
)";

constexpr const char* kSkyFragmentShader = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main()
{
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
    float height = direction.y;
    vec3 color = height >= 0.0 ? mix(uHorizon, uZenith, sqrt(height)) : mix(uHorizon, uGround, min(-height * 8.0, 1.0));
    fragColor = vec4(color, 1.0);
}
)";

int FogModeIndex(FogMode mode)
{
    switch (mode)
    {
    case FogMode::Off:
        return 0;
    case FogMode::Linear:
        return 1;
    case FogMode::Exponential:
        return 2;
    case FogMode::ExponentialSquared:
        return 3;
    }
    return 0;
}

void SetVertexLayout(const GlApi& gl)
{
    const auto stride = static_cast<GLsizei>(sizeof(StreamVertex));
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    gl.EnableVertexAttribArray(2);
    gl.EnableVertexAttribArray(3);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, position)));
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, normal)));
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, uv)));
    gl.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, color)));
}

/// Smooth normals from the triangles, for meshes handed over without any.
std::vector<Vector3> ComputeNormals(const MeshData& mesh)
{
    std::vector<Vector3> normals(mesh.positions.size());
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        const Vector3 face = Cross(Sub(mesh.positions[b], mesh.positions[a]), Sub(mesh.positions[c], mesh.positions[a]));
        for (const std::uint32_t v : {a, b, c})
            normals[v] = Add(normals[v], face);
    }
    for (Vector3& normal : normals)
        normal = Normalize(normal);
    return normals;
}

} // namespace

SceneRenderer::SceneRenderer(const GlApi& gl)
    : _gl(gl), _meshProgram(gl, "mesh", kMeshVertexShader, kMeshFragmentShader),
      _skyProgram(gl, "sky", kSkyVertexShader, kSkyFragmentShader)
{
    _drawUniforms.model = _meshProgram.Uniform("uModel");
    _drawUniforms.normalMatrix = _meshProgram.Uniform("uNormalMatrix");
    _drawUniforms.color = _meshProgram.Uniform("uColor");
    _drawUniforms.useTexture = _meshProgram.Uniform("uUseTexture");
    _drawUniforms.lit = _meshProgram.Uniform("uLit");
    _drawUniforms.fogMode = _meshProgram.Uniform("uFogMode");
    _gl.GenVertexArrays(1, &_skyVertexArray);
    _gl.GenVertexArrays(1, &_stream.vertexArray);
    _gl.GenBuffers(1, &_stream.vertexBuffer);
    _gl.GenBuffers(1, &_stream.indexBuffer);
    _gl.BindVertexArray(_stream.vertexArray);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _stream.vertexBuffer);
    _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _stream.indexBuffer);
    SetVertexLayout(_gl);
    _gl.BindVertexArray(0);
}

SceneRenderer::~SceneRenderer()
{
    for (auto& [id, mesh] : _meshes)
        DestroyGpuMesh(mesh);
    DestroyGpuMesh(_stream);
    _gl.DeleteVertexArrays(1, &_skyVertexArray);
}

bool SceneRenderer::UploadMesh(std::uint32_t id, const MeshData& mesh)
{
    if (!mesh.IsValid())
        return false;
    const std::vector<Vector3> normals = mesh.normals.empty() ? ComputeNormals(mesh) : mesh.normals;
    std::vector<StreamVertex> vertices(mesh.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {mesh.positions[i], normals[i], mesh.uvs.empty() ? Vector2{} : mesh.uvs[i], Color::White()};

    GpuMesh& gpu = _meshes[id];
    if (gpu.vertexArray == 0)
    {
        _gl.GenVertexArrays(1, &gpu.vertexArray);
        _gl.GenBuffers(1, &gpu.vertexBuffer);
        _gl.GenBuffers(1, &gpu.indexBuffer);
    }
    _gl.BindVertexArray(gpu.vertexArray);
    _gl.BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(StreamVertex)), vertices.data(),
                   GL_STATIC_DRAW);
    _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    _gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);
    SetVertexLayout(_gl);
    _gl.BindVertexArray(0);
    gpu.indexCount = static_cast<int>(mesh.indices.size());
    return true;
}

void SceneRenderer::DestroyMesh(std::uint32_t id)
{
    const auto it = _meshes.find(id);
    if (it == _meshes.end())
        return;
    DestroyGpuMesh(it->second);
    _meshes.erase(it);
}

void SceneRenderer::DestroyGpuMesh(GpuMesh& mesh)
{
    if (mesh.vertexArray != 0)
        _gl.DeleteVertexArrays(1, &mesh.vertexArray);
    if (mesh.vertexBuffer != 0)
        _gl.DeleteBuffers(1, &mesh.vertexBuffer);
    if (mesh.indexBuffer != 0)
        _gl.DeleteBuffers(1, &mesh.indexBuffer);
    mesh = {};
}

void SceneRenderer::Render(const SceneFrame& frame, int width, int height, const TextureResolver& resolve)
{
    if (!IsValid() || width <= 0 || height <= 0)
        return;
    const CameraView& camera = frame.camera;
    _fogMode = frame.fog.mode;
    const Matrix4x4 view = LookAlong(camera.position, camera.forward, camera.up);
    const Matrix4x4 projection = Matrix4x4::Perspective(camera.verticalFovDegrees, static_cast<float>(width) / static_cast<float>(height),
                                            camera.nearClip, camera.farClip);
    const Matrix4x4 viewProjection = projection * view;
    ClearAndDrawSky(camera, viewProjection, 0, 0, width, height);

    _gl.UseProgram(_meshProgram.Id());
    _gl.UniformMatrix4fv(_meshProgram.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    _gl.Uniform3f(_meshProgram.Uniform("uCameraPosition"), camera.position.x, camera.position.y, camera.position.z);
    const Vector3 light = Normalize(frame.light.direction);
    _gl.Uniform3f(_meshProgram.Uniform("uLightDirection"), light.x, light.y, light.z);
    const float intensity = frame.light.intensity;
    _gl.Uniform3f(_meshProgram.Uniform("uLightColor"), frame.light.color.r * intensity, frame.light.color.g * intensity,
                  frame.light.color.b * intensity);
    _gl.Uniform3f(_meshProgram.Uniform("uAmbient"), frame.light.ambient.r, frame.light.ambient.g, frame.light.ambient.b);
    _gl.Uniform3f(_meshProgram.Uniform("uFogColor"), frame.fog.color.r, frame.fog.color.g, frame.fog.color.b);
    _gl.Uniform3f(_meshProgram.Uniform("uFogParameters"), frame.fog.density, frame.fog.startDistance,
                  frame.fog.endDistance);
    _gl.Uniform1i(_meshProgram.Uniform("uTexture"), 0);
    _gl.ActiveTexture(GL_TEXTURE0);
    _gl.Enable(GL_DEPTH_TEST);
    _gl.DepthFunc(GL_LEQUAL);
    _gl.FrontFace(GL_CW); // front faces wind clockwise in the left-handed world

    std::vector<DrawItem> transparent;
    for (const MeshInstance& instance : frame.meshes)
    {
        const auto it = _meshes.find(instance.mesh.value);
        if (it == _meshes.end())
            continue;
        const int available = it->second.indexCount;
        const int first = std::clamp(instance.firstIndex, 0, available);
        const int count = instance.indexCount < 0 ? available - first : std::min(instance.indexCount, available - first);
        if (count <= 0)
            continue;
        DrawItem item{&instance.material, &instance.model, &it->second, first, count, 0.0f};
        if (instance.material.blend == BlendMode::Opaque)
        {
            Draw(item, resolve);
            continue;
        }
        const Vector3 origin{instance.model(0, 3), instance.model(1, 3), instance.model(2, 3)};
        item.distance = Length(Sub(origin, camera.position));
        transparent.push_back(item);
    }
    StreamRibbons(frame, transparent);
    std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->renderQueue != b.material->renderQueue)
            return a.material->renderQueue < b.material->renderQueue;
        return a.distance > b.distance;
    });
    for (const DrawItem& item : transparent)
        Draw(item, resolve);

    _gl.DepthMask(GL_TRUE);
    _gl.Disable(GL_BLEND);
    _gl.Disable(GL_CULL_FACE);
    _gl.Disable(GL_DEPTH_TEST);
    _gl.BindVertexArray(0);
    _gl.UseProgram(0);
}

void SceneRenderer::ClearAndDrawSky(const CameraView& camera, const Matrix4x4& viewProjection, int x, int y, int width,
                                    int height)
{
    _gl.Viewport(x, y, width, height);
    _gl.DepthMask(GL_TRUE);
    _gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (camera.clearMode)
    {
    case ClearMode::SolidColor:
        _gl.ClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
        _gl.ClearDepth(1.0);
        _gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    case ClearMode::DepthOnly:
        _gl.ClearDepth(1.0);
        _gl.Clear(GL_DEPTH_BUFFER_BIT);
        return;
    case ClearMode::Nothing:
        return;
    case ClearMode::Sky:
        break;
    }
    _gl.ClearDepth(1.0);
    _gl.Clear(GL_DEPTH_BUFFER_BIT);
    _gl.Disable(GL_DEPTH_TEST);
    _gl.Disable(GL_BLEND);
    _gl.Disable(GL_CULL_FACE);
    _gl.DepthMask(GL_FALSE);
    _gl.UseProgram(_skyProgram.Id());
    const Matrix4x4 inverse = viewProjection.Inverse();
    _gl.UniformMatrix4fv(_skyProgram.Uniform("uInverseViewProjection"), 1, GL_FALSE, inverse.m.data());
    _gl.Uniform3f(_skyProgram.Uniform("uCameraPosition"), camera.position.x, camera.position.y, camera.position.z);
    const SkyColors& sky = camera.sky;
    _gl.Uniform3f(_skyProgram.Uniform("uZenith"), sky.zenith.r, sky.zenith.g, sky.zenith.b);
    _gl.Uniform3f(_skyProgram.Uniform("uHorizon"), sky.horizon.r, sky.horizon.g, sky.horizon.b);
    _gl.Uniform3f(_skyProgram.Uniform("uGround"), sky.ground.r, sky.ground.g, sky.ground.b);
    _gl.BindVertexArray(_skyVertexArray);
    _gl.DrawArrays(GL_TRIANGLES, 0, 3);
    _gl.DepthMask(GL_TRUE);
}

void SceneRenderer::StreamRibbons(const SceneFrame& frame, std::vector<DrawItem>& transparent)
{
    _streamGeometry.Clear();
    const Vector3 eye = frame.camera.position;
    struct Range
    {
        const DrawMaterial* material;
        int first;
        int count;
        float distance;
    };
    std::vector<Range> ranges;
    const auto centreDistance = [&](auto begin, auto end, auto positionOf) {
        Vector3 sum{};
        float count = 0.0f;
        for (auto it = begin; it != end; ++it, count += 1.0f)
            sum = Add(sum, positionOf(*it));
        return count > 0.0f ? Length(Sub(Scale(sum, 1.0f / count), eye)) : 0.0f;
    };
    for (const LineStrip& line : frame.lines)
    {
        const auto first = static_cast<int>(_streamGeometry.indices.size());
        RibbonBuilder::AppendLine(line, eye, _streamGeometry);
        const int count = static_cast<int>(_streamGeometry.indices.size()) - first;
        if (count > 0)
            ranges.push_back({&line.material, first, count,
                              centreDistance(line.points.begin(), line.points.end(), [](Vector3 p) { return p; })});
    }
    for (const TrailRibbon& trail : frame.trails)
    {
        const auto first = static_cast<int>(_streamGeometry.indices.size());
        RibbonBuilder::AppendTrail(trail.points, trail.alignment, trail.normal, eye, _streamGeometry);
        const int count = static_cast<int>(_streamGeometry.indices.size()) - first;
        if (count > 0)
            ranges.push_back({&trail.material, first, count,
                              centreDistance(trail.points.begin(), trail.points.end(),
                                             [](const TrailPoint& p) { return p.position; })});
    }
    if (ranges.empty())
        return;
    _gl.BindVertexArray(_stream.vertexArray);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _stream.vertexBuffer);
    _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_streamGeometry.vertices.size() * sizeof(StreamVertex)),
                   _streamGeometry.vertices.data(), GL_STREAM_DRAW);
    _gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(_streamGeometry.indices.size() * sizeof(std::uint32_t)),
                   _streamGeometry.indices.data(), GL_STREAM_DRAW);
    _gl.BindVertexArray(0);
    for (const Range& range : ranges)
        transparent.push_back({range.material, nullptr, &_stream, range.first, range.count, range.distance});
}

void SceneRenderer::Draw(const DrawItem& item, const TextureResolver& resolve)
{
    const DrawMaterial& material = *item.material;
    static const Matrix4x4 kIdentity = Matrix4x4::Identity();
    const Matrix4x4& model = item.model != nullptr ? *item.model : kIdentity;
    const auto normalMatrix = NormalMatrix(model);
    _gl.UniformMatrix4fv(_drawUniforms.model, 1, GL_FALSE, model.m.data());
    _gl.UniformMatrix3fv(_drawUniforms.normalMatrix, 1, GL_FALSE, normalMatrix.data());
    _gl.Uniform4f(_drawUniforms.color, material.color.r, material.color.g, material.color.b, material.color.a);
    const unsigned texture = material.texture.IsValid() ? resolve(material.texture) : 0u;
    _gl.Uniform1i(_drawUniforms.useTexture, texture != 0 ? 1 : 0);
    _gl.BindTexture(GL_TEXTURE_2D, texture);
    _gl.Uniform1i(_drawUniforms.lit, material.lit ? 1 : 0);
    _gl.Uniform1i(_drawUniforms.fogMode, material.fog ? FogModeIndex(_fogMode) : 0);

    if (material.cullBackFaces)
    {
        _gl.Enable(GL_CULL_FACE);
        _gl.CullFace(GL_BACK);
    }
    else
        _gl.Disable(GL_CULL_FACE);
    switch (material.blend)
    {
    case BlendMode::Opaque:
        _gl.Disable(GL_BLEND);
        _gl.DepthMask(GL_TRUE);
        break;
    case BlendMode::AlphaBlend:
        _gl.Enable(GL_BLEND);
        _gl.BlendEquation(GL_FUNC_ADD);
        _gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        _gl.DepthMask(GL_FALSE);
        break;
    case BlendMode::Additive:
        _gl.Enable(GL_BLEND);
        _gl.BlendEquation(GL_FUNC_ADD);
        _gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        _gl.DepthMask(GL_FALSE);
        break;
    }
    _gl.BindVertexArray(item.mesh->vertexArray);
    _gl.DrawElements(GL_TRIANGLES, item.indexCount, GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<std::size_t>(item.firstIndex) * sizeof(std::uint32_t)));
}

} // namespace engine
