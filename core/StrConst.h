// Analytics texts kept from the template, grouped by the kind of event they named.
#pragma once

class StrConst {
 public:
  class LogKey {
   public:
    class Intersal {
     public:
      static constexpr const char* INTERSAL_COLORING = "select coloring";
      static constexpr const char* INTERSAL_BLANK = "select blank";
      static constexpr const char* INTERSAL_MAGIC = "select magic";
      static constexpr const char* INTERSAL_GALLERY = "select gallery";
    };
    class Reward {
     public:
      static constexpr const char* OFF_SOUND = "Tat_tieng";
    };
  };
};
