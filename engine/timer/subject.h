// A minimal observable for code written in a reactive style: every value pushed with onNext goes to
// each subscriber, in subscription order. Subject<Unit> carries no value (a plain signal), and
// ReactiveProperty<T> is a value that tells its subscribers when it changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// The value of a Subject that only signals.
struct Unit {
  constexpr bool operator==(const Unit&) const = default;
};

namespace detail {

class SubjectStateBase {
 public:
  virtual ~SubjectStateBase() = default;
  virtual void dispose(uint64_t id) = 0;
  virtual bool active(uint64_t id) const = 0;
};

template <class T>
class SubjectState final : public SubjectStateBase {
 public:
  struct Entry {
    uint64_t id = 0;
    std::function<void(const T&)> callback;
    bool live = true;
  };

  void dispose(uint64_t id) override {
    for (Entry& e : entries) {
      if (e.id == id) e.live = false;
    }
    if (delivering == 0) compact();
  }
  bool active(uint64_t id) const override {
    for (const Entry& e : entries) {
      if (e.id == id) return e.live;
    }
    return false;
  }
  // Only between deliveries: a running delivery holds references into `entries`.
  void compact() {
    std::erase_if(entries, [](const Entry& e) { return !e.live; });
  }

  std::deque<Entry> entries;  // deque: subscribing during a delivery keeps references valid
  uint64_t nextId = 1;
  int delivering = 0;  // nesting depth of onNext calls in progress
};

}  // namespace detail

// Refers to one subscription; a handle, not an owner: dropping it keeps the subscription, dispose()
// ends it. Safe to use after its subject is gone (then it does nothing).
class Subscription {
 public:
  Subscription() = default;

  void dispose() const {
    if (const auto state = state_.lock()) state->dispose(id_);
  }
  bool active() const {
    const auto state = state_.lock();
    return state && state->active(id_);
  }

 private:
  template <class>
  friend class Subject;
  Subscription(std::weak_ptr<detail::SubjectStateBase> state, uint64_t id) : state_(std::move(state)), id_(id) {}

  std::weak_ptr<detail::SubjectStateBase> state_;
  uint64_t id_ = 0;
};

// Subscribing from inside onNext is safe and takes effect from the next onNext. Disposing from
// inside onNext is safe and takes effect at once: a subscriber disposed by an earlier one is not
// called with the current value (its owner may be gone). A subscriber may even destroy the subject.
template <class T>
class Subject {
 public:
  Subject() = default;
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  Subscription subscribe(std::function<void(const T&)> callback) {
    const uint64_t id = state_->nextId++;
    state_->entries.push_back({id, std::move(callback), true});
    return Subscription(state_, id);
  }
  Subscription subscribe(std::function<void()> callback) requires std::is_same_v<T, Unit> {
    return subscribe([callback = std::move(callback)](const Unit&) { callback(); });
  }

  void onNext(const T& value) {
    const auto state = state_;  // keeps the subscribers alive if one of them destroys this subject
    const std::size_t count = state->entries.size();
    ++state->delivering;
    for (std::size_t i = 0; i < count; ++i) {
      auto& entry = state->entries[i];
      if (entry.live) entry.callback(value);
    }
    if (--state->delivering == 0) state->compact();
  }
  void onNext() requires std::is_same_v<T, Unit> { onNext(Unit{}); }

  std::size_t subscriberCount() const {
    std::size_t n = 0;
    for (const auto& e : state_->entries) n += e.live ? 1 : 0;
    return n;
  }

 private:
  std::shared_ptr<detail::SubjectState<T>> state_ = std::make_shared<detail::SubjectState<T>>();
};

// A value with a Subject of its changes: a subscriber gets the current value at once, then each
// new one. Setting a value equal to the current one publishes nothing.
template <class T>
class ReactiveProperty {
 public:
  ReactiveProperty() = default;
  explicit ReactiveProperty(T value) : value_(std::move(value)) {}
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;

  const T& value() const { return value_; }
  void setValue(T value) {
    if (value == value_) return;
    value_ = std::move(value);
    changes_.onNext(value_);
  }
  Subscription subscribe(std::function<void(const T&)> callback) {
    callback(value_);
    return changes_.subscribe(std::move(callback));
  }

 private:
  T value_{};
  Subject<T> changes_;
};

}  // namespace engine
