// Image: a sprite (or a plain colour) drawn in the element's rect, simple, nine-sliced or filled
// (horizontal, vertical or radial, by fillAmount).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class Sprite;

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4
    };
    // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 bottom
    // left, 1 top left, 2 top right, 3 bottom right; Radial180 0 bottom, 1 left, 2 top, 3 right;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.

    static void Reflect(Fields<Image>& f);

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // The sprite by name (loaded from data/sprites on first use); empty for none.
    std::string spriteName() const { return spriteName_; }
    void SetSpriteName(std::string name);
    void SetSprite(std::shared_ptr<Sprite> sprite);
    const Sprite* sprite() const;

    // The filled part of a unit square as quads (corners counter-clockwise), for a fill method.
    static std::vector<std::array<Vector2, 4>> FillQuads(FillMethod method, int origin,
                                                         float amount, bool clockwise);

    void Populate(DrawList2D& list, const UiGeometry& g) override;

    float minSize(int) const override { return 0; }
    float preferredSize(int axis) const override;
    float flexibleSize(int) const override { return -1; }

private:
    std::string spriteName_;
    mutable std::shared_ptr<Sprite> sprite_;
    mutable bool resolved_ = true;
};

}  // namespace engine
