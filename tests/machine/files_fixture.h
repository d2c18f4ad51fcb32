#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "temp_folder.h"

namespace platform::testing {

// Drive C: mapped to a fresh host folder.
class Files : public ::testing::Test {
 protected:
  void SetUp() override { Start(true); }

  void Start(bool extended_attributes) {
    machine_ =
        Machine::Create({.drive_c = drive_.path(), .extended_attributes = extended_attributes});
  }
  FileSystem& files() { return machine_->Files(); }
  std::vector<std::string> List(const std::string& pattern, std::int32_t attributes = vbNormal) {
    return files().ListEntries(pattern, attributes);
  }
  bool HostExists(const std::string& relative) const {
    return std::filesystem::exists(drive_.path() / relative);
  }

  TempFolder drive_;
  std::unique_ptr<Machine> machine_;
};

}  // namespace platform::testing
