#pragma once
// The windowing side of the test world: one QApplication per test program on Qt's offscreen
// platform with a fixed screen of 1024 x 768 pixels at 96 dots per inch, so that placement and
// text measures are the same on every machine. ORVA_TEST_SCREEN ("800x600") gives the screen
// another size, for the tests that show the windows on a smaller or a larger screen. A test that makes windows calls
// EnsureUiApplication first (the ui tests' main does it once).
//
// While no responder is installed, a modal window or pop-up menu fails the test and is cancelled,
// so that a forgotten answer never waits for a user who is not there.
constexpr int kTestScreenWidth = 1024;
constexpr int kTestScreenHeight = 768;

void EnsureUiApplication();
