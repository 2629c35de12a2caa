/*
 * Draws the engine's cameras, blits and UI with OpenGL, keeping GL copies of textures, targets and
 * meshes in the gpu slots of the engine objects. Ready must succeed before drawing: it ensures a
 * device and lets Setup build the shared objects for that device's generation. A camera goes
 * through BeginCamera, DrawRenderers for the opaque and transparent queues, and EndCamera; UI is
 * drawn onto the screen target, which FinishScreen presents. BackendState holds what the draws
 * share, and Bound remembers which target is bound so that DrawRenderers can tell when to bind
 * again.
 */
#include "engine/render/detail/GLBackend.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Matrix4x4.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIBatch.h"

namespace engine {

namespace {

// ---- GPU copies of engine objects -------------------------------------------------------------

// A GL name is freed only by the context that made it, while that context is still the device's.
struct Owned : GpuResource {
    // Taken when the object is made. A later device may hand out the same GL numbers for other
    // objects, so the destructors below compare generations before they delete anything.
    unsigned generation = GraphicsDevice::generation();
    bool Live() const {
        return generation == GraphicsDevice::generation() && GraphicsDevice::context();
    }
};

struct GLTexture : Owned {
    GLuint texture = 0;
    // The texture's ApplyCount at the last upload; TextureOf uploads again when the two differ.
    int applyCount = -1;
    ~GLTexture() override {
        if (Live() && texture) glDeleteTextures(1, &texture);
    }
};

// A colour texture, the framebuffer that draws into it and, if the target asks for depth, a
// renderbuffer holding depth and stencil.
struct GLTarget : Owned {
    GLuint texture = 0;
    GLuint framebuffer = 0;
    GLuint depth = 0;
    ~GLTarget() override {
        if (!Live()) return;
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (texture) glDeleteTextures(1, &texture);
        if (depth) glDeleteRenderbuffers(1, &depth);
    }
};

struct GLMesh : Owned {
    GLuint buffers[4] = {0, 0, 0, 0};  // positions, normals, uvs, colours
    GLuint indices = 0;
    // The mesh version these buffers were filled from; MeshOf refills them when it differs.
    unsigned version = 0;
    GLsizei indexCount = 0;
    int vertexCount = 0;
    bool hasNormals = false, hasUVs = false, hasColors = false;
    ~GLMesh() override {
        if (!Live()) return;
        glDeleteBuffers(4, buffers);
        if (indices) glDeleteBuffers(1, &indices);
    }
};

// Returns the GL copy held in the slot, or replaces it with an empty one when the slot is empty,
// holds another type or belongs to an earlier device. The destructor of a replaced copy sees that
// its generation is over and leaves the new context's names alone. Callers recognise a fresh copy
// by its zero names and fill it.
template <class T>
T* Slot(std::unique_ptr<GpuResource>& slot) {
    auto* existing = dynamic_cast<T*>(slot.get());
    if (existing && existing->generation == GraphicsDevice::generation()) return existing;
    slot = std::make_unique<T>();
    return static_cast<T*>(slot.get());
}

// ---- Programs ---------------------------------------------------------------------------------

const char* const kPlainSource = R"(
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_ObjectToWorld;
uniform mat4 u_MatrixVP;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    gl_Position = u_MatrixVP * u_ObjectToWorld * vec4(a_Position, 1.0);
    v_UV = a_UV;
    v_Color = a_Color;
}
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
uniform sampler2D _MainTex;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = _Color * v_Color * texture(_MainTex, v_UV); }
#endif
)";

// Positions arrive in screen pixels from the bottom left and are mapped straight to clip space. On
// a screen 1920 wide, x = 0 gives -1, 960 gives 0 and 1920 gives 1, so no matrices are needed.
const char* const kUISource = R"(
#ifdef VERTEX
layout(location = 0) in vec2 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform vec2 u_ScreenSize;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    gl_Position = vec4(a_Position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
    v_UV = a_UV;
    v_Color = a_Color;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = v_Color * texture(_MainTex, v_UV); }
#endif
)";

// Sprites and sprite masks: the texture tinted by _Color; texels whose alpha is not above
// _Cutoff are dropped (masks write only where their texels are kept; sprites pass -1).
const char* const kSpriteSource = R"(
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
uniform mat4 u_ObjectToWorld;
uniform mat4 u_MatrixVP;
out vec2 v_UV;
void main() {
    gl_Position = u_MatrixVP * u_ObjectToWorld * vec4(a_Position, 1.0);
    v_UV = a_UV;
}
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Cutoff;
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec4 texel = texture(_MainTex, v_UV);
    if (texel.a <= _Cutoff) discard;
    o_Color = _Color * texel;
}
#endif
)";

// What the engine puts into a uniform, decided once when the program is linked.
enum class UniformRole {
    ObjectToWorld,
    MatrixV,
    MatrixP,
    MatrixVP,
    ScreenParams,
    ScreenSize,
    TexelSize,
    Sampler,
    Float,
    Vector,
    Color,
    Other
};

// One active uniform of a linked program. RoleOf fixes its role once, so BindUniforms switches on
// an enum instead of comparing names for every draw.
struct Uniform {
    UniformRole role = UniformRole::Other;
    GLint location = -1;
    GLenum type = 0;
    int id = -1;  // property id of the uniform's name
    std::string name;
    int texelSizeOf = -1;  // for "X_TexelSize": the property id of X
};

struct Program {
    GLuint id = 0;
    std::vector<Uniform> uniforms;
};

// What BindUniforms feeds to the matrix uniforms. The defaults are identities, which blits and UI
// use unchanged.
struct Matrices {
    Matrix4x4 model = Matrix4x4::Identity();
    Matrix4x4 view = Matrix4x4::Identity();
    Matrix4x4 projection = Matrix4x4::Identity();
};

struct BackendState {
    std::map<std::string, Program> programs;  // by shader name; "" is the plain shader
    std::set<std::string> failed;             // shaders that fell back, said once each
    Program ui;
    // The sprite program is used by DrawSprite alone, so its uniform locations are kept here
    // instead of in a Program.
    GLuint sprite = 0;
    GLint spriteModel = -1, spriteVP = -1, spriteColor = -1, spriteTexture = -1, spriteCutoff = -1;
    GLuint vao = 0;
    GLuint quad = 0;    // full-screen quad: clip-space position and uv
    GLuint stream = 0;  // lines and UI vertices, rewritten per draw
    GLuint streamIndices = 0;
    // A single white texel, bound wherever a sampler has no texture, so that multiplying by it
    // changes nothing.
    GLuint white = 0;
    // The off-screen target that stands for the screen; ScreenTarget replaces it when the
    // resolution changes.
    std::shared_ptr<RenderTexture> screen;
    // The device generation these names belong to. Setup rebuilds everything when it no longer
    // matches.
    unsigned generation = 0;
};

// Kept for the life of the process (never destroyed), so the device's exit handler can still
// free the GL objects it names.
BackendState& S() {
    static auto* state = new BackendState();
    return *state;
}

std::string ShaderLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL's length counts the terminating zero and may be 0 for an empty log. At least one byte is
    // allocated, and trailing zeros and newlines are trimmed below.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// Compiles and links both stages; the error says which stage failed and the compiler's words.
Result<GLuint> Build(const std::string& source) {
    GLuint stages[2] = {glCreateShader(GL_VERTEX_SHADER), glCreateShader(GL_FRAGMENT_SHADER)};
    // The version line has to come first, so it is put in front here and shader files leave it
    // out. The #line directive restarts the numbering, so that compiler messages refer to lines of
    // the source rather than of this prefix.
    const char* defines[2] = {"#version 330 core\n#define VERTEX\n#line 1\n",
                              "#version 330 core\n#define FRAGMENT\n#line 1\n"};
    for (int i = 0; i < 2; ++i) {
        const char* parts[2] = {defines[i], source.c_str()};
        glShaderSource(stages[i], 2, parts, nullptr);
        glCompileShader(stages[i]);
        GLint ok = 0;
        glGetShaderiv(stages[i], GL_COMPILE_STATUS, &ok);
        if (!ok) {
            std::string why = std::string(i == 0 ? "vertex" : "fragment") +
                              " stage does not compile: " + ShaderLog(stages[i], false);
            // Both stages are deleted whichever failed, since both were created before the loop.
            glDeleteShader(stages[0]);
            glDeleteShader(stages[1]);
            return Fail(why);
        }
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, stages[0]);
    glAttachShader(program, stages[1]);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go away with the program, so this is right
    // whether or not linking succeeded.
    glDeleteShader(stages[0]);
    glDeleteShader(stages[1]);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string why = "does not link: " + ShaderLog(program, true);
        glDeleteProgram(program);
        return Fail(why);
    }
    return program;
}

// The type is checked before the name: a uniform named u_MatrixVP that is not a mat4 gets no
// matrix. Types without a case, and mat4 or vec2 uniforms with unknown names, become Other, which
// BindUniforms leaves untouched.
UniformRole RoleOf(const Uniform& u) {
    switch (u.type) {
        case GL_FLOAT_MAT4:
            if (u.name == "u_ObjectToWorld") return UniformRole::ObjectToWorld;
            if (u.name == "u_MatrixV") return UniformRole::MatrixV;
            if (u.name == "u_MatrixP") return UniformRole::MatrixP;
            if (u.name == "u_MatrixVP") return UniformRole::MatrixVP;
            return UniformRole::Other;
        case GL_SAMPLER_2D:
            return UniformRole::Sampler;
        case GL_FLOAT:
            return UniformRole::Float;
        case GL_FLOAT_VEC2:
            return u.name == "u_ScreenSize" ? UniformRole::ScreenSize : UniformRole::Other;
        case GL_FLOAT_VEC4:
            if (u.name == "_ScreenParams") return UniformRole::ScreenParams;
            // Tested ahead of the plain vector case, so that a vec4 named like _MainTex_TexelSize
            // is filled from its texture and not from a material or global value. texelSizeOf must
            // therefore be set before RoleOf runs.
            if (u.texelSizeOf >= 0) return UniformRole::TexelSize;
            if (u.name == "_Color") return UniformRole::Color;
            return UniformRole::Vector;
        default:
            return UniformRole::Other;
    }
}

// Lists the uniforms GL reports as active. Ones the compiler removed as unused do not appear, so
// no work is spent on them at draw time.
Program Describe(GLuint id) {
    Program p;
    p.id = id;
    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
        Uniform u;
        u.name.assign(name, static_cast<size_t>(length));
        u.location = glGetUniformLocation(id, u.name.c_str());
        u.type = type;
        u.id = Shader::PropertyToID(u.name);
        const std::string suffix = "_TexelSize";
        // The name must be longer than the suffix, so a uniform called just "_TexelSize" is an
        // ordinary vector. "_MainTex_TexelSize" stores the id of "_MainTex".
        if (u.name.size() > suffix.size() &&
            u.name.compare(u.name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            u.texelSizeOf = Shader::PropertyToID(u.name.substr(0, u.name.size() - suffix.size()));
        }
        u.role = RoleOf(u);
        p.uniforms.push_back(std::move(u));
    }
    return p;
}

// Built on first use and kept under the empty name. Every other shader falls back to it, so a
// failure here throws instead of falling back further.
Program& PlainProgram() {
    auto& s = S();
    auto it = s.programs.find("");
    if (it != s.programs.end()) return it->second;
    auto built = Build(kPlainSource);
    if (!built) throw std::logic_error("the plain shader does not build: " + built.why());
    return s.programs.emplace("", Describe(*built)).first->second;
}

// The program of a shader; the plain one (said once) when its source is missing or broken.
Program& ProgramFor(const Shader* shader) {
    if (!shader || shader->name().empty()) return PlainProgram();
    auto& s = S();
    auto it = s.programs.find(shader->name());
    if (it != s.programs.end()) return it->second;
    // A shader that failed is not read or compiled again until the state is rebuilt, which also
    // keeps the error from being logged on every draw.
    if (s.failed.count(shader->name())) return PlainProgram();
    const std::string path = Shader::SourcePath(shader->name());
    std::ifstream in(path, std::ios::binary);
    std::string why;
    if (!in) {
        why = "its source " + path + " cannot be read";
    } else {
        std::stringstream text;
        text << in.rdbuf();
        auto built = Build(text.str());
        // The returned reference stays valid while other programs are added, because std::map does
        // not move its entries.
        if (built) return s.programs.emplace(shader->name(), Describe(*built)).first->second;
        why = built.why();
    }
    s.failed.insert(shader->name());
    Log::Error("Shader \"" + shader->name() + "\": " + why + "; drawn with the plain shader");
    return PlainProgram();
}

// ---- Textures and targets ---------------------------------------------------------------------

void SetSampling(FilterMode filter, bool repeat) {
    const GLint f = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    const GLint w = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
}

// Leaves the texture bound on the active unit, which BindUniforms and DrawSprite rely on. The
// pixels go up only when ApplyCount has changed, but sampling is set on every call because
// filterMode and wrapMode can change without an Apply.
GLuint TextureOf(const Texture2D& texture) {
    auto* gl = Slot<GLTexture>(texture.gpu());
    if (!gl->texture) glGenTextures(1, &gl->texture);
    glBindTexture(GL_TEXTURE_2D, gl->texture);
    if (gl->applyCount != texture.ApplyCount()) {
        gl->applyCount = texture.ApplyCount();
        const int w = texture.width(), h = texture.height();
        if (texture.format() == TextureFormat::RGBAFloat) {
            // A resize without Apply leaves the uploaded copy at its old size: it reads as
            // transparent (as GetUploadedPixel says), and GL must not read past it.
            const size_t bytes =
                static_cast<size_t>(w) * static_cast<size_t>(h) * 4 * sizeof(float);
            const auto& uploaded = texture.uploadedData();
            std::vector<uint8_t> clear;
            if (uploaded.size() != bytes) clear.assign(bytes, 0);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, w, h, 0, GL_RGBA, GL_FLOAT,
                         uploaded.size() == bytes ? uploaded.data() : clear.data());
        } else {
            std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const Color c = texture.GetUploadedPixel(x, y);
                    uint8_t* p = rgba.data() + (static_cast<size_t>(y) * w + x) * 4;
                    const float v[4] = {c.r, c.g, c.b, c.a};
                    // Clamps each channel and rounds to the nearest byte: 0.5 becomes 127.5 + 0.5
                    // = 128, and 1.2 becomes 255.
                    for (int k = 0; k < 4; ++k)
                        p[k] = static_cast<uint8_t>(std::clamp(v[k], 0.0f, 1.0f) * 255.0f + 0.5f);
                }
            }
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         rgba.data());
        }
    }
    SetSampling(texture.filterMode, texture.wrapMode == TextureWrapMode::Repeat);
    return gl->texture;
}

bool IsFloat(TextureFormat f) {
    return f == TextureFormat::RGBAFloat;
}

// The target's GL objects, with what changed in memory uploaded first.
GLTarget& TargetOf(const RenderTexture& target) {
    auto* gl = Slot<GLTarget>(target.gpu());
    const int w = target.width(), h = target.height();
    // Asked on every call, before the GL objects are looked at, so that the result also counts for
    // a target that already exists.
    bool upload = target.TakeCpuChanges();
    if (!gl->texture) {
        // Made while another target may be bound for drawing: that binding is kept.
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glGenTextures(1, &gl->texture);
        glBindTexture(GL_TEXTURE_2D, gl->texture);
        glTexImage2D(GL_TEXTURE_2D, 0, IsFloat(target.format()) ? GL_RGBA32F : GL_RGBA8, w, h, 0,
                     GL_RGBA, GL_FLOAT, nullptr);
        SetSampling(target.filterMode, false);
        glGenFramebuffers(1, &gl->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl->texture, 0);
        if (target.depth() > 0) {
            glGenRenderbuffers(1, &gl->depth);
            glBindRenderbuffer(GL_RENDERBUFFER, gl->depth);
            // Depth with a stencil for the sprite masks.
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      gl->depth);
        }
        // A new target is transparent black, as its pixels in memory are.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClearDepth(1.0);
        glClearStencil(0);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        // A texture older than this device (the one it was uploaded to went) keeps its picture
        // in memory only: it goes up again.
        const auto& pixels = target.cpuPixels();
        upload = upload || std::any_of(pixels.begin(), pixels.end(),
                                       [](const Color& c) { return c != Color::Clear(); });
    }
    if (upload) {
        const auto& pixels = target.cpuPixels();
        // Pixels in memory are four floats each whatever the target's format is; GL converts them
        // when the storage has 8 bits a channel.
        glBindTexture(GL_TEXTURE_2D, gl->texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_FLOAT, pixels.data());
    }
    return *gl;
}

// Reads the GPU picture back into pixels; Setup registers it with RenderTexture. When there is no
// device, or the target has no GL objects from the current one, it returns before touching pixels.
// It leaves the target bound as the read framebuffer.
void DownloadTarget(const RenderTexture& target, std::vector<Color>& pixels) {
    if (!GraphicsDevice::context()) return;
    auto* gl = dynamic_cast<GLTarget*>(target.gpu().get());
    if (!gl || !gl->framebuffer || gl->generation != GraphicsDevice::generation()) return;
    pixels.resize(static_cast<size_t>(target.width()) * target.height());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl->framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (IsFloat(target.format())) {
        glReadPixels(0, 0, target.width(), target.height(), GL_RGBA, GL_FLOAT, pixels.data());
        return;
    }
    std::vector<uint8_t> bytes(pixels.size() * 4);
    glReadPixels(0, 0, target.width(), target.height(), GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    // RGB24 targets are stored as RGBA8 on the GPU, so blending may have written some alpha; the
    // format has none, and it is reported as 1.
    const bool noAlpha = target.format() == TextureFormat::RGB24;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint8_t* p = bytes.data() + i * 4;
        pixels[i] = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, noAlpha ? 1.0f : p[3] / 255.0f};
    }
}

// Handed to ScreenPixels by FinishScreen. If the screen target has another size than the one asked
// for, pixels stays as it was.
void FetchScreen(std::vector<Color>& pixels, int width, int height) {
    const auto& screen = S().screen;
    if (!screen || screen->width() != width || screen->height() != height) return;
    DownloadTarget(*screen, pixels);
}

// ---- Drawing ----------------------------------------------------------------------------------

void Setup() {
    auto& s = S();
    if (s.generation == GraphicsDevice::generation() && s.vao) return;
    // The old names are dropped without GL deletes, because they belong to a context that is gone.
    // Shaders noted as failed are forgotten too and get another try.
    s = BackendState{};
    s.generation = GraphicsDevice::generation();
    glGenVertexArrays(1, &s.vao);
    // Core profile cannot draw without a vertex array object. This one stays bound, and each draw
    // sets its attributes anew.
    glBindVertexArray(s.vao);
    // Two triangles of x, y, u, v, 16 bytes a vertex. Clip-space (-1, -1) carries uv (0, 0), so a
    // blit keeps the picture upright.
    const float quad[] = {-1, -1, 0, 0, 1, -1, 1, 0, 1,  1, 1, 1,
                          -1, -1, 0, 0, 1, 1,  1, 1, -1, 1, 0, 1};
    glGenBuffers(1, &s.quad);
    glBindBuffer(GL_ARRAY_BUFFER, s.quad);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glGenBuffers(1, &s.stream);
    glGenBuffers(1, &s.streamIndices);
    glGenTextures(1, &s.white);
    glBindTexture(GL_TEXTURE_2D, s.white);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    SetSampling(FilterMode::Point, true);
    auto ui = Build(kUISource);
    if (!ui) throw std::logic_error("the UI shader does not build: " + ui.why());
    s.ui = Describe(*ui);
    auto sprite = Build(kSpriteSource);
    if (!sprite) throw std::logic_error("the sprite shader does not build: " + sprite.why());
    s.sprite = *sprite;
    s.spriteModel = glGetUniformLocation(s.sprite, "u_ObjectToWorld");
    s.spriteVP = glGetUniformLocation(s.sprite, "u_MatrixVP");
    s.spriteColor = glGetUniformLocation(s.sprite, "_Color");
    s.spriteTexture = glGetUniformLocation(s.sprite, "_MainTex");
    s.spriteCutoff = glGetUniformLocation(s.sprite, "_Cutoff");
    RenderTexture::SetDownload(&DownloadTarget);
}

void Upload(const float* m, GLint location) {
    glUniformMatrix4fv(location, 1, GL_FALSE, m);
}

// Binds the referenced texture on the active unit and stores its size in w and h. For an empty
// reference or a null pointer it returns 0, leaving the binding, w and h alone, so the caller's
// 1x1 defaults stand.
GLuint TextureRefName(const TextureRef& ref, int* w, int* h) {
    if (auto* t = std::get_if<std::shared_ptr<Texture2D>>(&ref); t && *t) {
        *w = (*t)->width();
        *h = (*t)->height();
        return TextureOf(**t);
    }
    if (auto* r = std::get_if<std::shared_ptr<RenderTexture>>(&ref); r && *r) {
        *w = (*r)->width();
        *h = (*r)->height();
        // Going through TargetOf creates the target or uploads memory changes if needed, so a
        // render texture nobody has drawn to can still be sampled.
        GLuint name = TargetOf(**r).texture;
        glBindTexture(GL_TEXTURE_2D, name);
        SetSampling((*r)->filterMode, false);
        return name;
    }
    return 0;
}

// Sets every uniform the program declares from the matrices, the material and the globals.
void BindUniforms(const Program& p, const Material* material, const Matrices& m, int targetW,
                  int targetH, const TextureRef* mainTexture) {
    static const int mainTexId = Shader::PropertyToID("_MainTex");
    glUseProgram(p.id);
    int unit = 0;
    // Texture sizes by property id, for the "_TexelSize" uniforms; programs have a few samplers.
    std::pair<int, std::pair<int, int>> sizes[8];
    int sized = 0;
    // Samplers go first, in a pass of their own: a _TexelSize uniform may be listed before its
    // sampler, and its value needs the size collected here.
    for (const auto& u : p.uniforms) {
        if (u.role != UniformRole::Sampler) continue;
        TextureRef ref;
        if (u.id == mainTexId && mainTexture) {
            // The caller's main texture, or white without one: a material's or a global
            // "_MainTex" is not what a blit's source or a UI batch shows.
            ref = *mainTexture;
        } else {
            if (material) ref = material->GetTexture(u.id);
            if (std::holds_alternative<std::monostate>(ref)) ref = Shader::GetGlobalTexture(u.id);
        }
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        int w = 1, h = 1;
        // Needed because the unit may still hold the texture of an earlier draw.
        if (!TextureRefName(ref, &w, &h)) glBindTexture(GL_TEXTURE_2D, S().white);
        // Only the first eight samplers have their size recorded; a _TexelSize uniform for a later
        // one gets the 1x1 default.
        if (sized < 8) sizes[sized++] = {u.id, {w, h}};
        glUniform1i(u.location, unit);
        ++unit;
    }
    // Back to unit 0, so that later texture binds do not disturb the units just filled.
    glActiveTexture(GL_TEXTURE0);
    for (const auto& u : p.uniforms) {
        switch (u.role) {
            case UniformRole::ObjectToWorld:
                Upload(m.model.data(), u.location);
                break;
            case UniformRole::MatrixV:
                Upload(m.view.data(), u.location);
                break;
            case UniformRole::MatrixP:
                Upload(m.projection.data(), u.location);
                break;
            case UniformRole::MatrixVP: {
                const Matrix4x4 vp = m.projection * m.view;
                Upload(vp.data(), u.location);
                break;
            }
            case UniformRole::Float:
                // The material's map is checked first so that a stored 0 still wins over a global
                // value.
                glUniform1f(u.location, material && material->floats().count(u.id)
                                            ? material->GetFloat(u.id)
                                            : Shader::GetGlobalFloat(u.id));
                break;
            case UniformRole::ScreenParams: {
                const float w = static_cast<float>(targetW), h = static_cast<float>(targetH);
                glUniform4f(u.location, w, h, 1.0f + 1.0f / w, 1.0f + 1.0f / h);
                break;
            }
            case UniformRole::ScreenSize:
                glUniform2f(u.location, static_cast<float>(targetW), static_cast<float>(targetH));
                break;
            case UniformRole::TexelSize: {
                int w = 1, h = 1;
                for (int i = 0; i < sized; ++i) {
                    if (sizes[i].first == u.texelSizeOf) std::tie(w, h) = sizes[i].second;
                }
                // For a 256x128 texture this gives (1/256, 1/128, 256, 128).
                glUniform4f(u.location, 1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h),
                            static_cast<float>(w), static_cast<float>(h));
                break;
            }
            case UniformRole::Color:
            case UniformRole::Vector: {
                Vector4 v;
                if (material && material->vectors().count(u.id)) {
                    v = material->GetVector(u.id);
                } else if (u.role == UniformRole::Color) {
                    v = {1, 1, 1, 1};  // a material without a colour draws its texture as it is
                } else {
                    v = Shader::GetGlobalVector(u.id);
                }
                glUniform4f(u.location, v.x, v.y, v.z, v.w);
                break;
            }
            case UniformRole::Sampler:
            case UniformRole::Other:
                break;
        }
    }
}

// Points an attribute at a tightly packed float buffer, or gives every vertex the same constant.
// The constant must have four floats, as glVertexAttrib4fv reads that many.
void Attribute(GLuint index, GLuint buffer, int components, bool present, const float* constant) {
    if (present) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, 0, nullptr);
    } else {
        glDisableVertexAttribArray(index);
        glVertexAttrib4fv(index, constant);
    }
}

template <class T>
void Fill(GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(),
                 GL_STATIC_DRAW);
}

// Refills the buffers when the mesh version has changed. Optional arrays count only if they have
// exactly one entry per vertex; otherwise DrawMesh uses a constant in their place, so a short
// array is never read past its end.
GLMesh& MeshOf(const Mesh& mesh) {
    auto* gl = Slot<GLMesh>(mesh.gpu());
    if (gl->version == mesh.version()) return *gl;
    gl->version = mesh.version();
    if (!gl->buffers[0]) glGenBuffers(4, gl->buffers);
    if (!gl->indices) glGenBuffers(1, &gl->indices);
    const int n = mesh.vertexCount();
    gl->vertexCount = n;
    Fill(gl->buffers[0], mesh.vertices());
    gl->hasNormals = static_cast<int>(mesh.normals().size()) == n;
    if (gl->hasNormals) Fill(gl->buffers[1], mesh.normals());
    gl->hasUVs = static_cast<int>(mesh.uv().size()) == n;
    if (gl->hasUVs) Fill(gl->buffers[2], mesh.uv());
    gl->hasColors = static_cast<int>(mesh.colors().size()) == n;
    if (gl->hasColors) Fill(gl->buffers[3], mesh.colors());
    // Only the faces whose vertices are all there (vertices set after the triangles may be
    // fewer): the GPU must not read past the vertex buffers.
    std::vector<uint32_t> indices;
    indices.reserve(mesh.triangles().size());
    const auto& faces = mesh.triangles();
    // Steps by whole triangles and ignores one or two indices left over. With 4 vertices, face (0,
    // 1, 2) is kept and face (2, 3, 4) is skipped.
    for (size_t i = 0; i + 2 < faces.size(); i += 3) {
        if (faces[i] >= n || faces[i + 1] >= n || faces[i + 2] >= n) continue;
        for (size_t k = 0; k < 3; ++k) indices.push_back(static_cast<uint32_t>(faces[i + k]));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    gl->indexCount = static_cast<GLsizei>(indices.size());
    return *gl;
}

const float kWhite[4] = {1, 1, 1, 1};
const float kZero[4] = {0, 0, 0, 0};
// The normal given to vertices that have none: towards negative z.
const float kBack[4] = {0, 0, -1, 0};

// Draws with the program and uniforms already set by BindUniforms. Vertex colours come from
// colorStream if it has one for every vertex of the mesh, otherwise from the mesh itself, and are
// white if it has none either.
void DrawMesh(const Mesh& mesh, const Mesh* colorStream) {
    GLMesh& gl = MeshOf(mesh);
    if (gl.indexCount == 0) return;
    Attribute(0, gl.buffers[0], 3, true, kZero);
    Attribute(1, gl.buffers[1], 3, gl.hasNormals, kBack);
    Attribute(2, gl.buffers[2], 2, gl.hasUVs, kZero);
    const GLMesh* colors = &gl;
    if (colorStream) {
        GLMesh& extra = MeshOf(*colorStream);
        if (extra.hasColors && static_cast<int>(colorStream->colors().size()) == gl.vertexCount)
            colors = &extra;
    }
    Attribute(3, colors->buffers[3], 4, colors->hasColors, kWhite);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indices);
    glDrawElements(GL_TRIANGLES, gl.indexCount, GL_UNSIGNED_INT, nullptr);
}

// The object's placement through its chain of parents.
Matrix4x4 ModelOf(const Transform* t) {
    Matrix4x4 m = Matrix4x4::Identity();
    for (; t; t = t->parent())
        m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale()) * m;
    return m;
}

// Nine tightly packed floats, 36 bytes. DrawStream names the offsets by hand: position at 0, uv at
// 12, colour at 20. Changing the fields means changing those too.
struct StreamVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

// Replaces the shared stream buffers with this geometry and draws it at once. The caller must have
// set the program and uniforms. Nothing needs to outlive the call, because glBufferData copies the
// data.
void DrawStream(const std::vector<StreamVertex>& vertices, const std::vector<uint32_t>& indices) {
    auto& s = S();
    glBindBuffer(GL_ARRAY_BUFFER, s.stream);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(StreamVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    const GLsizei stride = sizeof(StreamVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glDisableVertexAttribArray(1);
    glVertexAttrib4fv(1, kBack);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(20));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.streamIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
}

// A band through the line's points facing the camera, as world-space triangles.
void DrawLine(const LineRenderer& line, const Vector3& cameraPosition) {
    const auto& points = line.positions();
    // A line needs two points; this also keeps n - 1 below from being zero.
    if (points.size() < 2) return;
    const Matrix4x4 model = line.useWorldSpace ? Matrix4x4::Identity() : ModelOf(line.transform());
    std::vector<Vector3> world;
    world.reserve(points.size());
    for (const auto& p : points) world.push_back(model.MultiplyPoint3x4(p));
    std::vector<StreamVertex> vertices;
    std::vector<uint32_t> indices;
    const size_t n = world.size();
    for (size_t i = 0; i < n; ++i) {
        // The direction runs from the previous point to the next, with the ends using themselves
        // in place of the missing neighbour. At a corner this averages the two segments, so the
        // band bends without a gap.
        const Vector3 along = world[std::min(i + 1, n - 1)] - world[i > 0 ? i - 1 : 0];
        // Perpendicular to both the line and the view towards this point, which turns the band's
        // flat side to the camera.
        Vector3 side = Vector3::Cross(along, cameraPosition - world[i]).Normalized();
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // Width runs evenly by point index, not by length. From width 2 to 4, the middle one of
        // three points has t = 0.5, width 3 and half = 1.5.
        const float half = 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * t);
        const Color c = Color::LerpUnclamped(line.startColor, line.endColor, t);
        for (float sgn : {-1.0f, 1.0f}) {
            const Vector3 p = world[i] + side * (half * sgn);
            vertices.push_back({p.x, p.y, p.z, t, sgn > 0 ? 1.0f : 0.0f, c.r, c.g, c.b, c.a});
        }
        if (i + 1 < n) {
            // Point i owns vertices 2i and 2i + 1. The first segment uses 0, 1, 3 and 0, 3, 2,
            // sharing vertices 2 and 3 with the segment after it.
            const auto k = static_cast<uint32_t>(i * 2);
            indices.insert(indices.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
        }
    }
    DrawStream(vertices, indices);
}

// The sprite's rectangle in its object's plane (pivot at the origin, mirrored across it when
// flipped) with the texture's part of it, through the sprite program.
void DrawSprite(const Sprite& sprite, const Transform* transform, const Matrices& m,
                const Color& color, float cutoff, bool flipX, bool flipY) {
    const auto& texture = sprite.texture();
    // A sprite without a texture draws nothing, also when it serves as a mask.
    if (!texture) return;
    auto& s = S();
    glUseProgram(s.sprite);
    const Matrix4x4 model = ModelOf(transform);
    const Matrix4x4 vp = m.projection * m.view;
    Upload(model.data(), s.spriteModel);
    Upload(vp.data(), s.spriteVP);
    glUniform4f(s.spriteColor, color.r, color.g, color.b, color.a);
    glUniform1f(s.spriteCutoff, cutoff);
    glActiveTexture(GL_TEXTURE0);
    TextureOf(*texture);
    glUniform1i(s.spriteTexture, 0);
    const Rect& r = sprite.rect();
    const Vector2 pivot = sprite.pivot();
    const float ppu = sprite.pixelsPerUnit();
    const float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
    // Corners are measured from the pivot in pixels and divided by pixels per unit. A width of
    // 100, pivot.x of 25 and 100 pixels per unit give -0.25 to 0.75; flipped, they give 0.25 to
    // -0.75. Flipping reverses the winding, which is harmless because DrawRenderers turns face
    // culling off.
    const float x0 = sx * -pivot.x / ppu, x1 = sx * (r.width - pivot.x) / ppu;
    const float y0 = sy * -pivot.y / ppu, y1 = sy * (r.height - pivot.y) / ppu;
    const float tw = static_cast<float>(texture->width()),
                th = static_cast<float>(texture->height());
    // The rectangle is in texels of the whole texture: x = 64 and width 32 in a texture 256 wide
    // give u from 0.25 to 0.375.
    const float u0 = r.x / tw, u1 = (r.x + r.width) / tw;
    const float v0 = r.y / th, v1 = (r.y + r.height) / th;
    const std::vector<StreamVertex> vertices = {{x0, y0, 0, u0, v0, 1, 1, 1, 1},
                                                {x1, y0, 0, u1, v0, 1, 1, 1, 1},
                                                {x1, y1, 0, u1, v1, 1, 1, 1, 1},
                                                {x0, y1, 0, u0, v1, 1, 1, 1, 1}};
    DrawStream(vertices, {0, 1, 2, 0, 2, 3});
}

// What DrawRenderers needs to sort one renderer. The distance is squared, which orders the same
// way as the real one and saves a square root.
struct DrawItem {
    const Renderer* renderer;
    const Material* material;
    int queue;
    float distance;
    int order;
};

// The layer selects one bit of the culling mask: layer 3 is seen when the bit of value 8 is set.
// Layers outside 0 to 31 are seen by no camera, which also keeps the shift within the width of the
// mask.
bool SeenBy(const Camera& camera, const GameObject* object) {
    const int layer = object->layer();
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(camera.cullingMask) >> layer) & 1u);
}

// The target bound for drawing and its size. The pointer is used for comparison and owns nothing;
// it is null when no target is known to be bound.
struct CurrentTarget {
    const RenderTexture* texture = nullptr;
    int width = 0;
    int height = 0;
};

CurrentTarget& Bound() {
    static CurrentTarget bound;
    return bound;
}

const RenderTexture& CameraTargetOf(const Camera& camera) {
    return camera.targetTexture ? *camera.targetTexture : *GLBackend::ScreenTarget();
}

// The camera's pixel rectangle as GL takes it. A rectangle of no or negative size is empty: GL
// refuses negative sizes and would keep the previous camera's viewport and scissor box.
struct PixelBox {
    GLint x, y;
    GLsizei width, height;
};
// The origin is cut to whole pixels and the size rounded to the nearest: a width of 99.6 gives
// 100.
PixelBox BoxOf(const Camera& camera) {
    const Rect r = camera.pixelRect();
    return {static_cast<GLint>(r.x), static_cast<GLint>(r.y),
            std::max(0, static_cast<GLsizei>(r.width + 0.5f)),
            std::max(0, static_cast<GLsizei>(r.height + 0.5f))};
}

// The single place that binds a target and records it in Bound together. Code that binds
// framebuffers in another way has to clear Bound afterwards, as Blit does.
void BindForDrawing(const RenderTexture& target) {
    GLTarget& gl = TargetOf(target);
    glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer);
    Bound() = {&target, target.width(), target.height()};
}

}  // namespace

// Ensure comes first, since Setup makes GL calls and compares the device's generation. When it
// returns false, callers must issue no GL calls.
bool GLBackend::Ready() {
    if (!GraphicsDevice::Ensure()) return false;
    Setup();
    return true;
}

// Returns the screen's target, made anew when the resolution has changed; the old picture is not
// carried over. Sides are kept between 1 and the largest texture size, so a 0-wide screen still
// gives a valid target.
const std::shared_ptr<RenderTexture>& GLBackend::ScreenTarget() {
    auto& screen = S().screen;
    const int w = std::clamp(Screen::width(), 1, Texture2D::kMaxSize);
    const int h = std::clamp(Screen::height(), 1, Texture2D::kMaxSize);
    if (!screen || screen->width() != w || screen->height() != h) {
        screen = std::make_shared<RenderTexture>(w, h, 24, TextureFormat::RGBA32);
        screen->TakeCpuChanges();  // a new screen starts cleared on the GPU, nothing to upload
    }
    return screen;
}

// Clears the whole screen target to opaque black, whatever rectangles the cameras use. The scissor
// test and the write masks are reset first because they limit what glClear touches.
void GLBackend::ClearScreen() {
    if (!Ready()) return;
    BindForDrawing(*ScreenTarget());
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, Bound().width, Bound().height);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClearStencil(0);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Binds the camera's target and clears the camera's own rectangle. The scissor box is what limits
// the clear, as glClear ignores the viewport, so cameras sharing a target leave each other's areas
// alone.
void GLBackend::BeginCamera(const Camera& camera) {
    if (!Ready()) return;
    BindForDrawing(CameraTargetOf(camera));
    const PixelBox box = BoxOf(camera);
    glViewport(box.x, box.y, box.width, box.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.width, box.height);
    GLbitfield mask = 0;
    const bool overlay = camera.renderType == CameraRenderType::Overlay;
    // Skybox clears to the background colour as SolidColor does. An overlay camera keeps the
    // colours beneath it but still clears depth and stencil, so what lies below cannot hide its
    // objects.
    if (!overlay && (camera.clearFlags == CameraClearFlags::SolidColor ||
                     camera.clearFlags == CameraClearFlags::Skybox)) {
        const Color c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (overlay || camera.clearFlags != CameraClearFlags::Nothing)
        mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    glClearDepth(1.0);
    glClearStencil(0);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    if (mask) glClear(mask);
    glDisable(GL_SCISSOR_TEST);
}

// Draws one half of what the camera sees: queues below 2500 when transparent is false, the rest
// when it is true. It collects and sorts the renderers, sets the depth and blend state, draws them
// one by one and finally resets that state for whoever draws next.
void GLBackend::DrawRenderers(const Camera& camera, bool transparent) {
    if (!Ready()) return;
    auto* engine = Engine::TryCurrent();
    if (!engine) return;
    const RenderTexture& target = CameraTargetOf(camera);
    // A blit since BeginCamera has cleared Bound, so the target is bound again here, without
    // clearing what is already drawn. The viewport below is set anew for the same reason.
    if (Bound().texture != &target) BindForDrawing(target);
    const PixelBox box = BoxOf(camera);
    glViewport(box.x, box.y, box.width, box.height);
    const Vector3 eye = camera.transform() ? camera.transform()->position() : Vector3::Zero();
    std::vector<DrawItem> items;
    std::vector<const SpriteMask*> masks;
    bool masked = false;
    int order = 0;
    for (auto* renderer : engine->FindObjectsOfType<Renderer>()) {
        if (!renderer->isActiveAndEnabled() || !SeenBy(camera, renderer->gameObject())) continue;
        // Masks are gathered apart and never become draw items, so they add no colour and need no
        // place in the order. Those without a sprite are left out.
        if (auto* mask = dynamic_cast<const SpriteMask*>(renderer)) {
            if (mask->sprite) masks.push_back(mask);
            continue;
        }
        const Material* material = renderer->material.get();
        int queue = material ? material->renderQueue : Material::kOpaqueQueue;
        if (auto* sprite = dynamic_cast<const SpriteRenderer*>(renderer)) {
            // Sprites blend: they draw in the transparent queues whatever their material says.
            if (queue < 2500) queue = Material::kTransparentQueue;
            masked |= transparent && sprite->maskInteraction != SpriteMaskInteraction::None;
        }
        if ((queue >= 2500) != transparent) continue;
        const Vector3 p =
            renderer->transform() ? renderer->transform()->position() : Vector3::Zero();
        items.push_back({renderer, material, queue, (p - eye).SqrMagnitude(), order++});
    }
    // Queue first, then sortingOrder, then distance. Transparent items go back to front, so nearer
    // ones blend over farther ones; opaque items go front to back, so the depth test can reject
    // hidden pixels early. The stable sort keeps equal items in the order they were found, which
    // stops them from swapping between frames.
    std::stable_sort(items.begin(), items.end(), [&](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        return transparent ? a.distance > b.distance : a.distance < b.distance;
    });
    const bool depth = target.depth() > 0;
    if (depth) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // Transparent items are tested against depth but do not write it, so one blended surface does
    // not cut away another.
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    if (transparent) {
        glEnable(GL_BLEND);
        // Colour blends by the source's alpha; alpha composites "over", so what is drawn on an
        // opaque target leaves it opaque.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
    Matrices m;
    m.view = camera.worldToCameraMatrix();
    m.projection = camera.projectionMatrix();
    // Masks live in the stencil bits that share the depth buffer. Without that buffer, or with no
    // sprite in this pass asking for masks, sprites draw unmasked.
    const bool stencil = depth && masked;
    // The masks whose areas the stencil holds (1 inside them), redrawn whenever a sprite asks
    // for another set: masks with a custom range act only on the sorting orders in it.
    std::vector<const SpriteMask*> stencilled;
    // Needed beside the list, because an empty set of masks equals the initial empty list while
    // the stencil may still hold the marks of an earlier pass.
    bool stencilReady = false;
    // Clears the stencil inside the camera's rectangle and writes 1 wherever a mask keeps a texel,
    // so overlapping masks form one joint area. Colour writes and the depth test are off
    // meanwhile: masks stay invisible and objects in front do not cut them. Afterwards the stencil
    // is read-only, so sprites cannot alter it.
    auto stencilMasks = [&](const std::vector<const SpriteMask*>& use) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x, box.y, box.width, box.height);
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDisable(GL_DEPTH_TEST);
        for (const auto* mask : use)
            DrawSprite(*mask->sprite, mask->transform(), m, Color{1, 1, 1, 1},
                       std::clamp(mask->alphaCutoff, 0.0f, 1.0f), false, false);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        glStencilMask(0);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glDisable(GL_STENCIL_TEST);
        stencilled = use;
        stencilReady = true;
    };
    for (const auto& item : items) {
        if (auto* sprite = dynamic_cast<const SpriteRenderer*>(item.renderer)) {
            if (!sprite->sprite) continue;
            const auto interaction = sprite->maskInteraction;
            if (stencil && interaction != SpriteMaskInteraction::None) {
                std::vector<const SpriteMask*> use;
                for (const auto* mask : masks) {
                    if (mask->Affects(sprite->sortingOrder)) use.push_back(mask);
                }
                // Neighbouring sprites that ask for the same masks reuse the stencil; the lists
                // compare equal because both follow the order of masks.
                if (!stencilReady || use != stencilled) stencilMasks(use);
                glEnable(GL_STENCIL_TEST);
                // Inside means the stencil is 1, outside that it is not. With no mask acting on
                // the sprite the stencil is all 0, so an inside sprite vanishes and an outside one
                // is drawn whole.
                glStencilFunc(interaction == SpriteMaskInteraction::VisibleInsideMask ? GL_EQUAL
                                                                                      : GL_NOTEQUAL,
                              1, 0xFF);
            } else {
                glDisable(GL_STENCIL_TEST);
            }
            // Alpha is never as low as the cut-off of -1, so the shader discards nothing and faint
            // texels still blend.
            DrawSprite(*sprite->sprite, sprite->transform(), m, sprite->color, -1.0f, sprite->flipX,
                       sprite->flipY);
            continue;
        }
        glDisable(GL_STENCIL_TEST);
        const Program& program = ProgramFor(item.material ? item.material->shader.get() : nullptr);
        if (auto* line = dynamic_cast<const LineRenderer*>(item.renderer)) {
            // DrawLine produces points already in world space, so the model matrix must not move
            // them again.
            m.model = Matrix4x4::Identity();
            BindUniforms(program, item.material, m, target.width(), target.height(), nullptr);
            DrawLine(*line, eye);
            continue;
        }
        auto* meshRenderer = dynamic_cast<const MeshRenderer*>(item.renderer);
        if (!meshRenderer) continue;
        auto* filter = meshRenderer->gameObject()->GetComponent<MeshFilter>();
        // A mesh renderer draws only with a MeshFilter that holds a mesh; any other kind of
        // renderer was skipped just above.
        if (!filter || !filter->mesh) continue;
        m.model = ModelOf(meshRenderer->transform());
        BindUniforms(program, item.material, m, target.width(), target.height(), nullptr);
        DrawMesh(*filter->mesh, meshRenderer->additionalVertexStreams.get());
    }
    // Leaves the write masks open, since later clears depend on them.
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

// Closes the camera's drawing: marks its target as newer on the GPU than in memory, and forgets
// the binding so that the next user binds for itself.
void GLBackend::EndCamera(const Camera& camera) {
    CameraTargetOf(camera).MarkGpuNewer();
    Bound() = {};
}

// Copies source to destination, stretched if the sizes differ, or draws it through the material's
// shader as _MainTex. Returns false only when there is no device to draw with.
bool GLBackend::Blit(const RenderTexture& source, const RenderTexture& destination,
                     const Material* material) {
    if (!Ready()) return false;
    if (&source == &destination) {
        // A picture cannot be read while it is drawn: go through a copy.
        auto copy = RenderTexture::GetTemporary(source.descriptor());
        // The copy takes over the filter mode, so the material samples it as it would have sampled
        // the source.
        copy->filterMode = source.filterMode;
        Blit(source, *copy, nullptr);
        Blit(*copy, destination, material);
        RenderTexture::ReleaseTemporary(copy);
        return true;
    }
    GLTarget& from = TargetOf(source);
    GLTarget& to = TargetOf(destination);
    // The scissor test would cut both the framebuffer blit and the quad, and blending would mix in
    // the destination's old picture.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    if (!material) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.framebuffer);
        // Equal sizes need no filtering and copy texel for texel.
        const GLenum filter =
            source.width() == destination.width() && source.height() == destination.height()
                ? GL_NEAREST
                : GL_LINEAR;
        glBlitFramebuffer(0, 0, source.width(), source.height(), 0, 0, destination.width(),
                          destination.height(), GL_COLOR_BUFFER_BIT, filter);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, to.framebuffer);
        glViewport(0, 0, destination.width(), destination.height());
        const Program& program = ProgramFor(material->shader.get());
        // A TextureRef wants a shared pointer, but the caller owns the source. Aliasing an empty
        // owner gives a pointer that counts nothing and deletes nothing; it must not outlive this
        // call.
        std::shared_ptr<RenderTexture> keep(std::shared_ptr<RenderTexture>{},
                                            const_cast<RenderTexture*>(&source));
        const TextureRef main = keep;
        BindUniforms(program, material, Matrices{}, destination.width(), destination.height(),
                     &main);
        glBindBuffer(GL_ARRAY_BUFFER, S().quad);
        glEnableVertexAttribArray(0);
        // Each quad vertex is 16 bytes: two floats of position, then uv at offset 8. GL fills in z
        // = 0 and w = 1 for the missing components.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
        glDisableVertexAttribArray(1);
        glVertexAttrib4fv(1, kBack);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(8));
        glDisableVertexAttribArray(3);
        glVertexAttrib4fv(3, kWhite);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    // The framebuffer was bound here without BindForDrawing, so both the binding and Bound are
    // cleared.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    destination.MarkGpuNewer();
    Bound() = {};
    return true;
}

// Draws the batches in the order given, blended over the screen target, so later ones cover
// earlier ones. Depth is not involved.
void GLBackend::DrawUI(const std::vector<UIBatch>& batches) {
    if (batches.empty() || !Ready()) return;
    const RenderTexture& screen = *ScreenTarget();
    BindForDrawing(screen);
    glViewport(0, 0, screen.width(), screen.height());
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    std::vector<StreamVertex> vertices;
    for (const auto& batch : batches) {
        if (batch.vertices.empty() || batch.indices.empty()) continue;
        TextureRef texture;
        // When a batch names both kinds of texture, the render texture wins. With neither, the
        // empty reference makes BindUniforms use white, and the vertex colours show alone.
        if (batch.texture) texture = std::const_pointer_cast<Texture2D>(batch.texture);
        if (batch.renderTexture)
            texture = std::const_pointer_cast<RenderTexture>(batch.renderTexture);
        // Comes before the scissor is set: binding a render texture can create its target, which
        // turns the scissor test off.
        BindUniforms(S().ui, nullptr, Matrices{}, screen.width(), screen.height(), &texture);
        if (batch.clip) {
            glEnable(GL_SCISSOR_TEST);
            // Negative sizes become 0, which clips everything; GL would reject them and keep the
            // previous batch's box.
            glScissor(batch.clip->x, batch.clip->y, std::max(0, batch.clip->width),
                      std::max(0, batch.clip->height));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        vertices.clear();
        for (const auto& v : batch.vertices)
            vertices.push_back({v.position.x, v.position.y, 0.0f, v.uv.x, v.uv.y, v.color.r,
                                v.color.g, v.color.b, v.color.a});
        DrawStream(vertices, batch.indices);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    screen.MarkGpuNewer();
}

// Ends the frame: presents the screen target if the context shows frames, then registers
// FetchScreen so the screen's pixels can be read back. It does not call Ready, so without a device
// it does nothing. A screen target that was never drawn to has no GL objects and is not presented.
void GLBackend::FinishScreen() {
    if (!GraphicsDevice::context()) return;
    const auto& screen = ScreenTarget();
    auto* gl = dynamic_cast<GLTarget*>(screen->gpu().get());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Bound() = {};
    if (gl && GraphicsDevice::context()->showsFrames())
        GraphicsDevice::context()->Present(gl->framebuffer, screen->width(), screen->height());
    ScreenPixels::MarkDrawn(&FetchScreen);
}

// Reads a target as tightly packed RGB bytes with the top row first. It returns false, leaving rgb
// alone, when the target has no GL objects on the current device.
bool GLBackend::ReadRGB(const RenderTexture& target, std::vector<uint8_t>& rgb) {
    if (!GraphicsDevice::context()) return false;
    auto* gl = dynamic_cast<GLTarget*>(target.gpu().get());
    if (!gl || !gl->framebuffer || gl->generation != GraphicsDevice::generation()) return false;
    const int w = target.width(), h = target.height();
    const size_t row = static_cast<size_t>(w) * 3;
    rgb.resize(row * h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl->framebuffer);
    // Rows of three bytes a pixel need not be a multiple of 4 long: a width of 5 gives 15 bytes,
    // which the usual alignment would pad to 16, writing past the end of rgb.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL rows run bottom up.
    std::vector<uint8_t> swap(row);
    // Swaps rows from both ends towards the middle. With 5 rows, 0 trades with 4 and 1 with 3,
    // while row 2 stays.
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* top = rgb.data() + static_cast<size_t>(y) * row;
        uint8_t* bottom = rgb.data() + static_cast<size_t>(h - 1 - y) * row;
        std::copy(top, top + row, swap.data());
        std::copy(bottom, bottom + row, top);
        std::copy(swap.data(), swap.data() + row, bottom);
    }
    return true;
}

// Frees the shared GL objects, and must run while their context is still the device's; otherwise
// the names are only forgotten.
void GLBackend::Release() {
    auto& s = S();
    if (s.generation == GraphicsDevice::generation() && GraphicsDevice::context()) {
        for (auto& [name, program] : s.programs) glDeleteProgram(program.id);
        if (s.ui.id) glDeleteProgram(s.ui.id);
        if (s.sprite) glDeleteProgram(s.sprite);
        const GLuint buffers[3] = {s.quad, s.stream, s.streamIndices};
        glDeleteBuffers(3, buffers);
        glDeleteTextures(1, &s.white);
        glDeleteVertexArrays(1, &s.vao);
    }
    // Also lets go of the screen target, whose GLTarget deletes its own names if its device is
    // still live.
    s = BackendState{};
    Bound() = {};
    // DownloadTarget is unregistered until Setup installs it again.
    RenderTexture::SetDownload(nullptr);
}

}  // namespace engine
