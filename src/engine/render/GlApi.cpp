#include "engine/render/GlApi.h"

namespace engine
{

namespace
{

template <typename Proc> bool Resolve(const GlApi::ProcLoader& loader, Proc& entry, const char* name, std::string* missing)
{
    entry = reinterpret_cast<Proc>(loader(name));
    if (entry != nullptr)
        return true;
    if (missing != nullptr)
        *missing = name;
    return false;
}

} // namespace

bool GlApi::Load(const ProcLoader& loader, std::string* missing)
{
    bool ok = true;
    ok = ok && Resolve(loader, GetError, "glGetError", missing);
    ok = ok && Resolve(loader, GetString, "glGetString", missing);
    ok = ok && Resolve(loader, GetIntegerv, "glGetIntegerv", missing);
    ok = ok && Resolve(loader, Enable, "glEnable", missing);
    ok = ok && Resolve(loader, Disable, "glDisable", missing);
    ok = ok && Resolve(loader, Clear, "glClear", missing);
    ok = ok && Resolve(loader, ClearColor, "glClearColor", missing);
    ok = ok && Resolve(loader, ClearDepth, "glClearDepth", missing);
    ok = ok && Resolve(loader, ColorMask, "glColorMask", missing);
    ok = ok && Resolve(loader, DepthMask, "glDepthMask", missing);
    ok = ok && Resolve(loader, DepthFunc, "glDepthFunc", missing);
    ok = ok && Resolve(loader, BlendFuncSeparate, "glBlendFuncSeparate", missing);
    ok = ok && Resolve(loader, BlendEquation, "glBlendEquation", missing);
    ok = ok && Resolve(loader, CullFace, "glCullFace", missing);
    ok = ok && Resolve(loader, FrontFace, "glFrontFace", missing);
    ok = ok && Resolve(loader, Viewport, "glViewport", missing);
    ok = ok && Resolve(loader, Scissor, "glScissor", missing);
    ok = ok && Resolve(loader, ReadPixels, "glReadPixels", missing);
    ok = ok && Resolve(loader, PixelStorei, "glPixelStorei", missing);
    ok = ok && Resolve(loader, Finish, "glFinish", missing);
    ok = ok && Resolve(loader, DrawArrays, "glDrawArrays", missing);
    ok = ok && Resolve(loader, DrawElements, "glDrawElements", missing);
    ok = ok && Resolve(loader, DrawElementsBaseVertex, "glDrawElementsBaseVertex", missing);
    ok = ok && Resolve(loader, GenTextures, "glGenTextures", missing);
    ok = ok && Resolve(loader, DeleteTextures, "glDeleteTextures", missing);
    ok = ok && Resolve(loader, BindTexture, "glBindTexture", missing);
    ok = ok && Resolve(loader, ActiveTexture, "glActiveTexture", missing);
    ok = ok && Resolve(loader, TexImage2D, "glTexImage2D", missing);
    ok = ok && Resolve(loader, TexSubImage2D, "glTexSubImage2D", missing);
    ok = ok && Resolve(loader, TexParameteri, "glTexParameteri", missing);
    ok = ok && Resolve(loader, TexParameteriv, "glTexParameteriv", missing);
    ok = ok && Resolve(loader, GenerateMipmap, "glGenerateMipmap", missing);
    ok = ok && Resolve(loader, GenBuffers, "glGenBuffers", missing);
    ok = ok && Resolve(loader, DeleteBuffers, "glDeleteBuffers", missing);
    ok = ok && Resolve(loader, BindBuffer, "glBindBuffer", missing);
    ok = ok && Resolve(loader, BufferData, "glBufferData", missing);
    ok = ok && Resolve(loader, GenVertexArrays, "glGenVertexArrays", missing);
    ok = ok && Resolve(loader, DeleteVertexArrays, "glDeleteVertexArrays", missing);
    ok = ok && Resolve(loader, BindVertexArray, "glBindVertexArray", missing);
    ok = ok && Resolve(loader, EnableVertexAttribArray, "glEnableVertexAttribArray", missing);
    ok = ok && Resolve(loader, DisableVertexAttribArray, "glDisableVertexAttribArray", missing);
    ok = ok && Resolve(loader, VertexAttribPointer, "glVertexAttribPointer", missing);
    ok = ok && Resolve(loader, VertexAttrib4f, "glVertexAttrib4f", missing);
    ok = ok && Resolve(loader, CreateShader, "glCreateShader", missing);
    ok = ok && Resolve(loader, ShaderSource, "glShaderSource", missing);
    ok = ok && Resolve(loader, CompileShader, "glCompileShader", missing);
    ok = ok && Resolve(loader, GetShaderiv, "glGetShaderiv", missing);
    ok = ok && Resolve(loader, GetShaderInfoLog, "glGetShaderInfoLog", missing);
    ok = ok && Resolve(loader, DeleteShader, "glDeleteShader", missing);
    ok = ok && Resolve(loader, CreateProgram, "glCreateProgram", missing);
    ok = ok && Resolve(loader, AttachShader, "glAttachShader", missing);
    ok = ok && Resolve(loader, BindAttribLocation, "glBindAttribLocation", missing);
    ok = ok && Resolve(loader, LinkProgram, "glLinkProgram", missing);
    ok = ok && Resolve(loader, GetProgramiv, "glGetProgramiv", missing);
    ok = ok && Resolve(loader, GetProgramInfoLog, "glGetProgramInfoLog", missing);
    ok = ok && Resolve(loader, DeleteProgram, "glDeleteProgram", missing);
    ok = ok && Resolve(loader, UseProgram, "glUseProgram", missing);
    ok = ok && Resolve(loader, GetUniformLocation, "glGetUniformLocation", missing);
    ok = ok && Resolve(loader, Uniform1i, "glUniform1i", missing);
    ok = ok && Resolve(loader, Uniform1f, "glUniform1f", missing);
    ok = ok && Resolve(loader, Uniform3f, "glUniform3f", missing);
    ok = ok && Resolve(loader, Uniform4f, "glUniform4f", missing);
    ok = ok && Resolve(loader, Uniform2f, "glUniform2f", missing);
    ok = ok && Resolve(loader, UniformMatrix3fv, "glUniformMatrix3fv", missing);
    ok = ok && Resolve(loader, UniformMatrix4fv, "glUniformMatrix4fv", missing);
    ok = ok && Resolve(loader, GenFramebuffers, "glGenFramebuffers", missing);
    ok = ok && Resolve(loader, DeleteFramebuffers, "glDeleteFramebuffers", missing);
    ok = ok && Resolve(loader, BindFramebuffer, "glBindFramebuffer", missing);
    ok = ok && Resolve(loader, FramebufferRenderbuffer, "glFramebufferRenderbuffer", missing);
    ok = ok && Resolve(loader, CheckFramebufferStatus, "glCheckFramebufferStatus", missing);
    ok = ok && Resolve(loader, GenRenderbuffers, "glGenRenderbuffers", missing);
    ok = ok && Resolve(loader, DeleteRenderbuffers, "glDeleteRenderbuffers", missing);
    ok = ok && Resolve(loader, BindRenderbuffer, "glBindRenderbuffer", missing);
    ok = ok && Resolve(loader, RenderbufferStorage, "glRenderbufferStorage", missing);
    ok = ok && Resolve(loader, RenderbufferStorageMultisample, "glRenderbufferStorageMultisample", missing);
    ok = ok && Resolve(loader, BlitFramebuffer, "glBlitFramebuffer", missing);
    ok = ok && Resolve(loader, FramebufferTexture2D, "glFramebufferTexture2D", missing);
    return ok;
}

} // namespace engine
