// The event bus: members sharing a number are one event, the log lines of events without
// callbacks, removal by registration, posts walking the list as it stood, failures reaching the
// poster, callbacks dropped with their owners, and one dispatcher per scene.
#include "core/EventDispatcher.h"
#include "engine/log/log.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// An empty component that serves only as an owner, so that callbacks registered through the
// extension have a lifetime to follow.
class Listener : public engine::Behaviour<Listener> {};

// A new fixture is built for each test, so each starts with its own engine and an empty `calls`.
class EventBus : public ::testing::Test {
 protected:
  void frames(int count) {
    for (int i = 0; i < count; ++i) engine.frame(1.f / 60);
  }
  // The returned callback appends `name` on each call, which lets tests check order as well as
  // number. It copies the name but reaches `calls` through the fixture, so it must not run after
  // the fixture is gone.
  EventDispatcher::Callback recording(std::string name) {
    return [this, name](const std::any&) { calls.push_back(name); };
  }
  engine::Engine engine;
  std::vector<std::string> calls;
};

// A callback registered under one name receives posts made under another when both have the same
// number. EventName knows one name per number, so a log line may show a different name from the
// one in the calling code. The payload must be cast to exactly the type posted: a std::string
// here, since std::any_cast throws on any other.
TEST_F(EventBus, MembersSharingANumberAreOneEvent) {
  std::string received;
  EventDispatcher::Instance().RegisterListener(
      EventID::PLAYER_DEAD, [&](const std::any& param) { received = std::any_cast<std::string>(param); });
  EventDispatcher::Instance().PostEvent(EventID::CAT_MOVE_ON_BOARD_BEGIN, std::string("com.example.pack"));
  EXPECT_EQ(received, "com.example.pack");
  EXPECT_EQ(EventName(EventID::PLAYER_DEAD), "CAT_MOVE_ON_BOARD_BEGIN");
  EXPECT_EQ(EventName(EventID::CHANGE_VALUE_ITEM_PEN), "PAINTED_AREA");
  EXPECT_EQ(EventName(EventID::EVENT_FARM_GAMEPLAY_GUIDE_MASK_BACKGROUND_CLICKED),
            "EVENT_FARM_GAMEPLAY_GUIDE_MASK_BACKGROUND_CLICKED");
}

TEST_F(EventBus, EventsWithoutCallbacksOnlyLog) {
  engine::log::Capture capture;
  EventDispatcher& bus = EventDispatcher::Instance();
  bus.PostEvent(EventID::BUY_PRODUCT_SUCCESS, std::string("remove_ads"));
  EXPECT_TRUE(capture.contains("No listeners for this event : BUY_PRODUCT_SUCCESS", engine::log::Level::Info));
  bus.RemoveListener(EventID::REMOVE_ADS, {});
  EXPECT_TRUE(capture.contains("RemoveListener, not found key : REMOVE_ADS", engine::log::Level::Info));

  // An emptied list is forgotten by the next post, which says so once.
  bus.RemoveListener(EventID::CHANGE_LANGUAGE, bus.RegisterListener(EventID::CHANGE_LANGUAGE, recording("row")));
  // A fresh capture, because the whole text is compared below: one extra line from this post would
  // fail the test.
  engine::log::Capture emptied;
  bus.PostEvent(EventID::CHANGE_LANGUAGE);
  EXPECT_EQ(emptied.text(), "PostEvent CHANGE_LANGUAGEbut no listener remain, Remove this key\n");
  engine::log::Capture forgotten;
  // The key itself is gone now, so the message is the one for an event that never had a listener.
  bus.PostEvent(EventID::CHANGE_LANGUAGE);
  EXPECT_TRUE(forgotten.contains("No listeners for this event : CHANGE_LANGUAGE"));
  EXPECT_TRUE(calls.empty());
}

// The same callback registered twice is two registrations with an id each. One post therefore
// makes two calls, and after one id is removed the next post makes one.
TEST_F(EventBus, RemovingTakesOutOneRegistration) {
  EventDispatcher& bus = EventDispatcher::Instance();
  const auto callback = recording("row");
  const auto first = bus.RegisterListener(EventID::CHANGE_LANGUAGE, callback);
  bus.RegisterListener(EventID::CHANGE_LANGUAGE, callback);
  bus.PostEvent(EventID::CHANGE_LANGUAGE);
  EXPECT_EQ(calls.size(), 2u);
  bus.RemoveListener(EventID::CHANGE_LANGUAGE, first);
  bus.RemoveListener(EventID::CHANGE_LANGUAGE, first);  // already gone: nothing more is removed
  bus.RemoveListener(EventID::REMOVE_ADS, first);       // another event's list: nothing
  calls.clear();
  bus.PostEvent(EventID::CHANGE_LANGUAGE);
  EXPECT_EQ(calls.size(), 1u);
}

// Changes made during a post do not touch the walk in progress: the removed callback still runs,
// and the added one has to wait for a later post.
TEST_F(EventBus, APostWalksTheListAsItStoodAndAFailureReachesThePoster) {
  EventDispatcher& bus = EventDispatcher::Instance();
  // Declared ahead so the first callback can refer to it. It gets its value after that callback is
  // registered but before the post runs it.
  EventDispatcher::ListenerId second;
  bus.RegisterListener(EventID::REMOVE_ADS, [&](const std::any&) {
    calls.push_back("first");
    bus.RemoveListener(EventID::REMOVE_ADS, second);
    bus.RegisterListener(EventID::REMOVE_ADS, recording("added"));
  });
  second = bus.RegisterListener(EventID::REMOVE_ADS, recording("second"));
  bus.PostEvent(EventID::REMOVE_ADS);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

  bus.ClearAllListener();
  calls.clear();
  bus.RegisterListener(EventID::BUY_PRODUCT_SUCCESS, [](const std::any&) { throw std::runtime_error("no shop"); });
  bus.RegisterListener(EventID::BUY_PRODUCT_SUCCESS, recording("after"));
  // The exception leaves PostEvent at once, so callbacks later in the list are not called for this
  // post.
  EXPECT_THROW(bus.PostEvent(EventID::BUY_PRODUCT_SUCCESS), std::runtime_error);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventBus, TheCallbackOfADestroyedComponentIsNeverCalled) {
  Listener& gone = engine.createObject("ShopRow").addComponent<Listener>();
  Listener& staying = engine.createObject("OtherRow").addComponent<Listener>();
  EventDispatcherExtension::RegisterListener(gone, EventID::CHANGE_LANGUAGE, recording("gone"));
  EventDispatcherExtension::RegisterListener(staying, EventID::CHANGE_LANGUAGE, recording("staying"));
  engine::destroy(gone.gameObject());
  // The frame lets the destruction finish before the next post.
  frames(1);
  EventDispatcherExtension::PostEvent(staying, EventID::CHANGE_LANGUAGE);
  EXPECT_EQ(calls, (std::vector<std::string>{"staying"}));

  // Once every owner is gone the list is empty, as if each had removed its callback.
  engine::destroy(staying.gameObject());
  frames(1);
  engine::log::Capture capture;
  EventDispatcher::Instance().PostEvent(EventID::CHANGE_LANGUAGE);
  EXPECT_TRUE(capture.contains("but no listener remain, Remove this key"));
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventBus, OneDispatcherPerScene) {
  // HasInstance only looks, whereas Instance creates the dispatcher on first use, so this check
  // has to come first.
  EXPECT_FALSE(EventDispatcher::HasInstance());
  EventDispatcher& first = EventDispatcher::Instance();
  EXPECT_EQ(first.name(), "Singleton - EventDispatcher");
  EXPECT_EQ(&EventDispatcher::Instance(), &first);
  first.RegisterListener(EventID::CHANGE_LANGUAGE, recording("old scene"));

  engine::log::Capture capture;
  engine::GameObject& duplicate = engine.createObject("Placed");
  duplicate.addComponent<EventDispatcher>();
  EXPECT_TRUE(capture.contains(
      "An instance of EventDispatcher already exist : Singleton - EventDispatcher So destroy this instance : Placed"));
  // The handle can be asked after the object is gone; the plain reference `duplicate` must not be
  // used once the frame has run.
  const engine::Ref<engine::GameObject> placed(&duplicate);
  frames(1);
  EXPECT_FALSE(placed);
  EXPECT_EQ(&EventDispatcher::Instance(), &first);

  engine::SceneManager::registerScene("EventBusNextScene", [] {});
  // The scene change is carried out by the next frame. The dispatcher goes with the old scene and
  // takes its registrations along, so the one created afterwards starts without listeners.
  engine.scenes().loadScene("EventBusNextScene");
  frames(1);
  EXPECT_FALSE(EventDispatcher::HasInstance());
  engine::log::Capture after;
  EventDispatcher::Instance().PostEvent(EventID::CHANGE_LANGUAGE);
  EXPECT_TRUE(after.contains("No listeners for this event : CHANGE_LANGUAGE"));
  EXPECT_TRUE(calls.empty());
}

}  // namespace
