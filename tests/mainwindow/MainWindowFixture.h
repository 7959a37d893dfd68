#pragma once
// A main window made as the program's start makes it, in a fresh test world on the virtual clock,
// with a fake monitor; freed after the test.
#include "mainwindow/PlayU.h"
#include "support/FakeSeams.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

class WithMainWindow : public ::testing::Test {
protected:
  void SetUp() override
  {
    TForm1::ResetGuidanceTicker();
    Form1 = new TForm1(nullptr);
    Form1->Monitor = &monitor_;
    Form1->AfterConstruction();
  }
  void TearDown() override
  {
    Form1->Free();
    Form1 = nullptr;
  }
  TForm1& F() { return *Form1; }

  TestRoot root_;
  TVirtualClock clock_;
  TFakeMonitor monitor_;
};
