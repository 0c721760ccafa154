// Layer numbers are looked up once by name; a missing layer is asked for again.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "framework/common/TagLayer.h"

using Kelvo::Common::TagLayer;

TEST(TagLayer, FoundLayersAreLookedUpOnceMissingOnesEachTime) {
    int before = engine::LayerMask::lookupCount();
    EXPECT_EQ(TagLayer::layer_UI(), 5);
    EXPECT_EQ(TagLayer::layer_UI(), 5);
    EXPECT_EQ(TagLayer::layer_UI_3D(), 6);
    // Three calls use two names, so two lookups at most. The limit is not exact, because a layer
    // found earlier in the same process is already remembered.
    EXPECT_LE(engine::LayerMask::lookupCount() - before, 2);

    std::string water = engine::LayerMask::LayerToName(4);
    engine::LayerMask::SetLayerName(4, "");
    before = engine::LayerMask::lookupCount();
    EXPECT_EQ(TagLayer::layer_Water(), -1);
    EXPECT_EQ(TagLayer::layer_Water(), -1);
    // A miss is not remembered, so both calls ask again. That lets the layer be found once its
    // name is back, and restoring it also keeps the change from other tests.
    EXPECT_EQ(engine::LayerMask::lookupCount() - before, 2);
    engine::LayerMask::SetLayerName(4, water);
    EXPECT_EQ(TagLayer::layer_Water(), 4);
    EXPECT_STREQ(TagLayer::tag_MainCamera, "MainCamera");
}
