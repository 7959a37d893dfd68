#pragma once
// The walker's promises looked at in a fresh life of the program, and in states made broken by
// hand: the fixture the tests of each promise share.
#include "ProgramOnDesktop.h"

class WalkPromises : public ProgramOnDesktop {};
