/*
 * Drives an int subject, a subject without a payload and a property of shared pointers, with
 * subscribers that change the subscriptions while a value is being delivered. The cases log the
 * calls and compare the outcome. Ignoring the handle that subscribe returns does not end a
 * subscription; dispose does.
 */
#include "engine/timer/subject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Subject, SubscribingDuringDeliveryWaitsDisposingActsAtOnce) {
  Subject<int> subject;
  std::vector<std::string> log;
  Subscription second;
  subject.subscribe([&](const int& v) {
    log.push_back("a" + std::to_string(v));
    if (v == 1) {
      second.dispose();
      subject.subscribe([&](const int& w) { log.push_back("late" + std::to_string(w)); });
    }
  });
  second = subject.subscribe([&](const int& v) { log.push_back("b" + std::to_string(v)); });
  Subscription self;
  // Assigned after its declaration so that the lambda can dispose its own handle: it gets 1 and
  // misses 2.
  self = subject.subscribe([&](const int& v) {
    log.push_back("c" + std::to_string(v));
    self.dispose();
  });

  subject.onNext(1);
  subject.onNext(2);
  // During 1, b is skipped because a disposed it before its turn.
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "c1", "a2", "late2"}));
  EXPECT_FALSE(second.active());
  EXPECT_EQ(subject.subscriberCount(), 2u);
}

TEST(Subject, UnitSignalsAndSurvivesDestructionFromASubscriber) {
  auto subject = std::make_unique<Subject<Unit>>();
  int calls = 0;
  subject->subscribe([&] { ++calls; });
  const Subscription dropper = subject->subscribe([&] { subject.reset(); });
  subject->subscribe([&] { ++calls; });
  subject->onNext();  // the second subscriber destroys the subject mid-delivery
  EXPECT_EQ(subject, nullptr);
  // The third subscriber still runs after the subject is gone.
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(dropper.active());
}

TEST(ReactiveProperty, SubscribersGetTheCurrentValueThenEachChange) {
  ReactiveProperty<std::shared_ptr<const int>> property;
  std::vector<int> seen;  // -1 for an empty value
  property.subscribe([&](const std::shared_ptr<const int>& v) { seen.push_back(v ? *v : -1); });
  const auto seven = std::make_shared<const int>(7);
  property.setValue(seven);
  property.setValue(seven);  // the same value again: no news
  property.setValue(nullptr);
  // Subscribing alone delivers the first -1, the initial null.
  EXPECT_EQ(seen, (std::vector<int>{-1, 7, -1}));
  EXPECT_EQ(property.value(), nullptr);
}

}  // namespace
}  // namespace engine
