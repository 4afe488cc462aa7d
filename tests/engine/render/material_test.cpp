/*
 * Checks materials as stores of named colours and floats, and how sprite renderers share or own
 * them. A renderer starts from a shared material, and the first call of material() swaps in a
 * private copy that later reads return. The tests therefore look at sharedMaterial() before
 * material() where they need to see the shared state.
 */
#include "engine/render/material.h"

#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MaterialProperties, IdsAreInternedForTheProcess) {
  const int color = Material::propertyToId("_Color");
  EXPECT_EQ(Material::propertyToId("_Color"), color);
  // The name is put together at run time, so equal ids must come from equal text and not from one
  // literal's address.
  EXPECT_EQ(Material::propertyToId(std::string("_Co") + "lor"), color);
  const int other = Material::propertyToId("_SomethingElse");
  EXPECT_NE(other, color);
  EXPECT_EQ(Material::propertyName(other), "_SomethingElse");
}

TEST(MaterialProperties, ReadBackByIdOrNameWithKindsAndFallbacks) {
  Material m;
  m.setColor("_Drop_Color", Color{1, 0, 0, 1});
  m.setFloat(Material::propertyToId("_Opacity"), 0.25f);
  EXPECT_EQ(m.getColor(Material::propertyToId("_Drop_Color")), (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(m.getFloat("_Opacity"), 0.25f);
  EXPECT_TRUE(m.hasProperty("_Opacity"));
  EXPECT_FALSE(m.hasProperty("_Missing"));
  EXPECT_FLOAT_EQ(m.getFloat("_Missing", 7), 7);
  // Asking for the other kind reads the fallback; setting the other kind replaces the property.
  EXPECT_EQ(m.getColor("_Opacity", Color::white()), Color::white());
  // One id holds one value of one kind: after this the float is gone and getFloat gives its
  // fallback of -1.
  m.setColor("_Opacity", Color::black());
  EXPECT_FLOAT_EQ(m.getFloat("_Opacity", -1), -1);
  EXPECT_EQ(m.getColor("_Opacity"), Color::black());
}

class RendererMaterials : public ::testing::Test {
 protected:
  SpriteRenderer& makeRenderer(const char* name = "r") {
    auto& renderer = engine.createObject(name).addComponent<SpriteRenderer>();
    renderer.setSprite(SpriteLibrary::drop("Test/Drop", {}));
    return renderer;
  }
  Engine engine;
};

TEST_F(RendererMaterials, FirstReadCopiesTheSharedMaterialAndLaterReadsReturnTheCopy) {
  auto shared = std::make_shared<Material>("Liquid");
  shared->setColor("_Drop_Color", Color{0, 1, 0, 1});
  SpriteRenderer& a = makeRenderer("a");
  SpriteRenderer& b = makeRenderer("b");
  a.setSharedMaterial(shared);
  b.setSharedMaterial(shared);

  const MaterialPtr own = a.material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(a.material(), own);
  // The copy has taken the shared material's place in the renderer, so both getters now return it.
  EXPECT_EQ(a.sharedMaterial(), own);
  EXPECT_EQ(own->name(), "Liquid (Instance)");
  EXPECT_EQ(own->getColor("_Drop_Color"), (Color{0, 1, 0, 1}));

  own->setColor("_Drop_Color", Color{1, 0, 0, 1});
  EXPECT_EQ(shared->getColor("_Drop_Color"), (Color{0, 1, 0, 1}));
  // b still shares, so a change to the shared material reaches it.
  shared->setFloat("_Opacity", 0.5f);
  EXPECT_EQ(b.sharedMaterial(), shared);
  EXPECT_FLOAT_EQ(b.sharedMaterial()->getFloat("_Opacity"), 0.5f);
  EXPECT_FALSE(own->hasProperty("_Opacity"));
}

TEST_F(RendererMaterials, SetMaterialIsTakenAsOwnAndSetSharedMaterialCopiesAgainOnRead) {
  SpriteRenderer& r = makeRenderer();
  auto mine = std::make_shared<Material>("Mine");
  r.setMaterial(mine);
  EXPECT_EQ(r.material(), mine);
  auto shared = std::make_shared<Material>("Shared");
  // Setting a shared material ends the ownership of "Mine", so the next material() call copies
  // again.
  r.setSharedMaterial(shared);
  EXPECT_EQ(r.sharedMaterial(), shared);
  EXPECT_NE(r.material(), shared);
}

TEST_F(RendererMaterials, TemplateCopySharesTheMaterialUntilItsOwnFirstRead) {
  SpriteRenderer& original = makeRenderer();
  const MaterialPtr originals = original.material();
  GameObject& copyObject = engine.instantiate(original.gameObject());
  SpriteRenderer& copy = *copyObject.getComponent<SpriteRenderer>();
  EXPECT_EQ(copy.sharedMaterial(), originals);
  // A copied renderer does not inherit ownership: its first read makes a second copy, and the
  // original keeps the material it had.
  const MaterialPtr copys = copy.material();
  EXPECT_NE(copys, originals);
  EXPECT_EQ(original.material(), originals);
}

TEST_F(RendererMaterials, OwnCopyIsFreedWithItsRendererWhileTheSharedOneStays) {
  auto shared = std::make_shared<Material>("Liquid");
  SpriteRenderer& r = makeRenderer();
  r.setSharedMaterial(shared);
  // The pointer returned by material() dies with this statement, so only the renderer keeps the
  // copy alive and the weak pointer can show when it goes.
  std::weak_ptr<Material> own = r.material();
  EXPECT_FALSE(own.expired());
  // The object is checked after a further frame, by which time the destruction must have been
  // carried out.
  engine.destroy(r.gameObject());
  engine.frame(1 / 60.f);
  EXPECT_TRUE(own.expired());
  // Only the local pointer is left, as the renderer let go of the shared material when it took its
  // copy.
  EXPECT_EQ(shared.use_count(), 1);
}

TEST_F(RendererMaterials, ColorPropertyTintsTheRendererColour) {
  SpriteRenderer& r = makeRenderer();
  r.setColor(Color{1, 0.5f, 1, 1});
  EXPECT_EQ(r.tint(), (Color{1, 0.5f, 1, 1}));  // the default material has no "_Color"
  // The tint is the product channel by channel, alpha included: (1, 0.5, 1, 1) times (0.5, 1, 0,
  // 0.5) gives (0.5, 0.5, 0, 0.5).
  r.material()->setColor(kColorProperty, Color{0.5f, 1, 0, 0.5f});
  EXPECT_EQ(r.tint(), (Color{0.5f, 0.5f, 0, 0.5f}));
}

}  // namespace
}  // namespace engine
