#pragma once
// Where the wave panel keeps the learner's voice recording: "wwptrn$$.wav" in the user's own
// application-data folder. The file is the user's alone (created readable by its owner only), so
// that another user of the machine can neither read a recording nor put a file in its place.
#include "platform/text/AnsiString.h"

AnsiString WaveRecordingFile();
