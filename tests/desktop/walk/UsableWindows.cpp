// Every shown window is usable: as large as its least size (also after the window manager was
// asked for less), its enabled controls inside it and on the screen, and the text of its labels and
// buttons within their boxes, measured with the fonts the program draws them in.
#include "UserSees.h"

#include "WalkerParts.h"

#include "../RealDesktop.h"

#include "dialogue/poster/Corners.h"
#include "monitor/dlgMonitorU.h"

#include "platform/gfx/QtGfx.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/FormView.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Grids.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace walk {

namespace usable {

std::string Size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

std::string Rect(const QRect& r)
{
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + Size(r.width(), r.height());
}

std::string NameOf(TControl* c, TCustomForm* form)
{
  std::string path;
  for (TControl* at = c; at && at != form; at = at->Parent())
    path = (at->Name().empty() ? at->ClassName() : at->Name()) + (path.empty() ? "" : "/") + path;
  return form->ClassName() + " " + path;
}

bool EnabledAll(TControl* c)
{
  for (TControl* at = c; at; at = at->Parent())
    if (!at->Enabled())
      return false;
  return c->Widget() && c->Widget()->isEnabled();
}

// A control the user works with (not a frame or a picture that only holds others).
bool Works(TControl* c)
{
  return dynamic_cast<TButtonControl*>(c) || dynamic_cast<TSpeedButton*>(c) || dynamic_cast<TCustomEdit*>(c) ||
         dynamic_cast<TComboBox*>(c) || dynamic_cast<TTrackBar*>(c) || dynamic_cast<TListView*>(c) ||
         dynamic_cast<TTreeView*>(c) || dynamic_cast<TListBox*>(c) || dynamic_cast<TStringGrid*>(c) ||
         dynamic_cast<TPageControl*>(c);
}

// A control inside a scrolled area of the window's own (a list's, a scroll box's): the user
// scrolls to it, as the area shows.
bool InScrolledArea(TControl* c, QWidget* window)
{
  for (QWidget* w = c->Widget() ? c->Widget()->parentWidget() : nullptr; w && w != window; w = w->parentWidget())
    if (qobject_cast<QAbstractScrollArea*>(w))
      return true;
  return false;
}

// The text of a caption as drawn: "&x" shows x, "&&" shows "&".
QString Drawn(const QString& caption)
{
  QString out;
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
        out += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

// The widest line of a text in the font, and the number of lines.
int Widest(const QString& text, const QFontMetrics& fm, int* lines)
{
  QStringList parts = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
  // A line break at the end starts no line a user sees.
  while (parts.size() > 1 && parts.back().trimmed().isEmpty())
    parts.removeLast();
  int widest = 0;
  for (QString line : parts) {
    // Blanks at a line's end (a full-width one too) show nothing that could be cut.
    while (!line.isEmpty() && line.back().isSpace())
      line.chop(1);
    widest = std::max(widest, fm.horizontalAdvance(line));
  }
  *lines = static_cast<int>(parts.size());
  return widest;
}

// The monitor's guide line showing a step of the guidance it scrolls: its caption, blanks put
// aside, a piece of that text.
bool ScrolledGuide(TControl* c)
{
  auto* monitor = dynamic_cast<TdlgMonitor*>(c->Owner());
  if (!monitor || c != monitor->lbMonitorTelop || monitor->TelopShown.empty())
    return false;
  const AnsiString& caption = monitor->lbMonitorTelop->Caption();
  const std::size_t first = caption.find_first_not_of(' ');
  if (first == AnsiString::npos)
    return false;
  const std::size_t last = caption.find_last_not_of(' ');
  return monitor->TelopShown.find(caption.substr(first, last - first + 1)) != AnsiString::npos;
}

// What of the control's text lies outside its box; "" when all of it is inside.
std::string TextCut(TControl* c)
{
  QWidget* w = c->Widget();
  const auto cut = [&](const QString& text, int width, int box) {
    return "its text \"" + text.toStdString() + "\" is " + std::to_string(width) + " px wide in a box of " +
           std::to_string(box) + " px";
  };
  if (auto* label = qobject_cast<QLabel*>(w); label && dynamic_cast<TCustomLabel*>(c)) {
    const QString text = label->text();
    if (text.trimmed().isEmpty())
      return std::string();
    // The monitor's guide line scrolls its guidance through the box, a window of it at a time led
    // in and out by blanks: a step of it runs past the box's edge by design. A message or hint put
    // there whole is still judged.
    if (ScrolledGuide(c))
      return std::string();
    const QRect box = label->contentsRect();
    const QFontMetrics fm = label->fontMetrics();
    int lines = 1;
    const int widest = Widest(text, fm, &lines);
    if (widest > box.width())
      return cut(text, widest, box.width());
    return std::string();
  }
  if (auto* sb = dynamic_cast<TSpeedButton*>(c)) {
    const QString text = Drawn(ToQString(sb->Caption()));
    if (text.trimmed().isEmpty())
      return std::string();
    TRect glyph, place;
    sb->LayoutRects(glyph, place);
    const QFontMetrics fm(ToQFont(*sb->Font()));
    int lines = 1;
    const int width = Widest(text, fm, &lines);
    const bool beside = glyph.Width() > 0 && (sb->Layout() == blGlyphLeft || sb->Layout() == blGlyphRight);
    const int room = sb->Width() - (beside ? glyph.Width() : 0);
    if (width > room)
      return cut(text, width, room);
    return std::string();
  }
  if (auto* button = qobject_cast<QAbstractButton*>(w); button && dynamic_cast<TButtonControl*>(c)) {
    const QString text = Drawn(button->text());
    if (text.trimmed().isEmpty())
      return std::string();
    const QFontMetrics fm = button->fontMetrics();
    int lines = 1;
    const int width = Widest(text, fm, &lines);
    int room = button->width();
    if (qobject_cast<QCheckBox*>(button))
      room -= button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
              button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
    else if (qobject_cast<QRadioButton*>(button))
      room -= button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
              button->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
    else if (!button->icon().isNull())
      room -= button->iconSize().width();
    if (width > room)
      return cut(text, width, room);
  }
  return std::string();
}

// A handle of a poster sheet's picked image: centred on a point of the image and, for a small
// image, pushed 17 pixels further out, so it reaches past the image's edge, and past the window's
// when the image sits by the sheet's edge (the screen's too, for a window filling it). That is its place as long as the sheet it lies on is
// inside the window; a sheet that has moved out itself leaves its handles judged as any button.
bool HandleOnSheetInside(TControl* c, const QRect& windowRect)
{
  if (!dynamic_cast<TCornersPanel*>(c) || !c->Parent())
    return false;
  const QRect sheet = ScreenRectOf(c->Parent()).adjusted(2, 2, -2, -2);
  return windowRect.contains(sheet);
}

// The part of the rectangle (on the screen) that the control's parents let show: each clips what
// it holds to itself.
QRect SeenThroughParents(TControl* c, QWidget* window, QRect r)
{
  for (QWidget* w = c->Widget() ? c->Widget()->parentWidget() : nullptr; w && w != window;
       w = w->parentWidget())
    r &= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
  return r;
}

void LookAt(TControl* c, TCustomForm* form, QWidget* window, const QRect& windowRect, const QRect& screen,
            bool scrollsToIt, std::string& found)
{
  if (!found.empty() || !c->Showing() || !c->Widget() || !c->Widget()->isVisible())
    return;
  if (c != form) {
    const QRect r = ScreenRectOf(c);
    // A control's edge line may lie on the window's edge: only more than that is outside it.
    const QRect inner = r.adjusted(2, 2, -2, -2);
    if (r.width() > 2 && r.height() > 2) {
      // A control wholly out of the window's view, or hidden whole by a parent it lies beyond, is
      // one the window keeps out of sight (a board shrunk to its bottom strip leaves its pages no
      // height); one that crosses its edge is cut.
      if (Works(c) && EnabledAll(c) && !InScrolledArea(c, window) && !scrollsToIt &&
          windowRect.intersects(inner) && !SeenThroughParents(c, window, inner).isEmpty() &&
          !HandleOnSheetInside(c, windowRect) &&
          (!windowRect.contains(inner) || !screen.contains(inner)))
        found = NameOf(c, form) + " at " + Rect(r) + " lies outside " +
                (!windowRect.contains(inner) ? "its window (" + Rect(windowRect) + ")" : "the screen (" + Rect(screen) + ")");
      else if (const std::string cut = TextCut(c); !cut.empty())
        found = NameOf(c, form) + ": " + cut;
    }
  }
  if (auto* w = dynamic_cast<TWinControl*>(c))
    for (int i = 0; i < w->ControlCount() && found.empty(); ++i)
      LookAt(w->Controls(i), form, window, windowRect, screen, scrollsToIt, found);
}

}  // namespace usable

std::string WindowsUsable(XUser& user)
{
  using namespace usable;
  std::string what;
  const auto holds = [&] {
    what.clear();
    for (const Shown& s : ShownWindows()) {
      if (user.IsMinimised(s.window))
        continue;
      const std::vector<int> place = user.PlaceOf(s.window);
      const std::vector<int> frame = user.FrameOf(s.window);
      const std::vector<int> screenSize = user.ScreenSize();
      if (place.size() != 4 || frame.size() != 4 || screenSize.size() != 2)
        continue;
      int leastW = 0, leastH = 0;
      bool beyondScreen = false;
      bool placed = true;
      Ask([&] {
        TCustomForm* f = nullptr;
        for (int i = 0; i < Screen->FormCount() && !f; ++i)
          if (Screen->Forms(i)->Visible() && WindowOf(Screen->Forms(i)) == s.window)
            f = Screen->Forms(i);
        if (!f)
          return;
        // A window the window manager has not yet put where the program drew it (a busy machine
        // stretches that to seconds) is judged once it has.
        const QRect drawn = f->Widget()->window()->geometry();
        placed = drawn == QRect(place[0], place[1], place[2], place[3]);
        if (!placed)
          return;
        const TFrameMetrics m = FrameMetricsOf(f->BorderStyle());
        const TRect work = Screen->WorkAreaRect();
        // The least size of the window's own area; a screen smaller than that shows what it holds.
        if (f->MinWidth() > 0)
          leastW = std::min(f->MinWidth() - 2 * m.border, work.Width() - frame[0] - frame[1]);
        if (f->MinHeight() > 0)
          leastH = std::min(f->MinHeight() - 2 * m.border - m.caption, work.Height() - frame[2] - frame[3]);
        beyondScreen = f->MinWidth() - 2 * m.border > work.Width() - frame[0] - frame[1] ||
                       f->MinHeight() - 2 * m.border - m.caption > work.Height() - frame[2] - frame[3];
        if (!what.empty() || place[2] < leastW || place[3] < leastH)
          return;
        // The window as the window manager shows it.
        QWidget* window = f->Widget()->window();
        const QRect windowRect(place[0], place[1], place[2], place[3]);
        const QRect screen(0, 0, screenSize[0], screenSize[1]);
        LookAt(f, f, window, windowRect, screen, beyondScreen, what);
      });
      if (!placed)
        continue;
      if (place[2] < leastW || place[3] < leastH)
        what = s.cls + " is " + Size(place[2], place[3]) + ", smaller than its least size " + Size(leastW, leastH);
      if (!what.empty())
        return false;
    }
    return true;
  };
  // A window the window manager is still sizing, a page still laying out, settle within this.
  return XUser::WaitFor(holds, 3000) ? std::string() : what;
}

}  // namespace walk
