/*
 * Checks copying of object trees and the registry of templates and data assets. Pointer carries a
 * plain value and several kinds of handles, which it shows to a visitor so that a copy can
 * redirect them. Tests build a tree or load a template, instantiate it, and compare the copy with
 * its source by address and by value. The shared journal shows which objects had their callbacks
 * run and with which label.
 */
#include "recorder.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class Pointer : public Behaviour<Pointer> {
 public:
  int value = 0;
  Ref<GameObject> target;
  Ref<Pointer> peer;
  std::vector<Ref<GameObject>> many;
  // Handles are listed by hand, so a new handle field must be added here for the visitor to reach
  // it. Plain fields such as value are copied without being listed.
  void visitRefs(RefVisitor& v) override {
    v(target);
    v(peer);
    v(many);
  }
};

class Templates : public ::testing::Test {
 protected:
  void SetUp() override { journal().clear(); }
  Engine engine;
};

TEST_F(Templates, CopyRemapsHandlesInsideAndKeepsThoseOutside) {
  auto& outside = engine.createObject("outside");
  auto& root = engine.createObject("root");
  auto& child = engine.createObject("child", &root);
  auto& rootPointer = root.addComponent<Pointer>();
  auto& childPointer = child.addComponent<Pointer>();
  rootPointer.value = 7;
  rootPointer.target = &child;
  rootPointer.peer = &childPointer;
  // One handle points inside the copied tree and one outside it, so both rules are tested within a
  // single list.
  rootPointer.many = {&child, &outside};
  childPointer.target = &outside;

  GameObject& copy = engine.instantiate(root);
  EXPECT_EQ(copy.name(), "root(Clone)");
  // Just the root's name gains "(Clone)"; the child is still found under its old name.
  GameObject* copiedChild = copy.transform().find("child");
  ASSERT_NE(copiedChild, nullptr);
  auto* copiedPointer = copy.getComponent<Pointer>();
  EXPECT_EQ(copiedPointer->value, 7);
  EXPECT_EQ(copiedPointer->target.get(), copiedChild);
  EXPECT_EQ(copiedPointer->peer.get(), copiedChild->getComponent<Pointer>());
  EXPECT_EQ(copiedPointer->many[0].get(), copiedChild);
  // The outside object is not part of the copy, so this handle keeps pointing at the original,
  // unlike many[0].
  EXPECT_EQ(copiedPointer->many[1].get(), &outside);
  EXPECT_EQ(copiedChild->getComponent<Pointer>()->target.get(), &outside);
}

TEST_F(Templates, TemplatesAreLiveAndRunNoCallbacks) {
  Resources::registerTemplate("Test/Drop", [](GameObject& root) {
    root.addComponent<Recorder>().label = "template";
    root.setTag("Water");
  });
  GameObject* drop = engine.resources().loadTemplate("Test/Drop");
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(engine.resources().loadTemplate("Test/Drop"), drop);  // built once
  // Adding a Recorder to a template logs nothing: building it does not wake its components.
  EXPECT_TRUE(journal().empty());

  GameObject& first = engine.instantiate(*drop, Vec3{1, 2, 0}, 0);
  // Edits reach copies made later, while first keeps the tag and label it was made with.
  drop->setTag("Untagged");
  drop->getComponent<Recorder>()->label = "changed";
  GameObject& second = engine.instantiate(*drop);
  EXPECT_EQ(first.tag(), "Water");
  EXPECT_EQ(second.tag(), "Untagged");
  EXPECT_EQ(first.transform().position(), (Vec3{1, 2, 0}));
  EXPECT_TRUE(second.activeInHierarchy());
  // No frame has run, so the copies awake inside instantiate. The label is already in place by
  // then, or "changed:awake" could not appear.
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"template:awake", "template:enable", "changed:awake", "changed:enable"}));
}

TEST_F(Templates, MissingResourceIsALoggedErrorAndEmpty) {
  log::Capture capture;
  EXPECT_EQ(engine.resources().loadTemplate("UI/Popups/Nowhere"), nullptr);
  EXPECT_EQ(engine.resources().loadData<int>("Data/Nowhere"), nullptr);
  EXPECT_FALSE(engine.resources().loadText("Data/Nowhere"));
  EXPECT_TRUE(capture.contains("UI/Popups/Nowhere", log::Level::Error));
  EXPECT_TRUE(capture.contains("Data/Nowhere", log::Level::Error));
}

TEST_F(Templates, DataAssetsAreBuiltOnceAndTypeChecked) {
  int builds = 0;
  Resources::registerData<std::string>("Test/Text", [&] {
    ++builds;
    return std::make_shared<std::string>("hello");
  });
  EXPECT_EQ(*engine.resources().loadData<std::string>("Test/Text"), "hello");
  // Compares the returned pointers, not the texts: both calls must give the same asset.
  EXPECT_EQ(engine.resources().loadData<std::string>("Test/Text"),
            engine.resources().loadData<std::string>("Test/Text"));
  EXPECT_EQ(builds, 1);
  // Asking for another type than the registered one gives null, not a reinterpreted object.
  EXPECT_EQ(engine.resources().loadData<int>("Test/Text"), nullptr);
}

TEST_F(Templates, CopyUnderParentKeepsLocalValuesAndAwakesSeeTheWholeCopy) {
  struct Seer : Behaviour<Seer> {
    bool sawChild = false;
    void awake() override { sawChild = transform().find("child") != nullptr; }
  };
  auto& root = engine.createObject("root");
  root.transform().setLocalPosition({3, 0, 0});
  // The original awakes before it has a child and stays false. A true value in the copy must
  // therefore come from the copy's own awake, not from copying.
  EXPECT_FALSE(root.addComponent<Seer>().sawChild);
  engine.createObject("child", &root);
  auto& parent = engine.createObject("parent");
  parent.transform().setLocalPosition({10, 0, 0});
  GameObject& copy = engine.instantiate(root, &parent);
  EXPECT_EQ(copy.transform().localPosition().x, 3);
  // The local x of 3 is kept under the new parent, so the world x becomes 10 + 3 = 13.
  EXPECT_EQ(copy.transform().position().x, 13);
  EXPECT_TRUE(copy.getComponent<Seer>()->sawChild);
}

}  // namespace
}  // namespace engine::testing
