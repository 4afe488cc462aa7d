/*
 * Checks that messages logged while the switch is off never reach a Capture, while those logged
 * before and after it do.
 */
#include "engine/log/log.h"

#include <gtest/gtest.h>

namespace engine::log {

TEST(Log, OffSwitchDropsEveryLevel) {
  Capture capture;
  info("before {}", 1);
  setEnabled(false);
  info("hidden info");
  error("hidden error");
  setEnabled(true);
  warn("after");
  EXPECT_TRUE(capture.contains("before 1", Level::Info));
  EXPECT_TRUE(capture.contains("after", Level::Warning));
  EXPECT_FALSE(capture.contains("hidden"));
}

}  // namespace engine::log
