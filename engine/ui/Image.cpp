// Image: sprite geometry for the simple, sliced and filled types.
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace {
// Turns an image's settings into quads for the canvas draw list. Populate resolves the sprite,
// fits the rect to its aspect if asked, then emits fill quads, one plain quad or up to nine
// slices. Fills are built in a unit square by FillQuads, whose radial methods split the sweep into
// quarter turns and hand each to Sector; Populate then maps the corners onto the rect. The sprite
// is looked up by name on first need and kept until it is replaced.
Vector2 RotCw(Vector2 v) {
    return {v.y, -v.x};
}
Vector2 RotCcw(Vector2 v) {
    return {-v.y, v.x};
}
// Positive when b lies counter-clockwise of a, with y up.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// The part of the parallelogram O + s*eA + t*eB swept from the eA edge towards eB by
// amount * 90 degrees (angles measured in the normalised frame, as fill images do).
void Sector(std::vector<std::array<Vector2, 4>>& out, Vector2 o, Vector2 eA, Vector2 eB,
            float amount) {
    if (amount <= 0) return;
    std::array<Vector2, 4> q;
    if (amount >= 1) {
        q = {o, o + eA, o + eA + eB, o + eB};
    } else {
        float theta = amount * 0.5f * Mathf::PI;
        // Up to 45 degrees the ray ends on the side beyond eA, leaving a triangle whose last
        // corner is doubled to fill the quad. Past that it ends on the side beyond eB: an amount
        // of 2/3 is 60 degrees, so p lies tan(30), about 0.58, along eA.
        if (theta <= 0.25f * Mathf::PI) {
            Vector2 p = o + eA + eB * std::tan(theta);
            q = {o, o + eA, p, p};
        } else {
            Vector2 p = o + eB + eA * std::tan(0.5f * Mathf::PI - theta);
            q = {o, o + eA, o + eA + eB, p};
        }
    }
    // A clockwise sweep lists its corners clockwise, so they are reversed to keep the promised
    // counter-clockwise order.
    if (Cross(eA, eB) < 0) std::swap(q[0], q[3]), std::swap(q[1], q[2]);
    out.push_back(q);
}
}  // namespace

void Image::Reflect(Fields<Image>& f) {
    ReflectBase<Graphic>(f);
    f.Property("sprite", &Image::spriteName, &Image::SetSpriteName).Names(AssetKind::Sprite);
    f("type", &Image::type);
    f("fillMethod", &Image::fillMethod);
    f("fillOrigin", &Image::fillOrigin);
    f("fillAmount", &Image::fillAmount);
    f("fillClockwise", &Image::fillClockwise);
    f("preserveAspect", &Image::preserveAspect);
}

void Image::SetSpriteName(std::string name) {
    if (name == spriteName_ && resolved_) return;
    spriteName_ = std::move(name);
    // Dropping the old sprite and clearing the flag defers loading to the next sprite() call.
    sprite_.reset();
    resolved_ = false;
    SetSizeDirty();
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // The name must be read before the pointer is moved away on the next line.
    spriteName_ = sprite ? sprite->name() : std::string();
    sprite_ = std::move(sprite);
    // Marked resolved so that sprite() keeps the given object instead of looking it up by name.
    resolved_ = true;
    SetSizeDirty();
}

const Sprite* Image::sprite() const {
    if (!resolved_) {
        sprite_ = Sprite::Get(spriteName_);
        // Set even when the lookup gives null, so a missing sprite is not searched for on each
        // draw.
        resolved_ = true;
    }
    return sprite_.get();
}

float Image::preferredSize(int axis) const {
    const Sprite* s = sprite();
    if (!s) return 0;
    return axis == 0 ? s->size().x : s->size().y;
}

std::vector<std::array<Vector2, 4>> Image::FillQuads(FillMethod method, int origin, float amount,
                                                     bool clockwise) {
    std::vector<std::array<Vector2, 4>> out;
    amount = Mathf::Clamp01(amount);
    if (amount <= 0) return out;
    switch (method) {
        case FillMethod::Horizontal: {
            // Origin 1 fills from the far side: an amount of 0.25 covers x from 0.75 to 1.
            float x0 = origin == 1 ? 1 - amount : 0, x1 = origin == 1 ? 1 : amount;
            out.push_back({Vector2{x0, 0}, Vector2{x1, 0}, Vector2{x1, 1}, Vector2{x0, 1}});
            break;
        }
        case FillMethod::Vertical: {
            float y0 = origin == 1 ? 1 - amount : 0, y1 = origin == 1 ? 1 : amount;
            out.push_back({Vector2{0, y0}, Vector2{1, y0}, Vector2{1, y1}, Vector2{0, y1}});
            break;
        }
        case FillMethod::Radial90: {
            static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // The double modulo brings negative origins into range as well: -1 becomes 3.
            Vector2 c = corners[((origin % 4) + 4) % 4];
            Vector2 ex{c.x == 0 ? 1.0f : -1.0f, 0}, ey{0, c.y == 0 ? 1.0f : -1.0f};
            // Picks the edge the sweep starts from. At the bottom left, turning the upward edge
            // clockwise gives the rightward one, so a clockwise fill starts at the upward edge.
            bool eyFirst = RotCw(ey) == ex;
            if (!clockwise) eyFirst = !eyFirst;
            Sector(out, c, eyFirst ? ey : ex, eyFirst ? ex : ey, amount);
            break;
        }
        case FillMethod::Radial180: {
            static const Vector2 normals[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
            Vector2 n = normals[((origin % 4) + 4) % 4];
            // The pivot is the middle of the origin side; for the bottom, n points up and the
            // pivot is (0.5, 0).
            Vector2 pivot = Vector2{0.5f, 0.5f} - n * 0.5f;
            Vector2 d0 = (clockwise ? RotCcw(n) : RotCw(n)) * 0.5f;
            // Each half of the amount drives one quarter turn: 0.75 fills the first completely and
            // the second by half.
            Sector(out, pivot, d0, n, Mathf::Clamp01(amount * 2));
            Sector(out, pivot, n, -d0, Mathf::Clamp01(amount * 2 - 1));
            break;
        }
        case FillMethod::Radial360: {
            static const Vector2 dirs[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
            Vector2 d = dirs[((origin % 4) + 4) % 4] * 0.5f;
            Vector2 center{0.5f, 0.5f};
            for (int k = 0; k < 4; ++k) {
                Vector2 next = clockwise ? RotCw(d) : RotCcw(d);
                // At an amount of 0.625 the four quarters get 1, 1, 0.5 and 0, and Sector adds
                // nothing for the last.
                Sector(out, center, d, next, Mathf::Clamp01(amount * 4 - static_cast<float>(k)));
                d = next;
            }
            break;
        }
    }
    return out;
}

void Image::Populate(DrawList2D& list, const UiGeometry& g) {
    Color c = drawColor();
    if (c.a <= 0) return;
    const Sprite* s = sprite();
    const Texture* tex = s ? s->texture() : nullptr;
    Rect r = g.rect;
    const Rect* clip = g.clipped ? &g.clip : nullptr;
    // The height checks protect the two divisions below. Sliced images are left out because they
    // stretch between fixed borders.
    if (preserveAspect && s && type != Type::Sliced && s->size().y > 0 && r.height > 0) {
        float spriteAspect = s->size().x / s->size().y;
        // A rect wider than the sprite is narrowed and centred: a square sprite in 200x100 becomes
        // 100 wide, moved right by 50.
        if (r.width / r.height > spriteAspect) {
            float w = r.height * spriteAspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / spriteAspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    if (type == Type::Filled) {
        for (const auto& q : FillQuads(fillMethod, fillOrigin, fillAmount, fillClockwise)) {
            Vector2 pos[4], uv[4];
            for (int i = 0; i < 4; ++i) {
                pos[i] = {r.x + q[i].x * r.width, r.y + q[i].y * r.height};
                // Texture coordinates follow the unit square, so a partial fill uncovers the
                // sprite rather than squeezing it.
                uv[i] = {q[i].x, q[i].y};
            }
            list.AddQuad(pos, uv, c, tex, clip);
        }
        return;
    }
    Vector4 b = s ? s->border() : Vector4{};
    bool sliced = type == Type::Sliced && s && (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0);
    if (!sliced) {
        list.AddQuad(r.xMin(), r.yMin(), r.xMax(), r.yMax(), 0, 0, 1, 1, c, tex, clip);
        return;
    }
    // Nine slices: borders keep their pixel size (scaled with the canvas) and shrink together
    // when the rect is smaller than both borders.
    Vector2 size = s->size();
    // The border holds left, bottom, right and top in x, y, z and w.
    float l = b.x * g.scale.x, rt = b.z * g.scale.x, bo = b.y * g.scale.y, tp = b.w * g.scale.y;
    if (l + rt > r.width && l + rt > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the
        // middle column vanishes.
        float k = r.width / (l + rt);
        l *= k, rt *= k;
    }
    if (bo + tp > r.height && bo + tp > 0) {
        float k = r.height / (bo + tp);
        bo *= k, tp *= k;
    }
    float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rt, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bo, r.yMax() - tp, r.yMax()};
    // Texture cuts use the unscaled borders, so shrunken borders still show their whole part of
    // the sprite.
    float us[4] = {0, b.x / size.x, 1 - b.z / size.x, 1};
    float vs[4] = {0, b.y / size.y, 1 - b.w / size.y, 1};
    for (int yi = 0; yi < 3; ++yi)
        for (int xi = 0; xi < 3; ++xi) {
            // Skips slices without area, such as those of a zero border or a vanished middle.
            if (xs[xi + 1] <= xs[xi] || ys[yi + 1] <= ys[yi]) continue;
            list.AddQuad(xs[xi], ys[yi], xs[xi + 1], ys[yi + 1], us[xi], vs[yi], us[xi + 1],
                         vs[yi + 1], c, tex, clip);
        }
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::Image, Image)
