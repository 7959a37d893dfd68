#pragma once
// The pie chart of the exercise settings: up to a few slices (label, share of the whole, colour)
// drawn as a tilted disc with a rim, each slice marked with its label and percentage. The slices
// are a plain model the page fills and tests read; the control only paints them.
#include "platform/gfx/Colors.h"
#include "platform/ui/Controls.h"

#include <vector>

struct TPieSlice {
  AnsiString Label;
  double Share = 0;  // of 1; never below 0
  TColor Color = 0;
};

class TPieChart : public TCustomControl {
public:
  explicit TPieChart(TComponent* AOwner);

  void Clear();
  // A share below 0 (more answers than questions) counts as none.
  void AddSlice(const AnsiString& Label, double Share, TColor Color);
  const std::vector<TPieSlice>& Slices() const { return slices_; }
  // The mark of a slice: its label, a blank and its percentage of all slices in "##0. %".
  AnsiString MarkText(int Index) const;
  // Where the pie starts, in degrees counter-clockwise from three o'clock.
  int Rotation() const { return rotation_; }
  void SetRotation(int Degrees);

  void Paint() override;

private:
  double Total() const;
  std::vector<TPieSlice> slices_;
  int rotation_ = 180;
};
