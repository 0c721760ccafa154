// Per-renderer property blocks: a renderer keeps a copy, and its overrides replace the material's
// colour and main-texture offset for that renderer alone.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color;
using engine::MaterialPropertyBlock;
using engine::Vector2;

class MaterialPropertyBlockTest : public testsupport::EngineTest {};

TEST_F(MaterialPropertyBlockTest, OverridesApplyToOneRendererAndAnEmptyBlockChangesNothing) {
    auto shared = std::make_shared<engine::Material>(Color(0, 0, 1, 1));
    shared->mainTextureOffset = {0.25f, 0.5f};
    auto* a = engine::GameObject::Create("A")->AddComponent<engine::MeshRenderer>();
    auto* b = engine::GameObject::Create("B")->AddComponent<engine::MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    MaterialPropertyBlock got;
    got.SetFloat("_Glossiness", 1);
    a->GetPropertyBlock(got);
    EXPECT_TRUE(got.isEmpty());  // a renderer starts with no overrides, and the copy replaces
    EXPECT_EQ(a->DrawColor(shared.get()), Color(0, 0, 1, 1));
    EXPECT_EQ(a->DrawTextureOffset(shared.get()), Vector2(0.25f, 0.5f));

    MaterialPropertyBlock block;
    block.SetColor(MaterialPropertyBlock::colorProperty, Color(1, 0, 0, 1));
    block.SetTextureOffset(MaterialPropertyBlock::mainTextureProperty, {0, 0.75f});
    a->SetPropertyBlock(block);
    block.Clear();  // the renderer holds its own copy
    EXPECT_EQ(a->DrawColor(shared.get()), Color(1, 0, 0, 1));
    EXPECT_EQ(a->DrawTextureOffset(shared.get()), Vector2(0, 0.75f));
    EXPECT_EQ(a->DrawColor(nullptr), Color(1, 0, 0, 1));  // overrides serve a missing material
    a->GetPropertyBlock(got);
    EXPECT_EQ(got.GetColor(MaterialPropertyBlock::colorProperty), Color(1, 0, 0, 1));
    EXPECT_FALSE(got.GetFloat("_Glossiness").has_value());

    // The material and the other renderer are untouched.
    EXPECT_EQ(shared->color, Color(0, 0, 1, 1));
    EXPECT_EQ(a->color(), Color(0, 0, 1, 1));
    EXPECT_EQ(b->DrawColor(shared.get()), Color(0, 0, 1, 1));
    EXPECT_EQ(b->DrawColor(nullptr), Color::white());

    a->SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_TRUE(a->propertyBlock().isEmpty());
    EXPECT_EQ(a->DrawColor(shared.get()), Color(0, 0, 1, 1));
    EXPECT_EQ(a->DrawTextureOffset(shared.get()), Vector2(0.25f, 0.5f));
}

}  // namespace
