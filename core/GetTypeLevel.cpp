#include "core/GetTypeLevel.h"

#include "core/CSVOnlineReader.h"

void GetTypeLevel::LoadData(std::string_view dataID) {
  lsScanLevels.clear();
  engine::Ref<GetTypeLevel> self(this);
  CSVOnlineReader::ReadGSheet(dataID, sheetID).then([self](const sdk::Task<CSVOnlineReader::Table>& read) {
    GetTypeLevel* levels = self.get();
    if (!levels) return;  // destroyed while the sheet was on its way
    // Each answer replaces the rows as one list, so two loads in flight add each sheet once.
    std::vector<ScanLevel> scans;
    for (const CSVOnlineReader::Row& row : read.result().value_or(CSVOnlineReader::Table{})) scans.emplace_back(row);
    levels->lsScanLevels = std::move(scans);
    levels->Soft();
  });
}

void GetTypeLevel::Soft() {
  for (const ScanLevel& scan : lsScanLevels) {
    lsLevelType.boomLevel.push_back(scan.boomLevel);
    lsLevelType.cageLevel.push_back(scan.CageLevel);
    lsLevelType.sleepLevel.push_back(scan.Sleep);
    lsLevelType.eggLevel.push_back(scan.Egg);
    lsLevelType.lockStandLevel.push_back(scan.LockStandLevel);
  }
}
