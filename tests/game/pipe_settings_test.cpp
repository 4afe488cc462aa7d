// The pipes' settings file: the shipped one is read without a complaint, and a member that is
// missing or out of range is reported by name while the others still apply.
#include "content/data/pipe_settings.h"
#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::log::Level;

TEST(PipeSettings, TheShippedFileReadsCleanly) {
  engine::log::Capture capture;
  const content::PipeSettings settings = content::loadPipeSettings();
  EXPECT_FALSE(capture.contains("", Level::Error)) << capture.text();
  EXPECT_LT(settings.leftNozzle.x, settings.rightNozzle.x);
  EXPECT_GT(settings.dropOpacity, 0);
}

TEST(PipeSettings, ABadMemberIsReportedByNameAndKeepsItsValueWhileTheOthersApply) {
  struct Case {
    const char* what;
    const char* text;
    const char* named;  // in the error
  };
  const Case cases[] = {
      {"nozzle missing", R"({"pipes": {"Left": {}}})", "\"pipes.Left.nozzle\""},
      {"nozzle of one number", R"({"pipes": {"Left": {"nozzle": [1]}}})", "\"pipes.Left.nozzle\""},
      {"nozzle far off", R"({"pipes": {"Left": {"nozzle": [1, 400]}}})", "\"pipes.Left.nozzle\""},
      {"opacity above one", R"({"dropOpacity": 1.5})", "\"dropOpacity\""},
      {"drag as text", R"({"dropDrag": "1.5"})", "\"dropDrag\""},
  };
  const content::PipeSettings builtIn;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::log::Capture capture;
    // Every case also sets the length, which must apply.
    std::string text = c.text;
    text.insert(1, R"("length": 2.5, )");
    const auto settings = content::readPipeSettings(text);
    EXPECT_TRUE(capture.contains(c.named, Level::Error)) << capture.text();
    EXPECT_FLOAT_EQ(settings.length, 2.5f);
    if (std::string(c.named).find("nozzle") != std::string::npos) {
      EXPECT_EQ(settings.leftNozzle, builtIn.leftNozzle);
    }
  }
  engine::log::Capture capture;
  EXPECT_FLOAT_EQ(content::readPipeSettings("not json").dropDrag, builtIn.dropDrag);
  EXPECT_TRUE(capture.contains("PipeData", Level::Error));
}

}  // namespace
