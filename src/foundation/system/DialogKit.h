#pragma once
// Plugs the foundation's windows into the file helpers: the progress window for long copies and
// the copy-conflict dialog for the shell copy's question before a file is replaced. The program
// calls it once at start, before any copy.
void InstallDialogKit();
