#pragma once
// The faces a font list offers (the screen's font names): the Windows faces the alias table can
// draw, then every installed family whose name has a code-page-932 form, sorted without regard to
// letter case; vertical-writing faces ("@...") are left out.
#include "platform/gfx/Font.h"

#include <vector>

std::vector<AnsiString> InstalledFontNames();
// Makes the font file's glyphs stand in for characters the face lacks (the program's own
// characters, a pronunciation font): the file is loaded for this process and put behind the face.
// False when the file cannot be loaded.
bool LinkFontFile(const AnsiString& fontFile, const AnsiString& face);
// SHIFTJIS_CHARSET for a face that draws Japanese, else ANSI_CHARSET.
TFontCharset FontCharsetOf(const AnsiString& name);
