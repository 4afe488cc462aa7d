// Feeds arbitrary text to the script reader with commands of every argument shape the game uses.
// It must never crash; what it accepts must come out in time order with every number inside its
// rule, and what it refuses must be reported in one printable line of sane length.
#include "engine/script/script.h"

#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

constexpr engine::NumberRule kTilt{-100, 100};
constexpr engine::NumberRule kCount{0, 2147483647, true};

bool within(double value, const engine::NumberRule& rule) {
  return value >= rule.min && value <= rule.max &&
         (!rule.whole || value == static_cast<double>(static_cast<long long>(value)));
}

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::ScriptRunner runner;
  double lastAt = 0;
  const auto inOrder = [&lastAt](const engine::ScriptCommand& c) {
    check(c.at >= lastAt && c.at <= DBL_MAX);
    lastAt = c.at;
  };
  runner.addCommand("tap", engine::ScriptRunner::argCount(1, 1), [&](const engine::ScriptCommand& c) {
    inOrder(c);
    check(c.args.size() == 1 && c.numbers.empty());
    return std::string();
  });
  runner.addCommand("tilt", engine::ScriptRunner::numbers(3, kTilt), [&](const engine::ScriptCommand& c) {
    inOrder(c);
    check(c.numbers.size() == 3);
    for (double n : c.numbers) check(within(n, kTilt));
    return std::string();
  });
  runner.addCommand("expect tagged", engine::ScriptRunner::Reader([](engine::ScriptCommand& c) -> std::string {
                      if (c.args.size() < 2 || c.args.size() > 3) return "takes a tag and one or two counts";
                      return engine::ScriptRunner::readNumbers(c, 1, kCount);
                    }),
                    [&](const engine::ScriptCommand& c) {
                      inOrder(c);
                      check(c.numbers.size() == c.args.size() - 1);
                      for (double n : c.numbers) check(within(n, kCount));
                      return std::string("an expect fails the run");
                    });

  std::string error;
  if (runner.load(text, &error)) {
    runner.runDue(DBL_MAX);
    check(runner.finished() || runner.outcome().failed || runner.quitRequested());
  } else {
    check(!error.empty() && error.size() < 1024);
    for (const char c : error) check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  }
  return 0;
}
