/*
 * Finds a PNG icon in a theme folder on the host and loads it into a picture. LoadThemeIcon asks
 * IconThemeFolder for the root and ThemeSizes for the sizes on disk, then tries the sizes in order
 * of preference until one decodes. Nothing is cached, so each call looks at the environment and
 * the disk again.
 */
#include "platform/gfx/IconTheme.h"

#include "platform/gfx/QtImages.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The sizes the theme has, from its "NxN" folders, smallest first.
std::vector<int> ThemeSizes(const fs::path& folder)
{
  std::vector<int> sizes;
  // With an error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    const auto x = name.find('x');  // ascii: a theme's "NxN" folder
    // Both sides of the x must match as text: "32x32" passes, "32x48" and "scalable" do not.
    if (x == std::string::npos || x == 0 || name.substr(0, x) != name.substr(x + 1))
      continue;
    // atoi stops at the x, so "32x32" gives 32.
    const int n = std::atoi(name.c_str());
    if (n > 0 && entry.is_directory(ec))
      sizes.push_back(n);
  }
  std::sort(sizes.begin(), sizes.end());
  return sizes;
}

}  // namespace

std::string IconThemeFolder()
{
  std::vector<std::string> candidates;
  // When the variable is set it alone decides: the standard folders are not tried even if its
  // folder does not exist.
  if (const char* chosen = std::getenv("ORVA_ICON_THEME"))
    candidates.push_back(chosen);
  else
    candidates = {"/usr/share/icons/Tango", "/usr/local/share/icons/Tango"};
  std::error_code ec;
  for (const std::string& c : candidates)
    if (!c.empty() && fs::is_directory(c, ec))
      return c;
  return std::string();
}

bool LoadThemeIcon(const std::string& name, int size, TPngImage& picture)
{
  const std::string folder = IconThemeFolder();
  // A name with ".." could lead out of the theme folder, so it finds nothing.
  if (folder.empty() || name.empty() || name.find("..") != std::string::npos)
    return false;
  const std::vector<int> sizes = ThemeSizes(folder);
  if (sizes.empty())
    return false;
  // The wanted size, or the nearest larger one (scaling down looks better than up), or the largest.
  std::vector<int> order;
  // With sizes 16, 22, 32 and 48 and a wanted size of 24, the order becomes 32, 48, 22, 16.
  for (int s : sizes)
    if (s >= size)
      order.push_back(s);
  for (auto it = sizes.rbegin(); it != sizes.rend(); ++it)
    if (*it < size)
      order.push_back(*it);
  for (int s : order) {
    const fs::path file =
        fs::path(folder) / (std::to_string(s) + "x" + std::to_string(s)) / (name + ".png");
    std::ifstream in(file, std::ios::binary);
    if (!in)
      continue;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
      picture.LoadFromBytes(bytes);
      return true;
    } catch (const std::exception&) {
      // An unreadable file: try the next size.
    }
  }
  return false;
}
