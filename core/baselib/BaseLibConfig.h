// The base library's own settings asset. None ships with this game, so Instance() stays empty
// and readers use a default-made BaseLibConfig.
#pragma once

#include "core/baselib/BaseConfig.h"

#include <cstdint>
#include <memory>
#include <string>

class BaseLibConfig : public BaseConfig<BaseLibConfig> {
 public:
  std::string norvuSDK_Version = "0.0.1";
  std::string projectSdkAliasIdAndroid;
  std::string projectSdkAliasIdIOS;
  bool norvuSDK_DebugMode = false;
  bool norvuSDK_LogLowLevel = false;
  // The local store's save period is asyncInterval x 5 milliseconds.
  int32_t asyncInterval = 500;
  int32_t threadCatchUpSingleFrameCommand = 10;
  bool skipRequireProperty = false;
  std::string gitBranch = "master";
  std::string gitCommitId = "commitId";

  std::string ConfigName() const override { return "BaseLibConfig"; }
  const std::string& projectSdkAliasId() const { return projectSdkAliasIdAndroid; }

  // The current settings; empty until Initialize has run. Main thread.
  static std::shared_ptr<BaseLibConfig> Instance() { return instance; }

 protected:
  std::shared_ptr<BaseLibConfig> _Initialize() override {
    instance = shared_from_this();
    return instance;
  }

 private:
  static inline std::shared_ptr<BaseLibConfig> instance;
};
