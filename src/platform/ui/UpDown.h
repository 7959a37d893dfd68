#pragma once
// Up-down buttons: a pair of arrows that step a position between Min and Max, optionally shown in
// an associated edit, which the buttons sit beside.
#include "platform/ui/Controls.h"

#include <cstdint>
#include <functional>

class QPainter;

enum TUDAlignButton { udLeft, udRight };
enum TUDOrientation { udHorizontal, udVertical };
enum TUDBtnType { btNext, btPrev };
enum TUpDownDirection { updNone, updUp, updDown };

using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;
using TUDChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;
using TUDChangingEventEx = std::function<void(TObject* Sender, bool& AllowChange, int NewValue,
                                              TUpDownDirection Direction)>;

class TUpDown : public TWinControl {
public:
  explicit TUpDown(TComponent* AOwner);
  ~TUpDown() override;

  int Min() const { return min_; }
  void SetMin(int v);
  int Max() const { return max_; }
  void SetMax(int v);
  int Increment() const { return increment_; }
  void SetIncrement(int v) { increment_ = v; }
  // With an associate, the number in its text (when it is one within the range) is the position.
  // Setting it by program keeps it in the range, shows it in the associate and runs no event.
  int Position() const;
  void SetPosition(int v);
  // The edit (or other control) that shows the position; the buttons move beside it and it
  // narrows by their width.
  TWinControl* Associate() const { return associate_; }
  void SetAssociate(TWinControl* c);
  TUDAlignButton AlignButton() const { return alignButton_; }
  void SetAlignButton(TUDAlignButton a);
  TUDOrientation Orientation() const { return orientation_; }
  void SetOrientation(TUDOrientation o);
  // Past one end the position comes round to the other.
  bool Wrap() const { return wrap_; }
  void SetWrap(bool v) { wrap_ = v; }
  // The associate shows thousands separated by commas.
  bool Thousands() const { return thousands_; }
  void SetThousands(bool v);
  // The up and down (right and left) keys press the buttons while the up-down has the focus.
  bool ArrowKeys() const { return arrowKeys_; }
  void SetArrowKeys(bool v) { arrowKeys_ = v; }

  // The user presses a button once: OnChanging and OnChangingEx may refuse; the position steps
  // (or stays at its end) and OnClick runs either way.
  void ClickByUser(TUDBtnType button);

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;

  TUDClickEvent OnClick;
  TUDChangingEvent OnChanging;
  TUDChangingEventEx OnChangingEx;

private:
  void ShowInAssociate();
  void PlaceBesideAssociate();
  // The associate's number, when its text is one within the range.
  bool AssociateValue(int& value) const;
  TUDBtnType ButtonAt(int x, int y) const;
  void PaintButtons(QPainter& p);
  void ScheduleRepeat(int delayMs);
  void StopRepeat();

  int min_ = 0;
  int max_ = 100;
  int increment_ = 1;
  int position_ = 0;
  TWinControl* associate_ = nullptr;
  TUDAlignButton alignButton_ = udRight;
  TUDOrientation orientation_ = udVertical;
  bool wrap_ = false;
  bool thousands_ = true;
  bool arrowKeys_ = true;
  int pressed_ = -1;  // the button held, as a TUDBtnType
  std::uint64_t repeatTimer_ = 0;
  class QObject* keyFilter_ = nullptr;  // takes the arrow keys from the associate
};
