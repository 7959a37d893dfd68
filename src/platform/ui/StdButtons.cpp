// Push buttons, check boxes, radio buttons and group boxes.
#include "platform/text/Cp932.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

// ---- TButton ----

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner)
{
  auto* w = new QPushButton;
  // Qt would otherwise let a focused button in a dialog act as the default one; this leaves the
  // choice to SetDefault.
  w->setAutoDefault(false);
  w->setFocusPolicy(Qt::StrongFocus);
  SetOwnClicks(w, true);
  QObject::connect(w, &QPushButton::clicked, w, [this] { Click(); });
  SetWidget(w);
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
}

void TButton::TextChanged() { static_cast<QPushButton*>(Widget())->setText(ToQString(Text())); }

void TButton::SetDefault(bool v)
{
  default_ = v;
  static_cast<QPushButton*>(Widget())->setDefault(v);
}

void TButton::SetWordWrap(bool v) { wordWrap_ = v; }

void TButton::Click()
{
  // The result is set before the base class handles the click, so a handler run from there can
  // still change it.
  if (TCustomForm* form = GetParentForm(this))
    form->SetModalResult(modalResult_);
  TButtonControl::Click();
}

// ---- TCheckBox ----

TCheckBox::TCheckBox(TComponent* AOwner) : TButtonControl(AOwner)
{
  auto* w = new QCheckBox;
  SetOwnClicks(w, true);
  // Qt sends this signal only when the state really changes, so setting the present state again
  // runs no Click.
  QObject::connect(w, &QCheckBox::stateChanged, w, [this](int) { Click(); });
  SetWidget(w);
  SetTabStop(true);
  SetBounds(0, 0, 97, 17);
}

void TCheckBox::TextChanged() { ShowCaption(QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing); }

void TCheckBox::SetEndEllipsis(bool v)
{
  // Refreshed in both directions: switching the mode off puts the whole caption back.
  endEllipsis_ = v;
  TextChanged();
}

TCheckBoxState TCheckBox::State() const
{
  switch (static_cast<QCheckBox*>(Widget())->checkState()) {
  case Qt::Checked: return cbChecked;
  case Qt::PartiallyChecked: return cbGrayed;
  default: return cbUnchecked;
  }
}

void TCheckBox::SetState(TCheckBoxState s)
{
  auto* w = static_cast<QCheckBox*>(Widget());
  // Grayed can be set by program even with AllowGrayed off. allowGrayed_ stays as it is, so the
  // user's next clicks go to unchecked, checked and unchecked again.
  if (s == cbGrayed)
    w->setTristate(true);
  w->setCheckState(s == cbChecked ? Qt::Checked : s == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

void TCheckBox::SetAllowGrayed(bool v)
{
  allowGrayed_ = v;
  static_cast<QCheckBox*>(Widget())->setTristate(v);
}

// Click is not called here; it follows from the state change SetState causes.
void TCheckBox::UserClick()
{
  // A click steps unchecked, checked, grayed (when allowed) and back.
  switch (State()) {
  case cbUnchecked: SetState(cbChecked); break;
  case cbChecked: SetState(allowGrayed_ ? cbGrayed : cbUnchecked); break;
  case cbGrayed: SetState(cbUnchecked); break;
  }
}

// ---- TRadioButton ----

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner)
{
  auto* w = new QRadioButton;
  SetOwnClicks(w, true);
  // The signal comes for both directions; a button that goes off because another was chosen must
  // not count as clicked.
  QObject::connect(w, &QRadioButton::toggled, w, [this](bool on) {
    if (on)
      Click();
  });
  SetWidget(w);
  SetTabStop(true);
  SetBounds(0, 0, 113, 17);
}

// The metrics are QStyle::PixelMetric values passed as int, so the header needs no Qt style types.
// With a width of 97, a mark of 13 and a spacing of 6, the text gets 78 pixels. The cut always
// starts from the whole Text(), so a widened button shows more of it again.
void TButtonControl::ShowCaption(int markMetric, int spacingMetric)
{
  auto* w = static_cast<QAbstractButton*>(Widget());
  QString text = ToQString(Text());
  if (endEllipsis_) {
    QStyleOptionButton option;
    option.initFrom(w);
    const int mark = w->style()->pixelMetric(static_cast<QStyle::PixelMetric>(markMetric), &option, w) +
                     w->style()->pixelMetric(static_cast<QStyle::PixelMetric>(spacingMetric), &option, w);
    // TextShowMnemonic keeps the "&" of an access key out of the measured width. A button narrower
    // than its mark gets a room of 0, not a negative one.
    text = w->fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, Width() - mark),
                                       Qt::TextShowMnemonic);
  }
  if (text != w->text())
    w->setText(text);
}

void TButtonControl::FontChanged()
{
  TWinControl::FontChanged();
  if (endEllipsis_)
    TextChanged();
}

void TButtonControl::Resized()
{
  // The room beside the mark depends on the width, so a shortened caption is cut anew.
  TWinControl::Resized();
  if (endEllipsis_)
    TextChanged();
}

void TRadioButton::TextChanged()
{
  ShowCaption(QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_RadioButtonLabelSpacing);
}

void TRadioButton::SetEndEllipsis(bool v)
{
  endEllipsis_ = v;
  TextChanged();
}

bool TRadioButton::Checked() const { return static_cast<QRadioButton*>(Widget())->isChecked(); }

void TRadioButton::SetChecked(bool v)
{
  auto* w = static_cast<QRadioButton*>(Widget());
  if (v == w->isChecked())
    return;
  if (v) {
    w->setChecked(true);
    // Qt only keeps siblings exclusive while they are shown in one widget; the class library's
    // rule is the same parent, shown or not.
    if (Parent()) {
      // A sibling switched off here takes the else branch, which neither runs its Click nor comes
      // back to this loop.
      for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* r = dynamic_cast<TRadioButton*>(Parent()->Controls(i)))
          if (r != this && r->Checked())
            r->SetChecked(false);
    }
  } else {
    // An exclusive Qt radio button refuses to be unchecked directly.
    w->setAutoExclusive(false);
    w->setChecked(false);
    // Exclusiveness is off only for the one call. Afterwards the whole group may be left with no
    // button checked.
    w->setAutoExclusive(true);
  }
}

// ---- TGroupBox ----

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner)
{
  // TextChanged casts this widget to QGroupBox unchecked, so the frame has to be one.
  SetWidget(NewGroupFrame());
  SetBounds(0, 0, 185, 105);
}

void TGroupBox::TextChanged() { static_cast<QGroupBox*>(Widget())->setTitle(ToQString(Text())); }
