// The form of "deployment.json": one JSON object of text entries. Read apart from the file, so that
// any text can be checked against it (the fuzzing does).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

using DeploymentEntries = std::map<std::string, std::string, std::less<>>;

// The text entries of `text`. An entry that is not a text is left out, logged as an error naming
// it and `file`; a text that is not one JSON object gives nothing (logged). Values are never
// logged, only "present, length N".
std::optional<DeploymentEntries> ParseDeploymentSettings(std::string_view text, const std::string& file);
