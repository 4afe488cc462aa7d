// The analytics service as the game uses it: events with an ordered list of text or number
// parameters, and user properties. Any thread.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sdk {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;

  bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;

  bool operator==(const AnalyticsEvent&) const = default;
};

class Analytics {
 public:
  // The service's standard parameter names.
  static constexpr const char* ParameterLevel = "level";
  static constexpr const char* ParameterValue = "value";
  static constexpr const char* ParameterCurrency = "currency";

  virtual ~Analytics() = default;
  // May throw when the service rejects the event.
  virtual void logEvent(std::string_view name, std::vector<AnalyticsParameter> parameters = {}) = 0;
  virtual void setUserProperty(std::string_view name, std::string_view value) = 0;

  // The process-wide instance: the local stand-in unless a test installed another.
  static Analytics& defaultInstance();
  // Tests: replaces the instance until called again with null. The caller keeps ownership.
  static void install(Analytics* replacement);
};

}  // namespace sdk
