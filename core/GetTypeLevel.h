// Reads another game's level sheet: one ScanLevel per row, and their numbers gathered by kind of
// level into lsLevelType. Nothing in the game calls it; a scene binds LoadData to a button.
#pragma once

#include "core/LevelType.h"
#include "core/ScanLevel.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GetTypeLevel : public engine::Behaviour<GetTypeLevel> {
 public:
  std::string docID;    // the scene's document id; LoadData takes the one it is handed
  int32_t sheetID = 0;  // the sheet's gid
  std::vector<ScanLevel> lsScanLevels;
  LevelType lsLevelType;

  // Empties lsScanLevels at once and downloads sheet sheetID of the document dataID; when it
  // arrives (a later frame), lsScanLevels holds one ScanLevel per row and Soft() runs. A failed
  // download gives no rows.
  void LoadData(std::string_view dataID);
  // Appends every ScanLevel's five numbers to lsLevelType's lists; the lists are not emptied
  // first, so each load adds to them.
  void Soft();
};
