#pragma once
// Pictures of a desktop icon theme that ships PNG sizes (folders "16x16", "32x32", ... each with
// its contexts "actions", "places", ...), read from the host's icon folders. The theme is Tango
// (Debian's tango-icon-theme); the environment variable ORVA_ICON_THEME names another theme
// folder (a host path), and set but empty it means no theme at all. Without a theme every look-up
// fails and the windows show empty pictures.
#include <string>

class TPngImage;

// The theme's host folder, empty when there is none.
std::string IconThemeFolder();

// The picture "context/name" (say "actions/document-save") of the theme, at the given size when
// the theme has it, else at the nearest larger size, else the largest; false when the theme or
// the picture is missing or unreadable.
bool LoadThemeIcon(const std::string& name, int size, TPngImage& picture);
