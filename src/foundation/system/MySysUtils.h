#pragma once
// MySysUtils: the system helpers of the foundation, one header per concern.
#include "foundation/system/MySysUtilsFiles.h"
