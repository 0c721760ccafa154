// The OpenGL 3.3 renderer: lit instanced meshes, camera-facing lines and canvases.
#include "engine/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace detail {
// GL names of textures that are gone, waiting for a moment when the context can be used.
// DropFreedTextures empties the list.
std::vector<uint32_t>& PendingTextureDeletes();
}

namespace {

// The lit shaders come in three builds: with a texture; without one for plain colours, which
// skips the texture fetch and the uv varying (most of the world is plain colours); and plain
// colours on a flat-faced mesh's shared corners (see GpuMesh::flat).
// Small meshes are uploaded as several copies, each vertex tagged with its copy, so that one
// instance of the draw covers several renderers: the software rasteriser pays a fixed cost per
// instance. Per-renderer data is read from a buffer texture, kInstanceTexels texels each.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in float aCopy;
#ifdef FLAT
out vec3 vWorld;
#else
layout(location = 1) in vec3 aNormal;
out vec3 vNormal;
#endif
#ifdef TEXTURED
layout(location = 2) in vec2 aUV;
out vec2 vUV;
#endif
uniform mat4 uViewProj;
uniform samplerBuffer uInstances;
uniform int uFirst;   // this draw's first renderer in the buffer
uniform int uCopies;  // mesh copies in one instance
flat out vec4 vColor;
void main() {
    int base = (uFirst + gl_InstanceID * uCopies + int(aCopy)) * 5;
    vec4 iRow0 = texelFetch(uInstances, base);
    vec4 iRow1 = texelFetch(uInstances, base + 1);
    vec4 iRow2 = texelFetch(uInstances, base + 2);
    vec4 iColor = texelFetch(uInstances, base + 3);
    vec4 p = vec4(aPos, 1.0);
    vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    gl_Position = uViewProj * vec4(world, 1.0);
#ifdef FLAT
    vWorld = world;
#else
    // (R S)^-T n = R S^-1 n = M (n / s^2): exact for a rotation and scale, no inverse needed.
    // s^2 holds the squared lengths of the matrix columns.
    vec3 s2 = iRow0.xyz * iRow0.xyz + iRow1.xyz * iRow1.xyz + iRow2.xyz * iRow2.xyz;
    vec3 n = aNormal / max(s2, vec3(1e-12));
    vNormal = vec3(dot(iRow0.xyz, n), dot(iRow1.xyz, n), dot(iRow2.xyz, n));
#endif
#ifdef TEXTURED
    vec4 iUvST = texelFetch(uInstances, base + 4);
    vec2 uv = aUV * iUvST.xy + iUvST.zw;
    vUV = vec2(uv.x, 1.0 - uv.y);
#endif
    vColor = iColor;
}
)";

// FLAT draws meshes whose faces are flat from shared corners: the face normal comes from how
// the world position changes across the screen. Window y runs up and the world is
// left-handed, so dFdy x dFdx points out of the face towards the viewer.
const char* kLitFragment = R"(
#ifdef FLAT
in vec3 vWorld;
#else
in vec3 vNormal;
#endif
flat in vec4 vColor;
#ifdef TEXTURED
in vec2 vUV;
uniform sampler2D uTex;
#endif
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 outColor;
void main() {
#ifdef TEXTURED
    vec4 c = vColor * texture(uTex, vUV);
#else
    vec4 c = vColor;
#endif
#ifdef FLAT
    vec3 n = cross(dFdy(vWorld), dFdx(vWorld));
    n *= inversesqrt(max(dot(n, n), 1e-30));
#else
    vec3 n = normalize(vNormal);
#endif
    float nl = max(dot(n, uLightDir), 0.0);
    outColor = vec4(c.rgb * (uAmbient + uLightColor * nl), c.a);
}
)";

// Shared by lines and canvases. Canvas vertices send only x and y; GL fills in z = 0 for the
// missing component.
const char* kUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = uMvp * vec4(aPos, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

// The first uploaded pixel row sits at t = 0 in GL but is the top of the image, while v grows
// upwards from the bottom. Turning v over here makes v = 0.25 sample at 0.75. No light is applied.
const char* kUnlitFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 outColor;
void main() { outColor = vColor * texture(uTex, vec2(vUV.x, 1.0 - vUV.y)); }
)";

// Returns 0 on failure, with the compiler's log in `error` (cut to the buffer's size) and the
// shader object already deleted.
GLuint Compile(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Builds a program, or logs the reason and returns 0. The header goes in front of both sources
// because #version has to come first; the unlit sources carry their own and pass none.
GLuint Link(const char* vs, const char* fs, const char* label, const char* header = "") {
    std::string error;
    const std::string vsText = std::string(header) + vs, fsText = std::string(header) + fs;
    GLuint v = Compile(GL_VERTEX_SHADER, vsText.c_str(), error);
    // The fragment shader is not compiled after a vertex failure, so `error` still holds the first
    // problem.
    GLuint f = v ? Compile(GL_FRAGMENT_SHADER, fsText.c_str(), error) : 0;
    if (!v || !f) {
        Log::Error(fmt::format("{} shader: {}", label, error));
        if (v) glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(fmt::format("{} shader link: {}", label, log));
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Texels of one renderer in the instance buffer texture (see Instance), and how many vertices
// one instance of a batched draw may hold.
constexpr int kInstanceTexels = 5;
constexpr size_t kBatchVertices = 3072;
// Limits the repeats of tiny meshes: 4 vertices would otherwise be stored 768 times.
constexpr uint32_t kMaxCopies = 128;

// The field order is fixed by SetUnlitAttributes: position at byte 0, uv at 12, colour at 20, 24
// bytes in all.
struct LineVertex {
    float x, y, z, u, v;
    uint32_t rgba;
};

// A mask of 5 has bits 0 and 2 set and shows layers 0 and 2; -1 shows all 32. Layers outside 0 to
// 31 have no bit and are not drawn; testing that first also keeps the shift in range.
bool Culls(const Camera& cam, int layer) {
    return layer < 0 || layer > 31 || (cam.cullingMask & (1 << layer)) == 0;
}

// The six planes of a view-projection's clip volume, normalised, inside where a.p + w >= 0.
// A plane that cannot be normalised is left out, so it culls nothing.
int FrustumPlanes(const Matrix4x4& vp, Vector4 (&planes)[6]) {
    int n = 0;
    // A point is inside when -w <= x <= w in clip space, and likewise for y and z. As clip x is
    // row 0 times the point and w is row 3, the sum and the difference of the two rows are the two
    // planes of that axis.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            Vector4 p{vp.at(3, 0) + sign * vp.at(axis, 0), vp.at(3, 1) + sign * vp.at(axis, 1),
                      vp.at(3, 2) + sign * vp.at(axis, 2), vp.at(3, 3) + sign * vp.at(axis, 3)};
            float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            // Written as a negated comparison so that a NaN length is skipped too.
            if (!(len > 1e-20f) || !std::isfinite(len)) continue;
            planes[n++] = {p.x / len, p.y / len, p.z / len, p.w / len};
        }
    }
    // Entries from n onwards are not set, so callers must pass the count along with the planes.
    return n;
}

// False only when the box lies wholly outside one plane (with a hair of slack, so rounding
// never drops a box that touches the view); a NaN box is kept.
bool InFrustum(const Vector4 (&planes)[6], int count, Vector3 c, Vector3 e) {
    for (int i = 0; i < count; ++i) {
        const Vector4& p = planes[i];
        // d is the signed distance of the box's centre and r the box's reach along the plane's
        // normal, so d + r is the distance of its innermost corner. With d = -3, a reach of 2
        // gives -1 and the box is culled; a reach of 4 gives 1 and it stays.
        float d = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
        float r = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
        // The slack grows with the plane's distance from the origin, as the rounding error does. A
        // NaN makes the comparison false, which keeps the box.
        if (d + r < -1e-3f * (1.0f + std::abs(p.w))) return false;
    }
    return true;
}

// Position, normal and uv of each vertex, as the full form's buffer holds them.
std::vector<float> VertexData(const Mesh& mesh) {
    std::vector<float> data;
    data.reserve(mesh.vertices.size() * 8);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3 p = mesh.vertices[i];
        // A vertex without a normal points up and one without a uv gets zero, so each vertex has
        // its eight floats even when those arrays are short.
        const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
        const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{};
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    return data;
}

// For a mesh whose every triangle carries its own face's normal at all three corners (winding
// clockwise seen from the side the normals face), the distinct corner positions and the
// triangles re-indexed to them. False for any other mesh, or when sharing saves no vertex.
bool FlatCorners(const Mesh& mesh, std::vector<float>& corners,
                 std::vector<std::vector<uint32_t>>& submeshes) {
    // A cube with 4 vertices for each of its 6 faces goes from 24 vertices to 8 corners. When the
    // result is false, `corners` and `submeshes` may be partly filled and must not be used.
    const auto& v = mesh.vertices;
    const auto& n = mesh.normals;
    if (n.size() < v.size()) return false;
    std::map<std::array<float, 3>, uint32_t> shared;
    std::vector<uint32_t> remap(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        // A NaN has no place in the map's ordering, so such a mesh is turned down.
        if (!std::isfinite(v[i].x) || !std::isfinite(v[i].y) || !std::isfinite(v[i].z))
            return false;
        // Positions are matched exactly, without a tolerance. The index of a new corner is the
        // map's size before the insertion, which equals its place in `corners`.
        auto [at, added] =
            shared.try_emplace({v[i].x, v[i].y, v[i].z}, static_cast<uint32_t>(shared.size()));
        if (added) corners.insert(corners.end(), {v[i].x, v[i].y, v[i].z});
        remap[i] = at->second;
    }
    if (shared.size() >= v.size()) return false;
    for (const auto& list : mesh.submeshes) {
        if (list.size() % 3 != 0) return false;
        for (size_t t = 0; t < list.size(); t += 3) {
            const uint32_t a = list[t], b = list[t + 1], c = list[t + 2];
            if (a >= v.size() || b >= v.size() || c >= v.size()) return false;
            Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
            const float area2 = face.sqrMagnitude();
            // A triangle without area has no direction to compare; its indices are kept all the
            // same, so the lists stay as long as the mesh's own.
            if (!(area2 > 1e-24f)) continue;  // draws nothing either way
            face = face / std::sqrt(area2);
            for (uint32_t k : {a, b, c}) {
                const float len = n[k].magnitude();
                // The dot product is compared with the normal's length, so normals need not have
                // length 1. The limit allows about a quarter of a degree between the two
                // directions.
                if (!(len > 1e-12f) || Vector3::Dot(face, n[k]) < 0.99999f * len) return false;
            }
        }
        auto& out = submeshes.emplace_back();
        out.reserve(list.size());
        for (uint32_t i : list) out.push_back(remap[i]);
    }
    return true;
}

// Describes LineVertex (threeD) or Vertex2D to the unlit shader. The vertex array and its
// GL_ARRAY_BUFFER must be bound before the call, since GL stores the bound buffer with each
// pointer. The colour's four bytes arrive in the shader as 0 to 1.
void SetUnlitAttributes(GLsizei stride, bool threeD) {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, threeD ? 3 : 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(static_cast<uintptr_t>(threeD ? 12 : 8)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(static_cast<uintptr_t>(threeD ? 20 : 16)));
}

}  // namespace

GlRenderer::GlRenderer(Window* window) : window_(window) {
    // The vertex shader steps through the buffer five texels of four floats at a time, so an
    // Instance must be exactly 80 bytes.
    static_assert(sizeof(Instance) == kInstanceTexels * 4 * sizeof(float));
    // The places matter: 0 is plain, 1 textured and 2 flat, and DrawMeshes picks a program by
    // these numbers.
    lit_[0].program = Link(kLitVertex, kLitFragment, "Lit", "#version 330 core\n");
    lit_[1].program =
        Link(kLitVertex, kLitFragment, "Lit", "#version 330 core\n#define TEXTURED 1\n");
    lit_[2].program = Link(kLitVertex, kLitFragment, "Lit", "#version 330 core\n#define FLAT 1\n");
    unlitProgram_ = Link(kUnlitVertex, kUnlitFragment, "Unlit");
    if (!lit_[0].program || !lit_[1].program || !lit_[2].program || !unlitProgram_) return;
    for (LitProgram& lit : lit_) {
        lit.first = glGetUniformLocation(lit.program, "uFirst");
        lit.copies = glGetUniformLocation(lit.program, "uCopies");
        glUseProgram(lit.program);
        // The instance buffer is read from texture unit 1 and images from unit 0; the drawing code
        // binds to match.
        glUniform1i(glGetUniformLocation(lit.program, "uInstances"), 1);
        lit.viewProj = glGetUniformLocation(lit.program, "uViewProj");
        lit.lightDir = glGetUniformLocation(lit.program, "uLightDir");
        lit.lightColor = glGetUniformLocation(lit.program, "uLightColor");
        lit.ambient = glGetUniformLocation(lit.program, "uAmbient");
    }
    unlitMvp_ = glGetUniformLocation(unlitProgram_, "uMvp");
    glUseProgram(lit_[1].program);
    glUniform1i(glGetUniformLocation(lit_[1].program, "uTex"), 0);
    glUseProgram(unlitProgram_);
    glUniform1i(glGetUniformLocation(unlitProgram_, "uTex"), 0);

    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    // Stands in for a missing or empty texture: multiplying by white leaves the colour as it is,
    // so the unlit shader needs no untextured build.
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    // Index 0 repeats with smooth filtering, 1 repeats with nearest, 2 and 3 do the same but clamp
    // at the edge. Lines use 0, meshes 0 or 1, canvases 2 or 3. The samplers are needed, not just
    // handy: textures are uploaded without mipmaps or filter settings, and GL's default filter
    // would treat them as incomplete.
    glGenSamplers(4, samplers_);
    for (int i = 0; i < 4; ++i) {
        GLint wrap = i < 2 ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        GLint filter = i % 2 == 0 ? GL_LINEAR : GL_NEAREST;
        glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, wrap);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, filter);
    }

    glGenBuffers(1, &instanceVbo_);
    glGenTextures(1, &instanceTexture_);
    glBindBuffer(GL_TEXTURE_BUFFER, instanceVbo_);
    // Room for one instance gives the buffer texture something to attach to. Later glBufferData
    // calls resize the same buffer object, and the texture goes on reading it.
    glBufferData(GL_TEXTURE_BUFFER, sizeof(Instance), nullptr, GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_BUFFER, instanceTexture_);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, instanceVbo_);
    glBindTexture(GL_TEXTURE_BUFFER, 0);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
    GLint maxTexels = 0;
    glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &maxTexels);
    // How many renderers the buffer texture can show at once: 65536 texels hold 13107. At least 1,
    // so the loop in DrawMeshes moves forward.
    windowInstances_ = std::max<size_t>(1, static_cast<size_t>(maxTexels) / kInstanceTexels);
    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineVbo_);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    SetUnlitAttributes(sizeof(LineVertex), true);

    glGenVertexArrays(1, &canvasVao_);
    glGenBuffers(1, &canvasVbo_);
    glGenBuffers(1, &canvasIbo_);
    glBindVertexArray(canvasVao_);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo_);
    // The index buffer's binding is stored in the vertex array, unlike that of GL_ARRAY_BUFFER.
    // CollectFrame relies on this when it fills canvasIbo_ after binding only canvasVao_ and
    // canvasVbo_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, canvasIbo_);
    SetUnlitAttributes(sizeof(Vertex2D), false);
    glBindVertexArray(0);
    ok_ = glGetError() == GL_NO_ERROR;
}

GlRenderer::~GlRenderer() {
    // GL deletes names in whichever context is current, so objects are freed only while this
    // renderer's window is the current one. The pointers are only compared, which works for a
    // window already destroyed.
    if (!window_ || Window::Current() != window_) {
        // The context is gone with its window; names freed since the last frame belonged to it.
        detail::PendingTextureDeletes().clear();
        return;
    }
    // Textures freed since the last frame must not be touched below.
    DropFreedTextures();
    for (auto& entry : meshes_) DeleteForms(entry.second);
    for (auto& [id, tex] : ownedTextures_) {
        // A Texture that outlives the renderer must not keep a deleted name.
        const_cast<Texture*>(tex)->gpuId = 0;
        glDeleteTextures(1, &id);
    }
    glDeleteTextures(1, &whiteTexture_);
    glDeleteSamplers(4, samplers_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteTextures(1, &instanceTexture_);
    glDeleteBuffers(1, &lineVbo_);
    glDeleteBuffers(1, &canvasVbo_);
    glDeleteBuffers(1, &canvasIbo_);
    glDeleteVertexArrays(1, &lineVao_);
    glDeleteVertexArrays(1, &canvasVao_);
    // A program that failed to link is 0, which GL ignores.
    for (LitProgram& lit : lit_) glDeleteProgram(lit.program);
    glDeleteProgram(unlitProgram_);
}

// Returns the GPU copy of a mesh, building it on first use or after a change. The returned pointer
// goes into the frame's items, so entries may be erased only before the items are collected.
GlRenderer::GpuMesh* GlRenderer::Upload(const Mesh& mesh) {
    GpuMesh& g = meshes_[&mesh];
    g.lastUsed = frame_;
    // Entries are keyed by address, and a new mesh can land where an old one was; the id tells
    // them apart, and the version tells of edits to the same mesh.
    if (g.full.vao && g.meshId == mesh.id() && g.version == mesh.version()) return &g;
    g.meshId = mesh.id();
    g.version = mesh.version();
    // The box culling tests, from the vertices as sent (the mesh's own bounds may be stale).
    Vector3 lo = mesh.vertices.empty() ? Vector3{} : mesh.vertices.front(), hi = lo;
    for (const Vector3& p : mesh.vertices) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    // Centre and half size: corners at 0 and 4 on an axis give 2 and 2. A mesh without vertices
    // gets an empty box at the origin.
    g.boundsCenter = (lo + hi) * 0.5f;
    g.boundsExtents = (hi - lo) * 0.5f;
    UploadForm(g.full, VertexData(mesh), mesh.vertices.size(), mesh.submeshes, true);
    for (auto& [pixels, form] : g.simpler) DeleteForm(form);
    g.simpler.clear();
    for (const Mesh::Simpler& version : Mesh::SimplerVersions(mesh)) {
        const Mesh& m = *version.mesh;
        // An item draws the same submesh number from whichever form is chosen, so a version with a
        // different number of submeshes cannot be used.
        if (m.submeshes.size() != mesh.submeshes.size()) continue;
        UploadForm(g.simpler.emplace_back(version.maxPixels, GpuForm()).second, VertexData(m),
                   m.vertices.size(), m.submeshes, true);
    }
    std::vector<float> corners;
    std::vector<std::vector<uint32_t>> cornerSubmeshes;
    // The flat form exists only while the mesh qualifies. Deleting it otherwise clears flat.vao,
    // which is what CollectFrame tests.
    if (FlatCorners(mesh, corners, cornerSubmeshes))
        UploadForm(g.flat, corners, corners.size() / 3, cornerSubmeshes, false);
    else
        DeleteForm(g.flat);
    return &g;
}

void GlRenderer::UploadForm(GpuForm& form, const std::vector<float>& vertexData, size_t vertexCount,
                            const std::vector<std::vector<uint32_t>>& submeshes,
                            bool normalsAndUvs) {
    // GL names are made once for a form; later uploads refill the same buffers.
    if (!form.vao) {
        glGenVertexArrays(1, &form.vao);
        glGenBuffers(1, &form.vbo);
        glGenBuffers(1, &form.ibo);
    }
    // Each vertex's floats and then its copy; small meshes repeat, one copy after another.
    const size_t floats = normalsAndUvs ? 8 : 3;
    // As many copies as fit in the vertex budget: 24 vertices give 3072 / 24 = 128, 1000 give 3,
    // and 2000 still give 1. No vertices at all count as one, to avoid dividing by zero.
    form.copies = static_cast<uint32_t>(
        std::clamp<size_t>(kBatchVertices / std::max<size_t>(vertexCount, 1), 1, kMaxCopies));
    std::vector<float> data;
    data.reserve(vertexCount * (floats + 1) * form.copies);
    for (uint32_t copy = 0; copy < form.copies; ++copy) {
        for (size_t i = 0; i < vertexCount; ++i) {
            const auto at = vertexData.begin() + static_cast<std::ptrdiff_t>(i * floats);
            data.insert(data.end(), at, at + static_cast<std::ptrdiff_t>(floats));
            // The shader adds this number to the draw's first renderer to find the instance data
            // of the vertex.
            data.push_back(static_cast<float>(copy));
        }
    }
    std::vector<uint32_t> indices;
    form.submeshes.clear();
    for (auto& s : submeshes) {
        // Each submesh's list holds the copies one after another, so the first n copies draw n.
        form.submeshes.emplace_back(static_cast<uint32_t>(indices.size()),
                                    static_cast<uint32_t>(s.size()));
        // With 24 vertices and 36 indices, copy 1 starts 36 entries further on and its indices are
        // 24 higher. The recorded count stays that of a single copy, so draws multiply it by the
        // copies they want.
        for (uint32_t copy = 0; copy < form.copies; ++copy) {
            const auto offset = static_cast<uint32_t>(copy * vertexCount);
            for (uint32_t i : s)  // a bad index draws nothing odd
                indices.push_back((i < vertexCount ? i : 0) + offset);
        }
    }
    // The vertex array comes first, because the index buffer bound below is recorded in it.
    glBindVertexArray(form.vao);
    glBindBuffer(GL_ARRAY_BUFFER, form.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, form.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    // 36 bytes for a full vertex, with the copy number at byte 32; 16 for a flat one, with the
    // copy number at 12.
    const auto stride = static_cast<GLsizei>((floats + 1) * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    // A flat form has neither normals nor uvs, and the FLAT shader declares no inputs for them.
    if (normalsAndUvs) {
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
    }
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(static_cast<uintptr_t>(floats * 4)));
    glBindVertexArray(0);
}

// Does nothing for a form that was not uploaded. Resetting it makes a second call harmless and
// lets UploadForm create new names.
void GlRenderer::DeleteForm(GpuForm& form) {
    if (!form.vao) return;
    glDeleteVertexArrays(1, &form.vao);
    glDeleteBuffers(1, &form.vbo);
    glDeleteBuffers(1, &form.ibo);
    form = {};
}

// Frees the GL objects but leaves the entry in meshes_; the caller erases it if needed.
void GlRenderer::DeleteForms(GpuMesh& mesh) {
    DeleteForm(mesh.full);
    DeleteForm(mesh.flat);
    for (auto& [pixels, form] : mesh.simpler) DeleteForm(form);
    mesh.simpler.clear();
}

void GlRenderer::DropFreedTextures() {
    // Only names found in ownedTextures_ are deleted. Another name may come from a different
    // context, where the same number can stand for another texture, so it is just forgotten.
    auto& dead = detail::PendingTextureDeletes();
    for (uint32_t id : dead)
        if (ownedTextures_.erase(id)) glDeleteTextures(1, &id);
    dead.clear();
}

// Gives the GL name to bind, uploading the pixels first when the texture is new here or its
// version has changed. An upload leaves the texture bound to the active unit but a cached name
// does not, so callers bind the result themselves.
uint32_t GlRenderer::TextureId(const Texture* t) {
    if (!t || t->width() <= 0 || t->height() <= 0) return whiteTexture_;
    auto* tex = const_cast<Texture*>(t);
    auto owned = ownedTextures_.find(tex->gpuId);
    // A name stored in the texture counts only if this renderer made it for this very texture;
    // otherwise a fresh one is made.
    bool mine = tex->gpuId && owned != ownedTextures_.end() && owned->second == t;
    if (mine && tex->gpuVersion == tex->version()) return tex->gpuId;
    if (!mine) {
        glGenTextures(1, &tex->gpuId);
        ownedTextures_[tex->gpuId] = t;
    }
    glBindTexture(GL_TEXTURE_2D, tex->gpuId);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t->pixels().data());
    tex->gpuVersion = tex->version();
    tex->ReleasePixels();  // an image file's pixels now live on the GPU
    return tex->gpuId;
}

// Gathers what the cameras of this frame share: one box per renderer, one item and one instance
// per submesh, and the canvases in one buffer. It runs once before any camera draws, and
// DrawMeshes then picks what each camera sees.
void GlRenderer::CollectFrame() {
    // Textures and meshes that went away since the last frame.
    DropFreedTextures();
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // A mesh that no renderer has used for 600 frames, ten seconds at 60 frames per second,
        // loses its GPU copy. The key may point to a mesh that no longer exists, so it is not
        // followed here; one that comes back is uploaded again.
        if (frame_ - it->second.lastUsed > 600) {
            DeleteForms(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }

    frameInstances_.clear();
    items_.clear();
    boxes_.clear();
    const Mesh* lastMesh = nullptr;  // renderers mostly share a few meshes
    GpuMesh* g = nullptr;
    for (MeshRenderer* r : MeshRenderer::Active()) {
        const Mesh* mesh = r->mesh();
        if (!mesh || mesh->submeshes.empty() || mesh->vertices.empty()) continue;
        // Upload runs only when the mesh differs from the previous renderer's. The first valid
        // mesh differs from null, so g is set before it is used.
        if (mesh != lastMesh) {
            g = Upload(*mesh);
            lastMesh = mesh;
        }
        const Matrix4x4& model = r->localToWorldMatrix();
        // The world box around the mesh's box, for culling by each camera.
        const Vector3 c = g->boundsCenter, e = g->boundsExtents;
        WorldBox box;
        box.center = model.MultiplyPoint3x4(c);
        // Summing absolute values gives the smallest axis-aligned box around the turned one: half
        // sizes of 1, turned 45 degrees about y, become 0.71 + 0.71 = 1.41 along x and z.
        box.extents = {std::abs(model.at(0, 0)) * e.x + std::abs(model.at(0, 1)) * e.y +
                           std::abs(model.at(0, 2)) * e.z,
                       std::abs(model.at(1, 0)) * e.x + std::abs(model.at(1, 1)) * e.y +
                           std::abs(model.at(1, 2)) * e.z,
                       std::abs(model.at(2, 0)) * e.x + std::abs(model.at(2, 1)) * e.y +
                           std::abs(model.at(2, 2)) * e.z};
        box.layer = r->gameObject()->layer;
        const auto boxIndex = static_cast<uint32_t>(boxes_.size());
        // Negative when the model mirrors the mesh, zero when it flattens it. Mirroring reverses
        // the winding, so the faces that get drawn are those whose stored normals point away from
        // the viewer, while the flat shader's normal points towards the viewer. Such renderers use
        // the full form to be lit by their stored normals.
        const float det =
            model.at(0, 0) * (model.at(1, 1) * model.at(2, 2) - model.at(1, 2) * model.at(2, 1)) -
            model.at(0, 1) * (model.at(1, 0) * model.at(2, 2) - model.at(1, 2) * model.at(2, 0)) +
            model.at(0, 2) * (model.at(1, 0) * model.at(2, 1) - model.at(1, 1) * model.at(2, 0));
        const bool flatReady = g->flat.vao && det > 0;
        boxes_.push_back(box);
        const auto& mats = r->sharedMaterials;
        for (uint32_t s = 0; s < g->full.submeshes.size(); ++s) {
            if (g->full.submeshes[s].second == 0) continue;
            // With more submeshes than materials, the last material serves the rest: 2 materials
            // on 4 submeshes are used as 0, 1, 1, 1. With none, the submesh is drawn white and
            // untextured.
            const Material* m =
                mats.empty() ? nullptr : mats[std::min<size_t>(s, mats.size() - 1)].get();
            // The model's first three rows, one per texel; the fourth is left out because the
            // shader takes it as 0, 0, 0, 1.
            Instance& inst = frameInstances_.emplace_back();
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 4; ++col) inst.model[row * 4 + col] = model.at(row, col);
            // The renderer's property block overrides the material's colour and offset.
            Color c = m ? m->color : Color::white();
            Vector2 off = m ? m->mainTextureOffset : Vector2{};
            if (!r->propertyBlock().isEmpty()) {
                c = r->DrawColor(m);
                off = r->DrawTextureOffset(m);
            }
            Vector2 sc = m ? m->mainTextureScale : Vector2{1, 1};
            inst.color[0] = c.r;
            inst.color[1] = c.g;
            inst.color[2] = c.b;
            inst.color[3] = c.a;
            inst.uvST[0] = sc.x;
            inst.uvST[1] = sc.y;
            inst.uvST[2] = off.x;
            inst.uvST[3] = off.y;
            const Texture* tex = m ? m->mainTexture.get() : nullptr;
            const bool plain = !tex || tex->width() <= 0 || tex->height() <= 0;  // as TextureId
            // Transparency is decided by the colour's alpha alone, not by the texture. The flat
            // form is taken only when there is no texture, as it carries no uvs.
            items_.push_back({g, s, tex, c.a < 0.999f, plain && flatReady, boxIndex,
                              static_cast<uint32_t>(frameInstances_.size() - 1)});
        }
    }
    // Opaque first, then by mesh and texture so that equal ones draw as one instanced call;
    // within a run, renderers keep their order. Still scenes come already sorted.
    auto order = [](const Item& a, const Item& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.submesh != b.submesh) return a.submesh < b.submesh;
        if (a.texture != b.texture) return a.texture < b.texture;
        return a.flat > b.flat;
    };
    if (!std::is_sorted(items_.begin(), items_.end(), order))
        std::stable_sort(items_.begin(), items_.end(), order);

    canvases_.clear();
    // The source is empty until the UI registers one; the frame then has no canvases.
    if (const CanvasSource& source = GetCanvasSource()) source(width_, height_, canvases_);
    canvasVertices_.clear();
    canvasIndices_.clear();
    canvasRanges_.clear();
    for (const CanvasDraw& c : canvases_) {
        if (!c.list || c.list->indices.empty()) continue;
        // Canvases are joined without rewriting their indices. After one with 8 vertices and 12
        // indices, the next has base vertex 8 and base index 12, and the draw call adds them. The
        // range points into canvases_, so that vector must stay unchanged until the frame is
        // drawn.
        canvasRanges_.push_back({&c, static_cast<int32_t>(canvasVertices_.size()),
                                 static_cast<uint32_t>(canvasIndices_.size())});
        canvasVertices_.insert(canvasVertices_.end(), c.list->vertices.begin(),
                               c.list->vertices.end());
        canvasIndices_.insert(canvasIndices_.end(), c.list->indices.begin(), c.list->indices.end());
    }
    // Binding the vertex array also brings back canvasIbo_, which the second upload below fills.
    glBindVertexArray(canvasVao_);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(canvasVertices_.size() * sizeof(Vertex2D)),
                 canvasVertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvasIndices_.size() * 4),
                 canvasIndices_.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
    stats_.canvases = static_cast<int>(canvasRanges_.size());
}

// The matrix goes up untransposed, so `m` has to hold its columns one after another, as GL
// expects.
void GlRenderer::BindUnlit(const Matrix4x4& mvp) {
    glUseProgram(unlitProgram_);
    glUniformMatrix4fv(unlitMvp_, 1, GL_FALSE, mvp.m);
}

// Draws the collected items as one camera sees them: it drops boxes out of view, picks a level of
// detail, copies the remaining instances into staging_ grouped by draw, and then issues the
// groups. The lists from CollectFrame are only read, so the next camera can start from them again.
void GlRenderer::DrawMeshes(const Camera& cam, const Matrix4x4& viewProj) {
    if (items_.empty()) return;
    // What this camera can see: its layers, and boxes not wholly outside its view.
    Vector4 planes[6];
    const int planeCount = FrustumPlanes(viewProj, planes);
    visible_.resize(boxes_.size());
    for (size_t i = 0; i < boxes_.size(); ++i) {
        const WorldBox& b = boxes_[i];
        visible_[i] = !Culls(cam, b.layer) && InFrustum(planes, planeCount, b.center, b.extents);
    }
    // The form each opaque item is drawn from: the simplest whose size limit its box's largest
    // side on the screen keeps within (the box is never smaller than the shape's diameter).
    // Pixels per world unit at depth w in front of the camera: the projection's vertical
    // scale times half the viewport's height, over w (1 for an orthographic camera).
    const Matrix4x4 projection = cam.projectionMatrix();
    // At 60 degrees and 720 pixels high, the vertical scale is 1.73 and this is about 623 pixels
    // per unit at depth 1.
    const float pixelsPerUnit = projection.at(1, 1) * 0.5f * static_cast<float>(cam.pixelHeight());
    levels_.assign(items_.size(), 0);
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        // Flat, transparent and unseen items stay at level 0, as do meshes without simpler
        // versions.
        if (it.flat || it.transparent || it.mesh->simpler.empty() || !visible_[it.box]) continue;
        const WorldBox& b = boxes_[it.box];
        const float radius = std::max({b.extents.x, b.extents.y, b.extents.z});
        const float w = viewProj.at(3, 0) * b.center.x + viewProj.at(3, 1) * b.center.y +
                        viewProj.at(3, 2) * b.center.z + viewProj.at(3, 3);
        // Uses the depth of the box's near side, so the size is estimated high rather than low. A
        // radius of 1 centred at depth 11 gives 2 * 623 / 10, about 125 pixels.
        const float nearest = cam.orthographic ? 1.0f : w - radius;
        if (!(nearest > 0)) continue;  // reaching the camera: in full
        const float pixels = 2 * radius * pixelsPerUnit / nearest;
        const auto& simpler = it.mesh->simpler;
        // Level 0 is the full mesh and level n is simpler[n - 1]. The search starts at the last
        // version and takes the first that allows this size: with limits of 200 and 50, 125 pixels
        // gives level 1, 40 gives level 2 and 300 stays at 0. This expects the limits to shrink
        // along the list.
        for (size_t level = simpler.size(); level > 0; --level) {
            if (pixels <= simpler[level - 1].first) {
                levels_[i] = static_cast<uint8_t>(level);
                break;
            }
        }
    }

    // The instances this camera sees, in draw order; groups are runs of equal keys, and within
    // a run the instances of each form, finest first.
    staging_.clear();
    groups_.clear();
    auto sameDraw = [](const Item& a, const Item& b) {
        return a.mesh == b.mesh && a.submesh == b.submesh && a.texture == b.texture &&
               a.transparent == b.transparent && a.flat == b.flat;
    };
    // Equal items are neighbours after the sort, so a run ends at the first different one. Five
    // visible items with levels 0, 2, 0, 1, 2 are staged as the 1st and 3rd, then the 4th, then
    // the 2nd and 5th: three groups, starting at 0, 2 and 3.
    for (size_t run = 0; run < items_.size();) {
        size_t runEnd = run + 1;
        while (runEnd < items_.size() && sameDraw(items_[run], items_[runEnd])) ++runEnd;
        const size_t forms = 1 + items_[run].mesh->simpler.size();
        for (size_t level = 0; level < forms; ++level) {
            bool open = false;
            for (size_t i = run; i < runEnd; ++i) {
                const Item& it = items_[i];
                if (!visible_[it.box] || levels_[i] != level) continue;
                // A group is opened by its first visible item, so a level nobody uses leaves no
                // empty group behind.
                if (!open)
                    groups_.push_back({i, static_cast<uint32_t>(staging_.size()), 0,
                                       static_cast<uint8_t>(level)});
                open = true;
                staging_.push_back(frameInstances_[it.instance]);
                ++groups_.back().count;
            }
        }
        run = runEnd;
    }
    // Counts staged submeshes for each camera, so a renderer with two submeshes seen by two
    // cameras adds four.
    stats_.meshRenderers += static_cast<int>(staging_.size());
    if (staging_.empty()) return;

    const SceneLight& light = Renderer::Light();
    // The shader wants the direction towards the light, hence the minus.
    const Vector3 toLight = -light.direction.normalized();
    // Uniforms belong to a program and keep their values across switches, so the camera and light
    // are sent once per program in each call.
    bool litReady[3] = {false, false, false};
    int current = -1;
    // The instance buffer holds a window of the staged instances (all of them unless the
    // driver's buffer textures are too small).
    size_t windowStart = 0, windowEnd = 0;
    // Fills the instance buffer with staged instances from `start`, as many as the buffer texture
    // can address. Replacing the whole store lets draws already issued keep reading the old
    // contents.
    auto showWindow = [&](size_t start) {
        windowStart = start;
        windowEnd = std::min(staging_.size(), start + windowInstances_);
        glBindBuffer(GL_TEXTURE_BUFFER, instanceVbo_);
        glBufferData(GL_TEXTURE_BUFFER,
                     static_cast<GLsizeiptr>((windowEnd - windowStart) * sizeof(Instance)),
                     staging_.data() + windowStart, GL_STREAM_DRAW);
        glBindBuffer(GL_TEXTURE_BUFFER, 0);
    };
    showWindow(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_BUFFER, instanceTexture_);
    // Unit 0 has to be active again here, because TextureId and the binds in the loop act on the
    // active unit.
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, samplers_[0]);
    bool blending = false;
    for (const Group& g : groups_) {
        const Item& it = items_[g.item];
        // Transparent items sort last, so this switch happens once and holds for the rest of the
        // loop. They are still tested against depth but do not write it, so they cannot hide one
        // another.
        if (it.transparent && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
        }
        // The white texture multiplies by one: the plain shader draws the same without it.
        const uint32_t texture = TextureId(it.texture);
        const int which = it.flat ? 2 : texture == whiteTexture_ ? 0 : 1;
        const GpuForm& form = it.flat       ? it.mesh->flat
                              : g.level > 0 ? it.mesh->simpler[g.level - 1].second
                                            : it.mesh->full;
        const LitProgram& lit = lit_[which];
        if (which != current) {
            glUseProgram(lit.program);
            current = which;
            if (!litReady[which]) {
                litReady[which] = true;
                glUniformMatrix4fv(lit.viewProj, 1, GL_FALSE, viewProj.m);
                glUniform3f(lit.lightDir, toLight.x, toLight.y, toLight.z);
                glUniform3f(lit.lightColor, light.color.r, light.color.g, light.color.b);
                glUniform3f(lit.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
            }
        }
        // Only the textured program samples an image. The sampler follows the texture's filter
        // setting, and both choices repeat.
        if (which == 1) {
            glBindTexture(GL_TEXTURE_2D, texture);
            glBindSampler(0, samplers_[it.texture && !it.texture->linearFilter ? 1 : 0]);
        }
        glBindVertexArray(form.vao);
        const auto [firstIndex, count] = form.submeshes[it.submesh];
        const uint32_t copies = form.copies;
        glUniform1i(lit.copies, static_cast<GLint>(copies));
        // Whole instances of `copies` renderers, then one draw of the first few copies for the
        // rest; in renderer order either way.
        size_t next = g.first;
        const size_t end = static_cast<size_t>(g.first) + g.count;
        while (next < end) {
            if (next < windowStart || next >= windowEnd) showWindow(next);
            // With 128 copies, 300 renderers take two calls: 2 instances covering 256, then one
            // plain draw of the first 44 copies. Index lists hold the copies one after another, so
            // cutting the count short drops whole copies.
            const size_t left = std::min(end, windowEnd) - next;
            const size_t whole = left / copies;
            const size_t n = whole > 0 ? whole * copies : left;
            // Relative to the window, since the shader's texel 0 is the window's first instance
            // and not the first one staged.
            glUniform1i(lit.first, static_cast<GLint>(next - windowStart));
            const auto* indices = reinterpret_cast<void*>(static_cast<uintptr_t>(firstIndex) * 4);
            if (whole > 0)
                glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count * copies),
                                        GL_UNSIGNED_INT, indices, static_cast<GLsizei>(whole));
            else
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * n), GL_UNSIGNED_INT,
                               indices);
            ++stats_.drawCalls;
            // `count` is the index count of one copy and n the number of renderers this call drew.
            stats_.meshTriangles += static_cast<int64_t>(count / 3) * static_cast<int64_t>(n);
            next += n;
        }
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_BUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
    // Depth writes must be back on before the next camera, because glClear skips the depth buffer
    // without them.
    if (blending) glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Turns each line into a ribbon facing the camera: two vertices per point, one on each side, drawn
// as a triangle strip. The ribbon depends on where the camera is, so it is rebuilt for each
// camera.
void GlRenderer::DrawLines(const Camera& cam, const Matrix4x4& viewProj) {
    const Vector3 camPos = cam.transform()->position();
    const Vector3 camFwd = cam.transform()->forward();
    std::vector<LineVertex> verts;
    bool bound = false;
    for (LineRenderer* line : LineRenderer::Active()) {
        // A ribbon needs at least two points; this also keeps pts.front() below valid.
        if (Culls(cam, line->gameObject()->layer) || line->positionCount() < 2) continue;
        std::vector<Vector3> pts = line->WorldPositions();
        if (line->loop) pts.push_back(pts.front());
        const Material* m = line->sharedMaterial.get();
        Vector2 sc = m ? m->mainTextureScale : Vector2{1, 1};
        Vector2 off = m ? m->mainTextureOffset : Vector2{};
        Color tint = m ? m->color : Color::white();
        float total = 0;
        std::vector<float> along(pts.size(), 0.0f);
        // `along` holds the distance from the start: segments of 3 and 1 give 0, 3 and 4, and so t
        // = 0, 0.75 and 1. With widths from 1 to 3 the middle point is 2.5 wide.
        for (size_t i = 1; i < pts.size(); ++i)
            along[i] = total += Vector3::Distance(pts[i - 1], pts[i]);
        verts.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            // A line whose points all coincide has no length; t stays 0 instead of dividing by
            // zero.
            float t = total > 0 ? along[i] / total : 0;
            float w = Mathf::LerpUnclamped(line->startWidth, line->endWidth, t);
            // Taken between the two neighbours, so the ribbon bends evenly at a corner; the first
            // and last points use their single segment.
            Vector3 dir = pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0];
            Vector3 view = cam.orthographic ? camFwd : pts[i] - camPos;
            // At right angles to both the line and the view, half the width long, which turns the
            // ribbon's flat side to the camera.
            Vector3 side = Vector3::Cross(dir, view).normalized() * (w * 0.5f);
            // Tiling repeats the texture once per width of the line: 10 units along at width 0.5
            // is u = 20. Otherwise the texture stretches once over the whole length.
            float u = line->textureMode == LineTextureMode::Tile && w > 0 ? along[i] / w : t;
            uint32_t rgba =
                DrawList2D::PackColor(Color::Lerp(line->startColor, line->endColor, t) * tint);
            Vector3 a = pts[i] - side, b = pts[i] + side;
            // The two sides take v = 0 and v = 1 before the material's scale and offset are
            // applied.
            verts.push_back({a.x, a.y, a.z, u * sc.x + off.x, off.y, rgba});
            verts.push_back({b.x, b.y, b.z, u * sc.x + off.x, sc.y + off.y, rgba});
        }
        // The state is set at the first line drawn, so a camera without visible lines changes
        // nothing. Culling is off because a ribbon's winding depends on the direction the line
        // runs in.
        if (!bound) {
            BindUnlit(viewProj);
            glBindVertexArray(lineVao_);
            glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
            glEnable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            glDepthMask(GL_FALSE);
            bound = true;
        }
        glBindTexture(GL_TEXTURE_2D, TextureId(m ? m->mainTexture.get() : nullptr));
        glBindSampler(0, samplers_[0]);
        // Each line replaces the buffer's contents and is drawn at once, as separate strips cannot
        // share one call here.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(LineVertex)),
                     verts.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(verts.size()));
        ++stats_.lines;
        ++stats_.drawCalls;
    }
    if (bound) {
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glBindVertexArray(0);
    }
}

// Draws one canvas from the shared buffers that CollectFrame filled, command by command in list
// order. Depth testing, depth writes and culling are set as the other passes expect before it
// returns.
void GlRenderer::DrawCanvas(const CanvasRange& c, const Matrix4x4& mvp, bool worldSpace) {
    BindUnlit(mvp);
    glBindVertexArray(canvasVao_);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // A world canvas is hidden by nearer geometry but writes no depth. A screen canvas ignores
    // depth, and with the test off GL writes none either.
    if (worldSpace) {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    for (const DrawCmd2D& cmd : c.draw->list->commands) {
        if (cmd.indexCount == 0) continue;
        // The scissor works in window pixels. These equal canvas pixels on a screen canvas but not
        // on one placed in the world, so world canvases are drawn without their clips.
        if (cmd.clipped && !worldSpace) {
            if (cmd.clip.width <= 0 || cmd.clip.height <= 0) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(Mathf::FloorToInt(cmd.clip.x), Mathf::FloorToInt(cmd.clip.y),
                      Mathf::CeilToInt(cmd.clip.width), Mathf::CeilToInt(cmd.clip.height));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, TextureId(cmd.texture));
        // Clamping keeps smooth filtering from blending in the opposite edge of an image at a
        // quad's border.
        glBindSampler(0, samplers_[cmd.texture && !cmd.texture->linearFilter ? 3 : 2]);
        glDrawElementsBaseVertex(
            GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<uintptr_t>(c.baseIndex + cmd.firstIndex) * 4),
            c.baseVertex);
        ++stats_.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Clears and draws one camera's view inside `vp`. For an overlay camera the caller passes the base
// camera's rectangle, so a stack shares one area.
void GlRenderer::DrawCamera(const Camera& cam, const Rect& vp, bool overlay) {
    int x = Mathf::RoundToInt(vp.x), y = Mathf::RoundToInt(vp.y);
    int w = std::max(1, Mathf::RoundToInt(vp.width)), h = std::max(1, Mathf::RoundToInt(vp.height));
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor; without it, a camera covering half the
    // window would clear the other half too.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    GLbitfield clear = 0;
    // An overlay keeps the colours below it and clears only depth, so its objects appear in front
    // of what the base drew. Its own clearFlags are not looked at.
    if (overlay) {
        clear = GL_DEPTH_BUFFER_BIT;
    } else if (cam.clearFlags == CameraClearFlags::Skybox ||
               cam.clearFlags == CameraClearFlags::SolidColor) {
        const Color& c = cam.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    } else if (cam.clearFlags == CameraClearFlags::Depth) {
        clear = GL_DEPTH_BUFFER_BIT;
    }
    // Zero is left for Nothing and for unknown values: both buffers keep what they hold.
    if (clear) glClear(clear);
    glDisable(GL_SCISSOR_TEST);
    ++stats_.cameras;

    // Applied right to left: world to camera, then camera to clip space.
    Matrix4x4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
    // Meshes go first because they fill the depth buffer that lines and world canvases are tested
    // against.
    DrawMeshes(cam, viewProj);
    DrawLines(cam, viewProj);
    for (const CanvasRange& c : canvasRanges_) {
        if (c.draw->mode != CanvasRenderMode::WorldSpace || Culls(cam, c.draw->layer)) continue;
        DrawCanvas(c, viewProj * c.draw->canvasToWorld, true);
    }
}

// Draws a whole frame into the back buffer: collect once, then each base camera with its canvases
// and overlay stack, then the canvases on top and the immediate-mode pass. Showing the result is
// left to Window::Swap.
void GlRenderer::RenderFrame() {
    // Counted before CollectFrame, so meshes used now are stamped with this frame.
    ++frame_;
    stats_ = {};
    width_ = std::max(1, window_->width());
    height_ = std::max(1, window_->height());
    // Must come before CollectFrame and the cameras, since pixel rectangles and aspect ratios are
    // worked out from this size.
    Camera::SetScreenSize(width_, height_);

    // The state is set anew in each frame, because the end of the last one switched culling off
    // and ran a pass that may have changed more.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // meshes wind clockwise seen from the front
    // Alpha has its own factors so that drawing over an opaque pixel leaves it opaque: 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);

    CollectFrame();

    std::vector<Camera*> bases;
    for (Camera* c : Camera::allCameras())
        if (!c->isOverlay && c->isActiveAndEnabled()) bases.push_back(c);
    // Lower depth draws first and higher depth over it; equal depths keep the order in which the
    // cameras were enabled.
    std::stable_sort(bases.begin(), bases.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Without a base camera nothing else would clear the window, and canvases would be drawn over
    // old contents.
    if (bases.empty()) {
        glViewport(0, 0, width_, height_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Maps canvas pixels straight to window pixels, with (0, 0) at the bottom left.
    const Matrix4x4 screenOrtho =
        Matrix4x4::Ortho(0, static_cast<float>(width_), 0, static_cast<float>(height_), -1, 1);
    // Draws the canvases of one mode and camera, lower sortingOrder first and equal ones in the
    // order they were supplied. The viewport is the whole window even for a camera with a smaller
    // rectangle, since screenOrtho spans the whole window.
    auto screenCanvases = [&](CanvasRenderMode mode, const Camera* cam) {
        std::vector<const CanvasRange*> list;
        for (const CanvasRange& c : canvasRanges_)
            if (c.draw->mode == mode && c.draw->camera == cam) list.push_back(&c);
        std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) {
            return a->draw->sortingOrder < b->draw->sortingOrder;
        });
        glViewport(0, 0, width_, height_);
        for (const CanvasRange* c : list) DrawCanvas(*c, screenOrtho, false);
    };
    for (Camera* base : bases) {
        Rect vp = base->pixelRect();
        DrawCamera(*base, vp, false);
        screenCanvases(CanvasRenderMode::ScreenSpaceCamera, base);
        for (const Ref<Camera>& ref : base->overlayStack) {
            Camera* o = ref.get();
            // Skips stack entries that are gone, switched off or the base itself, which would
            // otherwise be drawn a second time.
            if (!o || o == base || !o->isActiveAndEnabled()) continue;
            DrawCamera(*o, vp, true);
            screenCanvases(CanvasRenderMode::ScreenSpaceCamera, o);
        }
    }
    // A camera canvas whose camera is missing or not drawn shows as an overlay, under the rest.
    {
        std::vector<const CanvasRange*> orphans;
        for (const CanvasRange& c : canvasRanges_) {
            if (c.draw->mode != CanvasRenderMode::ScreenSpaceCamera) continue;
            const auto& all = Camera::allCameras();
            if (std::find(all.begin(), all.end(), c.draw->camera) == all.end())
                orphans.push_back(&c);
        }
        std::stable_sort(orphans.begin(), orphans.end(), [](auto* a, auto* b) {
            return a->draw->sortingOrder < b->draw->sortingOrder;
        });
        glViewport(0, 0, width_, height_);
        for (const CanvasRange* c : orphans) DrawCanvas(*c, screenOrtho, false);
    }
    screenCanvases(CanvasRenderMode::ScreenSpaceOverlay, nullptr);
    // Overlay canvases ignore their camera field.
    {
        std::vector<const CanvasRange*> rest;
        for (const CanvasRange& c : canvasRanges_)
            if (c.draw->mode == CanvasRenderMode::ScreenSpaceOverlay && c.draw->camera)
                rest.push_back(&c);
        for (const CanvasRange* c : rest) DrawCanvas(*c, screenOrtho, false);
    }

    // A bound sampler would override the texture settings of whatever the pass draws.
    glBindSampler(0, 0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    if (const auto& pass = Renderer::ImmediateModePass()) pass();
}

// Reads the last drawn frame as RGBA with the top row first. Call it after RenderFrame and before
// Window::Swap, as the back buffer's contents are undefined after a swap. On failure the size is
// set but `rgba` is left alone.
bool GlRenderer::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    width = std::max(1, window_->width());
    height = std::max(1, window_->height());
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL rows run from the bottom; images from the top.
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // Row y comes from row height - 1 - y: with 3 rows, 0 takes 2, 1 stays and 2 takes 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<size_t>(y) * row,
                    raw.data() + static_cast<size_t>(height - 1 - y) * row, row);
    return true;
}

}  // namespace engine
