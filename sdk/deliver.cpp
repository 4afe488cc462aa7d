// Answers of the stand-ins: held on the engine's real-time timers, then handed to the main-thread
// queue (or a worker), so an answer never runs inside the call that asked for it.
#include "sdk/stand_in.h"

#include "engine/scene/engine.h"
#include "engine/tasks/main_thread.h"
#include "engine/tasks/task_pool.h"

namespace sdk {
namespace {

struct Answer {
  std::string service;
  std::string operation;
  nlohmann::json arguments;
  std::function<void()> run;

  void operator()() const {
    ServiceLog::callback(service, operation, arguments);
    run();
  }
};

void release(Delivery::Mode mode, std::shared_ptr<const Answer> answer) {
  switch (mode) {
    case Delivery::Mode::Worker:
      engine::TaskPool::shared().run([answer] { (*answer)(); }, answer->service + " " + answer->operation);
      break;
    case Delivery::Mode::Twice:
      engine::MainThread::post([answer] {
        (*answer)();
        // Posted while the queue drains, so it runs on the next frame.
        engine::MainThread::post([answer] { (*answer)(); });
      });
      break;
    case Delivery::Mode::Once:
    case Delivery::Mode::Never: engine::MainThread::post([answer] { (*answer)(); }); break;
  }
}

}  // namespace

void deliver(const Delivery& how, std::string service, std::string operation, nlohmann::json arguments,
             std::function<void()> answer) {
  if (how.mode == Delivery::Mode::Never) {
    ServiceLog::record({.service = std::move(service),
                        .kind = "withheld",
                        .operation = std::move(operation),
                        .arguments = std::move(arguments)});
    return;
  }
  auto shared = std::make_shared<const Answer>(
      Answer{std::move(service), std::move(operation), std::move(arguments), std::move(answer)});
  // Whether an engine runs is a question for the main thread.
  if (how.delaySeconds <= 0 || (isMainThread() && !engine::Engine::exists())) {
    release(how.mode, std::move(shared));
    return;
  }
  // Timers belong to the main thread: a delayed answer is scheduled from the queue.
  engine::MainThread::post([how, shared] {
    if (!engine::Engine::exists()) return;
    engine::Engine::current().timers().after(
        static_cast<float>(how.delaySeconds), [mode = how.mode, shared] { release(mode, shared); },
        engine::TimeKind::Real);
  });
}

void onMainThread(std::function<void()> work) {
  if (isMainThread())
    work();
  else
    engine::MainThread::post(std::move(work));
}

}  // namespace sdk
