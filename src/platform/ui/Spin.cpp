/*
 * Puts a pair of painted buttons inside the right end of a one-line edit and steps the number in
 * its text. The text is the only store of the value: Value parses it at every call and SetValue
 * writes it back within the limits. Button presses and the up and down keys both end in UpClick or
 * DownClick, while KeyPress filters what is typed. Typed numbers meet the limits only when the
 * edit is left or stepped.
 */
#include "platform/ui/Spin.h"

#include "platform/gfx/QtGfx.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ControlImpl.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace {

constexpr int kButtonWidth = 15;

// The two buttons inside the edit's right end.
class SpinButtons : public QWidget {
public:
  SpinButtons(TSpinEdit* edit, QWidget* parent) : QWidget(parent), edit_(edit)
  {
    setCursor(Qt::ArrowCursor);
  }

protected:
  void mousePressEvent(QMouseEvent* e) override
  {
    if (e->button() != Qt::LeftButton)
      return;
    up_ = e->position().y() < height() / 2;
    down_ = true;
    update();
    if (up_)
      edit_->UpClick();
    else
      edit_->DownClick();
  }
  void mouseReleaseEvent(QMouseEvent*) override
  {
    down_ = false;
    update();
  }
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    const QRect top(0, 0, width(), height() / 2);
    // The lower button takes the odd pixel: a height of 17 splits into 8 and 9, the same border
    // mousePressEvent tests.
    const QRect bottom(0, height() / 2, width(), height() - height() / 2);
    for (const QRect& r : {top, bottom}) {
      const bool sunken = down_ && (up_ == (r == top));
      qDrawWinButton(&p, r, palette(), sunken);
      const QPoint c = r.center();
      const int dir = r == top ? -1 : 1;
      const QPoint tri[3] = {c + QPoint(-3, -dir), c + QPoint(3, -dir), c + QPoint(0, 2 * dir)};
      p.setPen(Qt::NoPen);
      p.setBrush(ToQColor(isEnabled() ? clBtnText : clGrayText));
      p.drawPolygon(tri, 3);
    }
  }

private:
  TSpinEdit* edit_;
  bool up_ = false;
  bool down_ = false;
};

}  // namespace

TSpinEdit::TSpinEdit(TComponent* AOwner) : TEdit(AOwner)
{
  auto* line = static_cast<QLineEdit*>(Widget());
  buttons_ = new SpinButtons(this, line);
  line->setTextMargins(0, 0, kButtonWidth, 0);
  SetText("0");
  // Virtual calls made by the base constructor cannot reach this class, so the buttons get their
  // first place here.
  Resized();
}

int TSpinEdit::CheckValue(int v) const
{
  // Setting one limit also puts the other's 0 in force: with only a maximum of 10, -3 becomes 0
  // and 12 becomes 10.
  if (maxValue_ != minValue_) {
    if (v < minValue_)
      return minValue_;
    if (v > maxValue_)
      return maxValue_;
  }
  return v;
}

int TSpinEdit::Value() const
{
  return StrToIntDef(Text(), minValue_);
}

void TSpinEdit::SetValue(int v)
{
  SetText(IntToStr(CheckValue(v)));
}

void TSpinEdit::SetEditorEnabled(bool v)
{
  editorEnabled_ = v;
  static_cast<QLineEdit*>(Widget())->setReadOnly(!v || ReadOnly());
}

void TSpinEdit::UpClick()
{
  if (!ReadOnly())
    SetValue(Value() + increment_);
}

void TSpinEdit::DownClick()
{
  if (!ReadOnly())
    SetValue(Value() - increment_);
}

void TSpinEdit::KeyDown(WORD& key, TShiftState shift)
{
  if (key == VK_UP)
    UpClick();
  else if (key == VK_DOWN)
    DownClick();
  TEdit::KeyDown(key, shift);
}

void TSpinEdit::KeyPress(char& key)
{
  // Digits, signs and control keys only (none typed while the editor is off); Enter is not taken.
  const bool control = static_cast<unsigned char>(key) < 0x20;
  const bool valid = (key >= '0' && key <= '9') || key == '+' || key == '-' || key == '.' ||
                     (control && key != '\r');
  if (!valid || (!editorEnabled_ && !control))
    key = 0;
  if (key)
    TEdit::KeyPress(key);
}

// A number within the limits keeps its text as typed, so "007" stays.
void TSpinEdit::DoExit()
{
  // A number beyond the limits left in the edit is brought back within them.
  if (CheckValue(Value()) != Value())
    SetValue(Value());
  TEdit::DoExit();
}

void TSpinEdit::Resized()
{
  TEdit::Resized();
  // Inset by 2 pixels: a width of 100 puts the buttons at 83 to 97.
  if (buttons_)
    buttons_->setGeometry(Width() - kButtonWidth - 2, 2, kButtonWidth, std::max(0, Height() - 4));
}
