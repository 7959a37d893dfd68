/*
 * Turns a control's mode into input hints on its Qt widget and logs what was asked. SetImeMode
 * stores the mode, applies it to the widget if there is one, and logs it only while the control
 * has the focus. Logging and lookups share one static list, matched by address, so ForgetImeField
 * must run before a field's address can be reused.
 */
#include "platform/ui/Ime.h"

#include "platform/ui/Controls.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace {

constexpr std::size_t kKeptRequests = 256;
const char* const kImeDisabled = "orvaImeDisabled";

std::vector<TImeRequest>& Log()
{
  static std::vector<TImeRequest> log;
  return log;
}

bool LatinOnly(TImeMode m)
{
  return m == imClose || m == imDisable || m == imSAlpha;
}

void ApplyTo(QWidget* w, TImeMode mode)
{
  // Dropping the old Latin hint first lets a change from imClose to imDontCare lift it; the other
  // hints stay.
  const Qt::InputMethodHints hints = w->inputMethodHints() & ~Qt::ImhLatinOnly;
  w->setInputMethodHints(LatinOnly(mode) ? hints | Qt::ImhLatinOnly : hints);
  // Only the input method this mode turned off is turned on again.
  if (mode == imDisable && w->testAttribute(Qt::WA_InputMethodEnabled)) {
    w->setAttribute(Qt::WA_InputMethodEnabled, false);
    w->setProperty(kImeDisabled, true);
  } else if (mode != imDisable && w->property(kImeDisabled).toBool()) {
    w->setAttribute(Qt::WA_InputMethodEnabled, true);
    w->setProperty(kImeDisabled, QVariant());
  }
  if (w->hasFocus() && QGuiApplication::inputMethod())
    QGuiApplication::inputMethod()->update(Qt::ImHints | Qt::ImEnabled);
}

}  // namespace

const std::vector<TImeRequest>& ImeRequests()
{
  return Log();
}

void ClearImeRequests()
{
  Log().clear();
}

TImeMode LastImeRequest(const TWinControl* field)
{
  const auto& log = Log();
  // The newest request wins; the null check keeps entries of forgotten fields from matching.
  for (auto it = log.rbegin(); it != log.rend(); ++it)
    if (field && it->Field == field)
      return it->Mode;
  return imDontCare;
}

void RequestImeMode(const TWinControl* field, TImeMode mode)
{
  auto& log = Log();
  // Only the last entry is compared, so requests A, B, A leave three entries.
  if (!log.empty() && log.back().Field == field && log.back().Mode == mode)
    return;
  if (log.size() >= kKeptRequests)
    log.erase(log.begin());
  log.push_back(TImeRequest{field, field ? field->Name() : AnsiString(), mode});
}

void ForgetImeField(const TWinControl* field)
{
  for (auto& r : Log())
    if (r.Field == field)
      r.Field = nullptr;
}

// ---- TWinControl's mode ----

void TWinControl::SetImeMode(TImeMode m)
{
  imeMode_ = m;
  ApplyImeMode();
  if (m != imDontCare && Focused())
    RequestImeMode(this, m);
}

void TWinControl::ApplyImeMode()
{
  QWidget* w = Widget();
  if (!w)
    return;
  ApplyTo(w, imeMode_);
  // An editable combo box takes its typing in an inner line edit, which has hints of its own.
  if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
    ApplyTo(combo->lineEdit(), imeMode_);
}
