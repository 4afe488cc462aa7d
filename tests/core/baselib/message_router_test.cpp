// The message router: exact-type dispatch, removals and additions during a raise, failing
// handlers, reset during a walk, and the GameUtils facade through the locator.
#include "core/baselib/GameEvent.h"
#include "core/baselib/GameUtils.h"
#include "core/baselib/MessageRouter.h"
#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The virtual destructor makes the type polymorphic. Without a virtual member, a Derived seen
// through a Base reference could not be told from a Base at run time.
struct Base {
  virtual ~Base() = default;
};
struct Derived : Base {};
struct A {};
struct B {};
// Has a ToString, so the router's error line names the message by that text; the game event
// further down is logged by its type name.
struct Named {
  std::string ToString() const { return "named message"; }
};

using Calls = std::vector<std::string>;

// Makes a handler that appends its name to calls, so a test can compare order and count in one go.
// The list is held by reference and must outlive the handler; the name is copied.
template <class T>
MessageRouter::HandlerPtr<T> Recording(Calls& calls, std::string name) {
  return MessageRouter::MakeHandler<T>([&calls, name](const T&) { calls.push_back(name); });
}

TEST(MessageRouter, DispatchesByExactRunTimeTypeOnce) {
  MessageRouter router;
  Calls calls;
  const auto onBase = Recording<Base>(calls, "base");
  const auto onDerived = Recording<Derived>(calls, "derived");
  router.AddHandler<Base>(onBase);
  router.AddHandler<Derived>(onDerived);
  router.AddHandler<Derived>(onDerived);  // the second registration is ignored

  Derived derived;
  const Base& asBase = derived;
  router.RaiseMessage(asBase);  // the run-time type decides, not the static one
  router.RaiseMessage(Base{});
  // One entry per raise: the Derived message does not reach the Base handler as well, and a second
  // registration that counted would have given "derived" twice.
  EXPECT_EQ(calls, (Calls{"derived", "base"}));
}

TEST(MessageRouter, RaisingWithoutHandlersDoesNothingAndLogsNothing) {
  engine::log::Capture capture;
  MessageRouter router;
  router.RaiseMessage(GameEvent::OnIAPSucsses{});
  EXPECT_TRUE(capture.text().empty());
}

// The first handler removes itself and the only handler of another type in the middle of the walk.
// The walk must still reach "after", and the next raises must find both removed ones gone.
TEST(MessageRouter, RemovalsDuringARaiseTakeEffectWhenItEnds) {
  MessageRouter router;
  Calls calls;
  const auto onB = Recording<B>(calls, "b");
  // Declared before it is assigned because the lambda captures it by reference, to pass its own
  // handler to RemoveHandler.
  MessageRouter::HandlerPtr<A> self;
  self = MessageRouter::MakeHandler<A>([&](const A&) {
    calls.push_back("self");
    router.RemoveHandler<A>(self);
    router.RemoveHandler<B>(onB);
  });
  const auto after = Recording<A>(calls, "after");
  router.AddHandler<A>(self);
  router.AddHandler<A>(after);
  router.AddHandler<B>(onB);

  router.RaiseMessage(A{});
  EXPECT_EQ(calls, (Calls{"self", "after"}));
  calls.clear();
  router.RaiseMessage(A{});
  router.RaiseMessage(B{});
  EXPECT_EQ(calls, (Calls{"after"}));
}

TEST(MessageRouter, AThrowingHandlerEndsThatRaiseOnlyAndIsLogged) {
  engine::log::Capture capture;
  MessageRouter router;
  Calls calls;
  bool fail = true;
  const auto first = Recording<GameEvent::OnIAPSucsses>(calls, "first");
  const auto thrower = MessageRouter::MakeHandler<GameEvent::OnIAPSucsses>([&](const GameEvent::OnIAPSucsses&) {
    calls.push_back("thrower");
    // exchange returns the old value and stores false, so only the first raise throws. The second
    // runs through the same handler, which shows that a failure does not unregister it.
    if (std::exchange(fail, false)) throw std::runtime_error("store refused");
  });
  const auto last = Recording<GameEvent::OnIAPSucsses>(calls, "last");
  router.AddHandler(first);
  router.AddHandler(thrower);
  router.AddHandler(last);

  router.RaiseMessage(GameEvent::OnIAPSucsses{});
  // RaiseMessage returned normally, so the exception stayed inside the router; "last" was skipped
  // for this raise only.
  EXPECT_EQ(calls, (Calls{"first", "thrower"}));
  EXPECT_TRUE(capture.contains("Exception while raising message GameEvent::OnIAPSucsses: store refused",
                               engine::log::Level::Error));
  calls.clear();
  router.RaiseMessage(GameEvent::OnIAPSucsses{});
  EXPECT_EQ(calls, (Calls{"first", "thrower", "last"}));
}

// Adding to the type being raised ends the walk after the adding handler, with an error in the
// log, but the addition itself is kept.
TEST(MessageRouter, AHandlerAddedDuringItsOwnRaiseEndsTheRaiseButStays) {
  engine::log::Capture capture;
  MessageRouter router;
  Calls calls;
  const auto late = Recording<Named>(calls, "late");
  const auto adder = MessageRouter::MakeHandler<Named>([&](const Named&) {
    calls.push_back("adder");
    router.AddHandler(late);
  });
  const auto next = Recording<Named>(calls, "next");
  router.AddHandler(adder);
  router.AddHandler(next);

  router.RaiseMessage(Named{});
  EXPECT_EQ(calls, (Calls{"adder"}));
  EXPECT_TRUE(capture.contains("Exception while raising message named message: ", engine::log::Level::Error));
  calls.clear();
  router.RaiseMessage(Named{});
  // The adder asks for "late" again here. As that is already registered, the call changes nothing
  // and the walk goes on through all three, with the new one at the end.
  EXPECT_EQ(calls, (Calls{"adder", "next", "late"}));
}

TEST(MessageRouter, ResetDuringARaiseFinishesTheWalkAndDropsEveryHandler) {
  MessageRouter router;
  Calls calls;
  const auto resetter = MessageRouter::MakeHandler<A>([&](const A&) {
    calls.push_back("reset");
    router.Reset();
  });
  router.AddHandler(resetter);
  // These handlers are passed as temporaries and nothing else holds them, so the router has to
  // keep them alive itself.
  router.AddHandler(Recording<A>(calls, "second"));
  router.AddHandler(Recording<B>(calls, "b"));

  router.RaiseMessage(A{});
  // Reset does not cut the walk short: "second" still gets the message. Afterwards both types are
  // empty, not just the one being raised.
  EXPECT_EQ(calls, (Calls{"reset", "second"}));
  calls.clear();
  router.RaiseMessage(A{});
  router.RaiseMessage(B{});
  EXPECT_TRUE(calls.empty());
}

TEST(GameUtils, ReachesTheRouterOfTheLocatorAndObservablesUnsubscribe) {
  // This is the process-wide locator, so the router registered here outlasts the test. Hence the
  // Reset at the end, which leaves no handlers behind for later tests.
  ServiceFactory::Instance().RegisterSingleton<MessageRouter>();
  Calls calls;
  auto subscription = GameUtils::AsObservable<A>().Subscribe([&](const A&) { calls.push_back("seen"); });
  GameUtils::RaiseMessage(A{});
  subscription.Dispose();
  GameUtils::RaiseMessage(A{});
  EXPECT_EQ(calls, (Calls{"seen"}));
  ServiceFactory::Instance().Resolve<MessageRouter>()->Reset();
}

}  // namespace
