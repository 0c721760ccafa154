// UiSystem: layout, drawing and raycasting over the registered canvases.
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiCast.h"

namespace engine {

namespace {
// Local space to canvas pixels: scale, then offset (UI rotation is not drawn).
struct Affine {
    float sx = 1, sy = 1, tx = 0, ty = 0;
    Rect Apply(const Rect& r) const {
        float x0 = tx + r.x * sx, x1 = tx + r.xMax() * sx;
        float y0 = ty + r.y * sy, y1 = ty + r.yMax() * sy;
        return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    }
    Affine Child(const RectTransform* c) const {
        Vector3 lp = c->localPosition(), ls = c->localScale();
        return {sx * ls.x, sy * ls.y, tx + lp.x * sx, ty + lp.y * sy};
    }
};

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

struct State {
    std::vector<Canvas*> canvases;  // registration order
    std::vector<Canvas*> sorted;    // active root canvases, bottom first, after a layout
    Vector2Int screen{1280, 720};
    int64_t layoutFrame = -1;  // the frame whose render stage already laid out
    bool newCanvas = false;    // a canvas registered since the last layout pass
    std::vector<RectTransform*> clipTargets;
    bool installed = false;
    // A layout pass is running: the rects it sets mark nothing out of date.
    bool layingOut = false;
    // `sorted` is rebuilt when canvases come or go, the tree changes shape (a canvas may have
    // become nested or a root) or a canvas's drawing rank changes.
    bool sortStale = true;
    uint64_t sortStructure = 0;
    std::vector<std::pair<int, int>> sortKeys;  // rank and sorting order of `sorted`
};

State& S() {
    static State s;
    return s;
}

int Rank(const Canvas* c) {
    switch (c->renderMode()) {
        case CanvasRenderMode::ScreenSpaceOverlay:
            return 2;
        case CanvasRenderMode::ScreenSpaceCamera:
            return 1;
        default:
            return 0;
    }
}

bool IsScreenSpace(const Canvas* c) {
    return c->renderMode() != CanvasRenderMode::WorldSpace;
}

// The camera a screen-space-camera canvas faces; null (the canvas acts as an overlay) without
// one.
Camera* FacingCamera(const Canvas* c) {
    if (c->renderMode() != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
    Camera* cam = c->worldCamera.get() ? c->worldCamera.get() : Camera::main();
    return cam && cam->IsAlive() ? cam : nullptr;
}

// How far in front of its camera a camera canvas stands, and the world size of a screen pixel
// there.
float PlaneDistance(const Canvas* c, const Camera* cam) {
    return std::clamp(c->planeDistance, cam->nearClipPlane, cam->farClipPlane);
}
float WorldPerPixel(const Camera* cam, float distance) {
    float height = cam->orthographic
                       ? 2.0f * cam->orthographicSize
                       : 2.0f * distance * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
    float pixels = cam->pixelRect().height;
    return pixels > 0 ? height / pixels : 1.0f;
}

Affine RootAffine(const Canvas* canvas, const RectTransform* rt, Vector2Int screen) {
    if (IsScreenSpace(canvas)) {
        float s = canvas->scaleFactor();
        return {s, s, rt->pivot().x * static_cast<float>(screen.x),
                rt->pivot().y * static_cast<float>(screen.y)};
    }
    Rect r = rt->RectForParentSize(rt->ParentSize());
    return {1, 1, -r.x, -r.y};
}

Canvas* RootCanvasOf(const GameObject* go) {
    Canvas* found = nullptr;
    for (const GameObject* g = go; g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}
}  // namespace

class UiSystemWalker {
public:
    // Lays out the active root canvases: all of them, or those out of date.
    static void Pass(int w, int h, bool all);

    // The active root canvases, bottom first.
    static void SortCanvases() {
        State& st = S();
        bool stale = st.sortStale || st.sortStructure != Scene::anyStructureVersion() ||
                     st.sortKeys.size() != st.sorted.size();
        for (size_t i = 0; !stale && i < st.sorted.size(); ++i)
            stale = st.sortKeys[i] != std::pair{Rank(st.sorted[i]), st.sorted[i]->sortingOrder};
        if (!stale) return;
        st.sortStale = false;
        st.sortStructure = Scene::anyStructureVersion();
        st.sorted.clear();
        for (Canvas* c : st.canvases)
            if (c->IsAlive() && c->isActiveAndEnabled() && c->isRootCanvas())
                st.sorted.push_back(c);
        std::stable_sort(st.sorted.begin(), st.sorted.end(), [](const Canvas* a, const Canvas* b) {
            if (Rank(a) != Rank(b)) return Rank(a) < Rank(b);
            return a->sortingOrder < b->sortingOrder;
        });
        st.sortKeys.clear();
        for (const Canvas* c : st.sorted) st.sortKeys.emplace_back(Rank(c), c->sortingOrder);
    }

    static void Walk(Canvas* canvas, GameObject* go, RectTransform* rt, const Rect& local,
                     const Affine& aff, bool clipped, Rect clip) {
        Rect cr = aff.Apply(local);
        auto& targets = S().clipTargets;
        bool clipsHere = std::find(targets.begin(), targets.end(), rt) != targets.end();
        size_t targetsBefore = targets.size();
        bool hideGraphics = false;
        for (auto& c : go->components()) {
            if (!c->IsAlive()) continue;
            if (auto* m = UiCast<RectMask2D>(c.get()); m && m->isActiveAndEnabled()) {
                clipsHere = true;
                if (auto* mask = UiCast<Mask>(c.get()); mask && !mask->showMaskGraphic)
                    hideGraphics = true;
            }
            if (auto* s = UiCast<ScrollRect>(c.get()); s && s->isActiveAndEnabled()) {
                RectTransform* vp = s->viewport.get();
                targets.push_back(vp ? vp : rt);
                if (!vp || vp == rt) clipsHere = true;
            }
        }
        if (clipsHere) {
            clip = clipped ? Intersect(clip, cr) : cr;
            clipped = true;
        }
        for (auto& c : go->components()) {
            auto* g = hideGraphics ? nullptr : UiCast<Graphic>(c.get());
            if (g && c->IsAlive() && g->isActiveAndEnabled())
                canvas->items_.push_back({g, UiGeometry{cr, {aff.sx, aff.sy}, clipped, clip}});
        }
        for (auto& ch : go->children()) {
            if (!ch->IsAlive() || !ch->activeInHierarchy()) continue;
            auto* crt = UiCast<RectTransform>(ch->transform());
            if (!crt) continue;
            crt->SyncLocalPosition(local.size(), rt->pivot());
            Walk(canvas, ch.get(), crt, crt->RectForParentSize(local.size()), aff.Child(crt),
                 clipped, clip);
        }
        targets.resize(targetsBefore);
    }

    // A screen canvas covers the screen. An overlay's world space is screen pixels; a camera
    // canvas stands planeDistance in front of its camera, facing it, each canvas pixel over
    // the screen pixel it is drawn on.
    static void PlaceScreenCanvas(Canvas* canvas, RectTransform* rt, Vector2 size, float s) {
        Vector3 pivotPixel{rt->pivot().x * size.x, rt->pivot().y * size.y, 0};
        Vector3 pos = pivotPixel;
        Quaternion rot = Quaternion::identity();
        float scale = s;
        if (Camera* cam = FacingCamera(canvas)) {
            float distance = PlaneDistance(canvas, cam);
            pos = cam->ScreenToWorldPoint({pivotPixel.x, pivotPixel.y, distance});
            rot = cam->transform()->rotation();
            scale = s * WorldPerPixel(cam, distance);
        }
        if (rt->localScale() != Vector3{scale, scale, scale})
            rt->SetLocalScale({scale, scale, scale});
        if (!(rt->rotation() == rot)) rt->SetRotation(rot);
        if (rt->position() != pos) rt->SetPosition(pos);
    }

    // The root rect of a canvas for a screen size: its scale factor, and for a screen canvas
    // its size and place.
    static void PlaceRoot(Canvas* canvas, RectTransform* rt, Vector2Int screen) {
        if (!IsScreenSpace(canvas)) {
            canvas->scaleFactor_ = 1;
            return;
        }
        Vector2 size{static_cast<float>(screen.x), static_cast<float>(screen.y)};
        auto* scaler = canvas->GetComponent<CanvasScaler>();
        float s = scaler && scaler->enabled() ? scaler->ComputeScaleFactor(size) : 1.0f;
        if (!(s > 0)) s = 1;
        canvas->scaleFactor_ = s;
        if (rt->anchorMin() != Vector2{0, 0}) rt->SetAnchorMin({0, 0});
        if (rt->anchorMax() != Vector2{0, 0}) rt->SetAnchorMax({0, 0});
        if (rt->sizeDelta() != size / s) rt->SetSizeDelta(size / s);
        PlaceScreenCanvas(canvas, rt, size, s);
    }

    // Places the root for the current screen; true when that changed what its layout reads
    // (a camera canvas following its camera changes only where the canvas stands).
    static bool PlaceRootChanged(Canvas* canvas, RectTransform* rt) {
        const float scale = canvas->scaleFactor_;
        const Vector2 anchorMin = rt->anchorMin(), anchorMax = rt->anchorMax();
        const Vector2 size = rt->sizeDelta();
        PlaceRoot(canvas, rt, S().screen);
        return canvas->scaleFactor_ != scale || rt->anchorMin() != anchorMin ||
               rt->anchorMax() != anchorMax || rt->sizeDelta() != size;
    }

    static void LayoutCanvas(Canvas* canvas) {
        canvas->items_.clear();
        RectTransform* rt = canvas->rectTransform();
        if (!rt) return;
        Vector2Int screen = S().screen;
        LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
        S().clipTargets.clear();
        Walk(canvas, canvas->gameObject(), rt, rt->RectForParentSize(rt->ParentSize()),
             RootAffine(canvas, rt, screen), false, Rect{});
    }
};

void UiSystem::RegisterCanvas(Canvas* canvas) {
    Install();
    auto& v = S().canvases;
    if (std::find(v.begin(), v.end(), canvas) == v.end()) v.push_back(canvas);
    S().newCanvas = true;
    S().sortStale = true;
    canvas->layoutDirty_ = true;
    // Placed at once: children that set a world position as they wake find their canvas
    // where it will be drawn.
    if (RectTransform* rt = canvas->rectTransform(); rt && canvas->isRootCanvas())
        UiSystemWalker::PlaceRoot(canvas, rt, Camera::ScreenSize());
}

void UiSystem::UnregisterCanvas(Canvas* canvas) {
    std::erase(S().canvases, canvas);
    std::erase(S().sorted, canvas);
    S().sortStale = true;
}

Vector2Int UiSystem::screenSize() {
    return S().screen;
}

void UiSystem::Layout() {
    Vector2Int s = Camera::ScreenSize();
    Layout(s.x, s.y);
}

void UiSystem::Layout(int w, int h) {
    UiSystemWalker::Pass(w, h, true);
}

void UiSystem::LayoutChanged(int w, int h) {
    UiSystemWalker::Pass(w, h, false);
}

void UiSystem::MarkLayoutDirty(const GameObject* go) {
    if (S().layingOut) return;
    for (const GameObject* g = go; g; g = g->parent())
        for (auto& c : g->components())
            if (auto* canvas = UiCast<Canvas>(c.get())) canvas->layoutDirty_ = true;
}

void UiSystem::MarkAllLayoutDirty() {
    for (Canvas* c : S().canvases) c->layoutDirty_ = true;
}

void UiSystemWalker::Pass(int w, int h, bool all) {
    State& st = S();
    const Vector2Int screen{std::max(1, w), std::max(1, h)};
    if (!(screen == st.screen)) {
        st.screen = screen;
        all = true;
    }
    st.newCanvas = false;
    SortCanvases();
    int depth = 0;
    st.layingOut = true;
    for (Canvas* c : st.sorted) {
        RectTransform* rt = c->rectTransform();
        const bool placed = rt && PlaceRootChanged(c, rt);
        if (all || placed || c->layoutDirty_) {
            c->layoutDirty_ = false;
            LayoutCanvas(c);
        }
        c->depthBase_ = depth;
        depth += static_cast<int>(c->items_.size());
    }
    st.layingOut = false;
}

void UiSystem::BuildCanvasDraws(int w, int h, std::vector<CanvasDraw>& out) {
    State& st = S();
    bool fresh = Engine::InFrame() && st.layoutFrame == Time::frameCount();
    if (!fresh || st.screen.x != w || st.screen.y != h) LayoutChanged(w, h);
    for (Canvas* c : st.sorted) {
        DrawList2D& list = c->drawList_;
        list.Clear();
        for (UiDrawItem& item : c->items_) {
            const UiGeometry& g = item.geometry;
            if (g.clipped && !Overlaps(g.rect, g.clip)) continue;
            item.graphic->Populate(list, g);
        }
        CanvasDraw d;
        d.mode = c->renderMode();
        d.sortingOrder = c->sortingOrder;
        d.layer = c->gameObject()->layer;
        d.list = &list;
        if (d.mode == CanvasRenderMode::ScreenSpaceCamera) {
            d.camera = c->worldCamera.get() ? c->worldCamera.get() : Camera::main();
            if (!d.camera) d.mode = CanvasRenderMode::ScreenSpaceOverlay;
        } else if (d.mode == CanvasRenderMode::WorldSpace) {
            d.camera = c->worldCamera.get();
            RectTransform* rt = c->rectTransform();
            Rect r = rt->RectForParentSize(rt->ParentSize());
            d.canvasToWorld = rt->localToWorldMatrix() *
                              Matrix4x4::TRS({r.x, r.y, 0}, Quaternion::identity(), Vector3::one());
        }
        out.push_back(d);
    }
}

bool UiSystem::ScreenPointToCanvasPoint(const Canvas* canvas, Vector2 p, Vector2& out) {
    if (!canvas) return false;
    Camera* cam = FacingCamera(canvas);
    if (IsScreenSpace(canvas) && !cam) {
        out = p;
        return true;
    }
    if (!cam) cam = canvas->worldCamera.get() ? canvas->worldCamera.get() : Camera::main();
    RectTransform* rt = canvas->rectTransform();
    if (!cam || !rt) return false;
    // Through the camera onto the canvas plane, then canvas units to canvas pixels.
    Ray ray = cam->ScreenPointToRay({p.x, p.y, 0});
    Plane plane(rt->forward(), rt->position());
    float enter = 0;
    if (!plane.Raycast(ray, enter)) return false;
    Vector3 local = rt->InverseTransformPoint(ray.GetPoint(enter));
    Rect r = rt->RectForParentSize(rt->ParentSize());
    float s = canvas->scaleFactor();
    out = {(local.x - r.x) * s, (local.y - r.y) * s};
    return true;
}

namespace {
// The affine of a rect from its root canvas down, from the current local positions.
bool AffineOf(const RectTransform* rt, const Canvas*& canvas, Affine& aff) {
    canvas = RootCanvasOf(rt->gameObject());
    if (!canvas || !canvas->rectTransform()) return false;
    const RectTransform* root = canvas->rectTransform();
    std::vector<const RectTransform*> chain;
    for (const RectTransform* t = rt; t && t != root; t = t->parentRect()) chain.push_back(t);
    aff = RootAffine(canvas, root, S().screen);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) aff = aff.Child(*it);
    return true;
}
}  // namespace

bool UiSystem::CanvasRectOf(const RectTransform* rt, Rect& rect, Vector2& scale) {
    const Canvas* canvas = nullptr;
    Affine aff;
    if (!rt || !AffineOf(rt, canvas, aff)) return false;
    rect = aff.Apply(rt->rect());
    scale = {aff.sx, aff.sy};
    return true;
}

bool UiSystem::ScreenCenterOf(const RectTransform* rt, Vector2& out) {
    LayoutChanged(S().screen.x, S().screen.y);
    const Canvas* canvas = nullptr;
    Affine aff;
    if (!rt || !AffineOf(rt, canvas, aff)) return false;
    Vector2 center = aff.Apply(rt->rect()).center();
    if (IsScreenSpace(canvas)) {
        out = center;
        return true;
    }
    // Canvas pixels back to the world, the inverse of ScreenPointToCanvasPoint.
    Camera* cam = canvas->worldCamera.get() ? canvas->worldCamera.get() : Camera::main();
    RectTransform* root = canvas->rectTransform();
    if (!cam) return false;
    Rect r = root->RectForParentSize(root->ParentSize());
    Vector3 screen =
        cam->WorldToScreenPoint(root->TransformPoint({center.x + r.x, center.y + r.y, 0}));
    if (screen.z <= 0) return false;
    out = {screen.x, screen.y};
    return true;
}

bool UiSystem::ScreenPointToLocalPoint(const RectTransform* rt, Vector2 p, Vector2& out) {
    const Canvas* canvas = nullptr;
    Affine aff;
    if (!rt || !AffineOf(rt, canvas, aff)) return false;
    Vector2 cp;
    if (!ScreenPointToCanvasPoint(canvas, p, cp)) return false;
    if (aff.sx == 0 || aff.sy == 0) return false;
    out = {(cp.x - aff.tx) / aff.sx, (cp.y - aff.ty) / aff.sy};
    return true;
}

void UiSystem::Raycast(Vector2 p, std::vector<UiRaycastResult>& out) {
    LayoutChanged(S().screen.x, S().screen.y);
    out.clear();
    State& st = S();
    for (auto it = st.sorted.rbegin(); it != st.sorted.rend(); ++it) {
        Canvas* c = *it;
        Vector2 cp;
        if (!ScreenPointToCanvasPoint(c, p, cp)) continue;
        for (int i = static_cast<int>(c->items_.size()) - 1; i >= 0; --i) {
            const UiDrawItem& item = c->items_[i];
            const UiGeometry& g = item.geometry;
            if (!item.graphic->raycastTarget || !g.rect.Contains(cp)) continue;
            if (g.clipped && !g.clip.Contains(cp)) continue;
            GameObject* go = item.graphic->gameObject();
            out.push_back({go, go->layer, c->depthBase_ + i});
        }
    }
}

bool UiSystem::IsPointerOverUI(Vector2 p) {
    std::vector<UiRaycastResult> hits;
    Raycast(p, hits);
    return !hits.empty();
}

void UiSystem::Install() {
    State& st = S();
    if (st.installed) return;
    st.installed = true;
    SetCanvasSource(
        [](int w, int h, std::vector<CanvasDraw>& out) { BuildCanvasDraws(w, h, out); });
    SetUiRaycaster([](Vector2 p, std::vector<UiRaycastResult>& out) { Raycast(p, out); });
    // A canvas new since the last frame is laid out before the updates, so that positions
    // read or set in Start and Update are right from the first frame.
    Engine::AddStageHook(
        FrameStage::Triggers,
        [] {
            if (!S().newCanvas) return;
            Vector2Int s = Camera::ScreenSize();
            LayoutChanged(s.x, s.y);
        },
        1000);
    // Layout runs in the render stage even with no renderer asking for canvases (headless).
    Engine::AddStageHook(
        FrameStage::Render,
        [] {
            Vector2Int s = Camera::ScreenSize();
            LayoutChanged(s.x, s.y);
            S().layoutFrame = Time::frameCount();
        },
        -1000);
    Engine::AddHierarchyObserver([](GameObject* go) { MarkLayoutDirty(go); });
}

namespace {
[[maybe_unused]] const bool installed = (UiSystem::Install(), true);
}  // namespace

}  // namespace engine
