// Linked into every bench program: the game's log goes to standard error, so that standard output
// carries nothing but the bench's own report (valid JSON with --benchmark_format=json).
#include "engine/log/log.h"

namespace {

const bool kLogOnStandardError = [] {
  engine::log::writeToStandardError();
  return true;
}();

}  // namespace
