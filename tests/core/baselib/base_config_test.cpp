// Settings assets: their names, loading from the resources, and the error when none is there.
#include "core/baselib/BaseLibConfig.h"
#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"

#include <gtest/gtest.h>

namespace {

// The name checked here is also the key under which the next test registers its asset.
TEST(BaseLibConfig, NamesAndDefaults) {
  const BaseLibConfig config;
  EXPECT_EQ(config.FullName(), "_C_BaseLibConfig");
  EXPECT_EQ(config.ConfigPath(), "Assets/NorvuSDK/Resources/_C_BaseLibConfig.asset");
  EXPECT_EQ(config.asyncInterval, 500);
  EXPECT_EQ(config.norvuSDK_Version, "0.0.1");
  EXPECT_EQ(config.gitBranch, "master");
}

// The order matters: the missing asset has to be tried before registerData, because afterwards
// Initialize() without an argument finds one.
TEST(BaseLibConfig, InitializeMakesTheGivenOrLoadedAssetCurrentAndReportsAMissingOne) {
  engine::Engine engine;
  const auto before = BaseLibConfig::Instance();
  {
    engine::log::Capture capture;
    // A failed load returns null and logs an error, but the asset that was current stays current.
    EXPECT_FALSE(BaseLibConfig::Initialize());
    EXPECT_TRUE(capture.contains("Config is null| BaseLibConfig", engine::log::Level::Error));
    EXPECT_EQ(BaseLibConfig::Instance(), before);
  }

  auto given = std::make_shared<BaseLibConfig>();
  given->projectSdkAliasIdAndroid = "alias";
  EXPECT_EQ(BaseLibConfig::Initialize(given), given);
  EXPECT_EQ(BaseLibConfig::Instance(), given);
  EXPECT_EQ(BaseLibConfig::Instance()->projectSdkAliasId(), "alias");

  // 42 differs from the default of 500, which shows that the loaded asset came from this function.
  engine::Resources::registerData<BaseLibConfig>("_C_BaseLibConfig", [] {
    auto asset = std::make_shared<BaseLibConfig>();
    asset->asyncInterval = 42;
    return asset;
  });
  const auto loaded = BaseLibConfig::Initialize();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->asyncInterval, 42);
  EXPECT_EQ(BaseLibConfig::Instance(), loaded);
  // Leaves an asset with default values current instead of the one holding 42.
  BaseLibConfig::Initialize(std::make_shared<BaseLibConfig>());
}

}  // namespace
