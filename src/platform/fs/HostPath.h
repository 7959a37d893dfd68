#pragma once
// The one door from the system's Windows paths ("C:\Orva\titles\a.qvc") to host paths. Every file
// access of the system goes through here; nothing above the fs layer sees a host path.
#include "platform/text/AnsiString.h"

// The Orva root: $ORVA_ROOT, else $XDG_DATA_HOME/orva (else ~/.local/share/orva). Host path.
std::string OrvaRoot();

// The host path (UTF-8) of a Windows path, or the empty string when the path cannot be mapped
// (unknown drive, invalid name). The path need not exist; existing components are found without
// regard to letter case and keep their on-disk spelling.
std::string HostPath(const AnsiString& path);
