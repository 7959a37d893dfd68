#pragma once
// Paths of a disc's media, shared by the description reader and its tests.
#include "platform/text/AnsiString.h"

// Base (without its trailing "\") + "\" + Relative, where every leading "..\" of Relative is
// dropped and moves the base up one folder (never above the base's drive root).
AnsiString JoinRelativeToBase(const AnsiString& Relative, const AnsiString& Base);
