#pragma once
// A scratch root for one bench process (its program folder and drives below "drive_c"), named
// after the process so benches can run side by side; ORVA_ROOT points at it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

inline std::string MakeBenchRoot()
{
  const std::string root =
      (std::filesystem::temp_directory_path() / ("orva-bench-" + std::to_string(getpid())))
          .string();
  std::filesystem::create_directories(root + "/drive_c");
  setenv("ORVA_ROOT", root.c_str(), 1);
  return root;
}
