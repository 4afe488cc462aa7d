// A preference key kept from the template.
#pragma once

class KeyPref {
 public:
  static constexpr const char* SERVER_INDEX = "SERVER_INDEX";
};
