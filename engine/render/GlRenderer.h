// GlRenderer: the OpenGL 3.3 core renderer. Meshes are uploaded once per version and drawn
// instanced, grouped by mesh and texture; canvases are streamed into one buffer per frame.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class Mesh;
class Window;

class GlRenderer : public Renderer {
public:
    explicit GlRenderer(Window* window);
    ~GlRenderer() override;

    bool ok() const { return ok_; }
    bool IsNull() const override { return false; }
    void RenderFrame() override;
    bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;

private:
    // One vertex layout of a mesh in GL buffers.
    struct GpuForm {
        uint32_t vao = 0, vbo = 0, ibo = 0;
        std::vector<std::pair<uint32_t, uint32_t>> submeshes;  // first index, count
        uint32_t copies = 1;  // of the mesh in the buffers, to draw that many renderers at once
    };
    struct GpuMesh {
        GpuForm full;  // positions, normals and uvs as the mesh has them
        // Only for meshes whose every face is flat (a box): the corners shared between faces,
        // positions alone, for plain colours; the normals come from the faces when drawn.
        // The vertex stage is the software rasteriser's single-threaded part; a box has 8
        // corners against 24 vertices. vao is 0 for other meshes.
        GpuForm flat;
        // The mesh's simpler versions (see Mesh::SimplerVersions), finest first, each with the
        // largest size on the screen at which it is drawn in place of the full form.
        std::vector<std::pair<float, GpuForm>> simpler;
        uint64_t meshId = 0, version = 0;
        Vector3 boundsCenter, boundsExtents;  // of the vertices sent
        uint64_t lastUsed = 0;
    };
    // One renderer's data in the instance buffer texture, as RGBA float texels.
    struct Instance {
        float model[12];  // the top three rows of the world matrix
        float color[4];
        float uvST[4];  // scale xy, offset zw
    };
    // One renderer's world box this frame, with its layer, for culling by camera.
    struct WorldBox {
        Vector3 center, extents;
        int layer;
    };
    // One submesh of one renderer this frame.
    struct Item {
        GpuMesh* mesh;
        uint32_t submesh;
        const class Texture* texture;
        bool transparent;
        // Drawn from the mesh's flat corners: plain colour and not mirrored (the face normal
        // found on screen always faces the viewer, while a mirrored box shows its inside).
        bool flat;
        uint32_t box;       // into boxes_
        uint32_t instance;  // into frameInstances_
    };
    // A run of items drawn as one instanced call, from the full form (level 0) or a simpler one.
    struct Group {
        size_t item;
        uint32_t first, count;
        uint8_t level;
    };
    struct LitProgram {
        uint32_t program = 0;
        int viewProj = -1, lightDir = -1, lightColor = -1, ambient = -1, first = -1, copies = -1;
    };
    struct CanvasRange {
        const CanvasDraw* draw;
        int32_t baseVertex;
        uint32_t baseIndex;
    };

    GpuMesh* Upload(const Mesh& mesh);
    static void UploadForm(GpuForm& form, const std::vector<float>& vertexData, size_t vertexCount,
                           const std::vector<std::vector<uint32_t>>& submeshes, bool normalsAndUvs);
    static void DeleteForm(GpuForm& form);
    static void DeleteForms(GpuMesh& mesh);
    uint32_t TextureId(const Texture* texture);
    void CollectFrame();
    void DrawCamera(const Camera& cam, const Rect& viewport, bool overlay);
    void DrawMeshes(const Camera& cam, const Matrix4x4& viewProj);
    void DrawLines(const Camera& cam, const Matrix4x4& viewProj);
    void DrawCanvas(const CanvasRange& c, const Matrix4x4& mvp, bool worldSpace);
    void BindUnlit(const Matrix4x4& mvp);

    Window* window_;
    bool ok_ = false;
    int width_ = 0, height_ = 0;
    uint64_t frame_ = 0;

    LitProgram lit_[3];  // plain colour, textured, plain colour from flat corners
    uint32_t unlitProgram_ = 0;
    int unlitMvp_ = -1;
    uint32_t whiteTexture_ = 0;
    uint32_t samplers_[4] = {};  // repeat/clamp x linear/nearest
    uint32_t instanceVbo_ = 0, instanceTexture_ = 0;
    size_t windowInstances_ = 1;  // instances the buffer texture can hold
    uint32_t lineVao_ = 0, lineVbo_ = 0;
    uint32_t canvasVao_ = 0, canvasVbo_ = 0, canvasIbo_ = 0;

    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<uint32_t, const Texture*> ownedTextures_;  // GL name -> texture
    // Forgets and deletes the textures freed since the last call.
    void DropFreedTextures();
    std::vector<Instance> frameInstances_;
    std::vector<Item> items_;
    std::vector<WorldBox> boxes_;
    std::vector<uint8_t> visible_;  // by box, for the camera being drawn
    std::vector<uint8_t> levels_;   // by item, the form it is drawn from by that camera
    std::vector<Group> groups_;
    std::vector<Instance> staging_;
    std::vector<CanvasDraw> canvases_;
    std::vector<CanvasRange> canvasRanges_;
    std::vector<Vertex2D> canvasVertices_;
    std::vector<uint32_t> canvasIndices_;
};

}  // namespace engine
