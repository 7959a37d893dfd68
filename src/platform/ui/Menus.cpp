#include "platform/ui/Menus.h"

#include "platform/gfx/QtGfx.h"
#include "platform/text/Cp932.h"
#include "platform/text/StrFuncs.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QWidgetAction>

#include <algorithm>
#include <map>
#include <utility>
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Types.h"
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace {

TPopupMenuHook& PopupHook()
{
  static TPopupMenuHook hook;
  return hook;
}

// What a pop-up's items are drawn with: the menu's image list, each picture made an icon once.
struct TMenuPictures {
  TImageList* Images = nullptr;
  std::map<int, QIcon> Icons;
  QIcon IconOf(int index)
  {
    if (!Images || index < 0 || index >= Images->Count())
      return QIcon();
    auto it = Icons.find(index);
    if (it == Icons.end())
      it = Icons.emplace(index, QIcon(QPixmap::fromImage(Images->DrawnImage(index)))).first;
    return it->second;
  }
};

void BuildQMenu(QMenu& menu, TMenuItem* parent, TMenuItem*& chosen, TMenuPictures& pictures);

// The face and size of the menus: the program's own, a face that draws Japanese and Latin alike.
QFont MenuFont()
{
  return ToQFont(TFont());
}

// An owner-drawn item: its event paints it on the menu, in the item's place; a click picks it and
// closes the whole menu. An owner-drawn item with sub-items opens them beside it when the pointer
// comes over it.
class OwnerDrawnItem : public QWidget {
public:
  OwnerDrawnItem(TMenuItem* item, TMenuItem*& chosen, QWidget* parent, QMenu* sub = nullptr)
      : QWidget(parent), item_(item), chosen_(chosen), sub_(sub)
  {
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setEnabled(item->Enabled());
  }
  QSize sizeHint() const override
  {
    const int h = 22;
    const QFontMetrics fm(font());
    return QSize(std::min(maximumWidth(), fm.horizontalAdvance(ToQString(StripHotkey(item_->Caption()))) + 3 * h + 24), h);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    // The item draws straight on the menu, with the menu's own font and its smoothed text, as its
    // unmarked neighbours do; the handler only changes colour and style on it. (A bitmap's canvas
    // draws crisp text for colour-keyed pictures: a bold caption came out smeared.)
    QPainter painter(this);
    TCanvas canvas;
    SetCanvasPainter(canvas, &painter);
    const QFont menuFont = font();
    TFont* f = canvas.Font();
    f->SetName(FromQString(menuFont.family()));
    f->SetHeight(-std::max(1, QFontInfo(menuFont).pixelSize()));
    item_->OnAdvancedDrawItem(item_, &canvas, TRect(0, 0, width(), height()),
                              isEnabled() && underMouse());
    SetCanvasPainter(canvas, nullptr);
  }
  void enterEvent(QEnterEvent*) override
  {
    update();
    if (sub_ && isEnabled() && !sub_->isVisible())
      sub_->popup(mapToGlobal(QPoint(width(), 0)));
  }
  void leaveEvent(QEvent*) override { update(); }
  void mouseReleaseEvent(QMouseEvent*) override
  {
    if (!isEnabled() || sub_)
      return;
    chosen_ = item_;
    while (QWidget* popup = QApplication::activePopupWidget())
      popup->close();
  }

private:
  TMenuItem* item_;
  TMenuItem*& chosen_;
  QMenu* sub_;
};


// Fills a Qt menu from the visible items from First up to Last (excluded).
void BuildQMenuRange(QMenu& menu, TMenuItem* parent, int first, int last, TMenuItem*& chosen,
                     TMenuPictures& pictures)
{
  for (int i = first; i < last; ++i) {
    TMenuItem* item = parent->Items(i);
    if (!item->Visible())
      continue;
    if (item->IsLine()) {
      menu.addSeparator();
      continue;
    }
    if (item->Count() > 0 && item->OnAdvancedDrawItem) {
      auto* sub = new QMenu(&menu);
      BuildQMenu(*sub, item, chosen, pictures);
      auto* action = new QWidgetAction(&menu);
      action->setDefaultWidget(new OwnerDrawnItem(item, chosen, &menu, sub));
      action->setEnabled(item->Enabled());
      menu.addAction(action);
      continue;
    }
    const QString text = ToQString(item->Caption());
    if (item->Count() > 0) {
      QMenu* sub = menu.addMenu(text);
      sub->setEnabled(item->Enabled());
      if (item->ImageIndex() >= 0)
        sub->setIcon(pictures.IconOf(item->ImageIndex()));
      sub->menuAction()->setCheckable(item->Checked());
      sub->menuAction()->setChecked(item->Checked());
      if (item->Default()) {
        QFont f = sub->menuAction()->font();
        f.setBold(true);
        sub->menuAction()->setFont(f);
      }
      BuildQMenu(*sub, item, chosen, pictures);
      continue;
    }
    if (item->OnAdvancedDrawItem) {
      auto* action = new QWidgetAction(&menu);
      action->setDefaultWidget(new OwnerDrawnItem(item, chosen, &menu));
      action->setEnabled(item->Enabled());
      menu.addAction(action);
      continue;
    }
    QAction* a = menu.addAction(text);
    if (item->ImageIndex() >= 0)
      a->setIcon(pictures.IconOf(item->ImageIndex()));
    a->setEnabled(item->Enabled());
    a->setCheckable(item->Checked() || item->AutoCheck() || item->RadioItem());
    a->setChecked(item->Checked());
    if (item->Default()) {
      QFont f = a->font();
      f.setBold(true);
      a->setFont(f);
    }
    if (item->ShortCut())
      a->setShortcut(QKeySequence(ToQString(ShortCutToText(item->ShortCut()))));
    if (!item->Hint().empty())
      a->setStatusTip(ToQString(item->Hint()));
    QObject::connect(a, &QAction::triggered, a, [item, &chosen] { chosen = item; });
  }
}

// Fills a Qt menu from the visible items; chosen receives the item picked. An item that breaks
// starts a new column (a bar break with a line before it): each column is a menu of its own, laid
// side by side in the one pop-up.
void BuildQMenu(QMenu& menu, TMenuItem* parent, TMenuItem*& chosen, TMenuPictures& pictures)
{
  // Every pop-up and sub-menu draws in the program's own face (a pop-up takes no font from the
  // menu it opens from). Qt's default face has no Japanese: each line then took a face by its
  // first letters, and the digits of one line came out in another face than those of the next.
  menu.setFont(MenuFont());
  std::vector<int> starts{0};
  for (int i = 1; i < parent->Count(); ++i)
    if (parent->Items(i)->Visible() && parent->Items(i)->Break() != mbNone)
      starts.push_back(i);
  if (starts.size() == 1) {
    BuildQMenuRange(menu, parent, 0, parent->Count(), chosen, pictures);
    return;
  }
  auto* host = new QWidget(&menu);
  auto* row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (std::size_t c = 0; c < starts.size(); ++c) {
    const int first = starts[c];
    const int last = c + 1 < starts.size() ? starts[c + 1] : parent->Count();
    if (c > 0 && parent->Items(first)->Break() == mbBarBreak) {
      auto* line = new QFrame(host);
      line->setFrameShape(QFrame::VLine);
      line->setFrameShadow(QFrame::Sunken);
      row->addWidget(line);
    }
    auto* column = new QMenu(host);
    column->setWindowFlags(Qt::Widget);
    BuildQMenuRange(*column, parent, first, last, chosen, pictures);
    row->addWidget(column, 0, Qt::AlignTop);
    // A pick in any column closes the whole pop-up.
    QObject::connect(column, &QMenu::triggered, &menu, [&menu] { menu.close(); });
  }
  auto* action = new QWidgetAction(&menu);
  action->setDefaultWidget(host);
  menu.addAction(action);
}

// The width of an entry's text as the menu draws it (an "&" marks the access key and takes none).
int TextWidth(const QAction* a, const QFont& menuFont, const QString& text)
{
  return QFontMetrics(a->font().resolve(menuFont)).size(Qt::TextShowMnemonic, text).width();
}

// A pop-up menu is never wider than Limit: the texts of its widest entries (a rack's or a disc's
// long name) are shortened in the middle, their start and their end (an entry's "を削除") kept, and
// the whole text shows as the entry's tool tip. Sub-menus fit the same width; the columns of a
// menu with breaks share it.
void FitMenuWidth(QMenu& menu, int limit)
{
  menu.setToolTipsVisible(true);
  for (QAction* a : menu.actions()) {
    if (QMenu* sub = a->menu())
      FitMenuWidth(*sub, limit);
    auto* shown = qobject_cast<QWidgetAction*>(a);
    QWidget* host = shown ? shown->defaultWidget() : nullptr;
    if (!host)
      continue;
    const QList<QMenu*> columns = host->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
    for (QMenu* column : columns)
      FitMenuWidth(*column, std::max(1, limit / static_cast<int>(columns.size())));
  }
  for (int round = 0; round < 4; ++round) {
    const int over = menu.sizeHint().width() - limit;
    if (over <= 0)
      return;
    int widest = 0;
    for (QAction* a : menu.actions())
      if (!a->isSeparator() && !qobject_cast<QWidgetAction*>(a))
        widest = std::max(widest, TextWidth(a, menu.font(), a->text()));
    const int budget = std::max(QFontMetrics(menu.font()).averageCharWidth() * 6, widest - over);
    for (QAction* a : menu.actions()) {
      if (a->isSeparator())
        continue;
      if (auto* shown = qobject_cast<QWidgetAction*>(a)) {
        // An entry the program draws itself (and a row of columns) is given a narrower room.
        if (QWidget* w = shown->defaultWidget(); w && w->findChildren<QMenu*>().isEmpty())
          w->setMaximumWidth(std::max(1, w->sizeHint().width() - over));
        continue;
      }
      if (TextWidth(a, menu.font(), a->text()) <= budget)
        continue;
      if (!a->property("orvaElided").toBool()) {
        QString whole = a->text();
        whole.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&'));
        a->setToolTip(whole.replace(QLatin1String("\x01"), QLatin1String("&")));
        a->setProperty("orvaElided", true);
      }
      const QFontMetrics fm(a->font().resolve(menu.font()));
      a->setText(fm.elidedText(a->text(), Qt::ElideMiddle, budget, Qt::TextShowMnemonic));
    }
  }
}

// The width a pop-up at a screen point has: the work area of the screen it opens on.
int MenuWidthLimit(const QPoint& at)
{
  QScreen* screen = QGuiApplication::screenAt(at);
  if (!screen)
    screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry().width() : QWIDGETSIZE_MAX;
}

}  // namespace

AnsiString StripHotkey(const AnsiString& caption)
{
  AnsiString out;
  for (std::size_t i = 0; i < caption.size(); i += CharLengthAt(caption, i)) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out.append(caption, i, CharLengthAt(caption, i));
  }
  return out;
}

// ---- TMenuItem ----

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem()
{
  UnlinkAction();
  Clear();
  if (parent_)
    parent_->Remove(this);
}

void TMenuItem::SetChecked(bool v)
{
  checked_ = v;
  // A checked radio item unchecks the others of its group among its siblings.
  if (v && radioItem_ && parent_) {
    for (TMenuItem* s : parent_->items_)
      if (s != this && s->radioItem_ && s->groupIndex_ == groupIndex_)
        s->checked_ = false;
  }
}

void TMenuItem::ActionChanged()
{
  if (!action_)
    return;
  caption_ = action_->Caption();
  enabled_ = action_->Enabled();
  checked_ = action_->Checked();
  visible_ = action_->Visible();
  hint_ = action_->Hint();
  shortCut_ = action_->ShortCut();
  imageIndex_ = action_->ImageIndex();
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item)
{
  if (!item)
    return;
  if (item->parent_)
    item->parent_->Remove(item);
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
}

void TMenuItem::Delete(int index)
{
  TMenuItem* item = Items(index);
  Remove(item);
  item->Free();
}

void TMenuItem::Remove(TMenuItem* item)
{
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end())
    return;
  items_.erase(it);
  item->parent_ = nullptr;
}

void TMenuItem::Clear()
{
  while (!items_.empty())
    Delete(Count() - 1);
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

int TMenuItem::MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }

TMenuItem* TMenuItem::Find(const AnsiString& caption) const
{
  const AnsiString wanted = StripHotkey(caption);
  for (TMenuItem* item : items_)
    if (SameText(StripHotkey(item->caption_), wanted))
      return item;
  return nullptr;
}

void TMenuItem::Click()
{
  if (!enabled_)
    return;
  if (autoCheck_ && !action_)
    SetChecked(!checked_);
  if (OnClick)
    OnClick(this);
  else if (action_)
    action_->Execute();
}

// ---- TMenu ----

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), items_(new TMenuItem(nullptr)) {}

TMenu::~TMenu() { items_->Free(); }

namespace {

TMenuItem* FindShortCut(TMenuItem* parent, TShortCut s)
{
  for (int i = 0; i < parent->Count(); ++i) {
    TMenuItem* item = parent->Items(i);
    if (item->ShortCut() == s && item->Enabled() && item->Visible())
      return item;
    if (TMenuItem* sub = FindShortCut(item, s))
      return sub;
  }
  return nullptr;
}

}  // namespace

bool TMenu::IsShortCut(TShortCut shortCut)
{
  if (!shortCut)
    return false;
  if (TMenuItem* item = FindShortCut(items_, shortCut)) {
    item->Click();
    return true;
  }
  return false;
}

// ---- TPopupMenu ----

void TPopupMenu::Popup(int x, int y)
{
  if (OnPopup)
    OnPopup(this);
  TMenuItem* chosen = nullptr;
  if (TPopupMenuHook hook = PopupHook()) {
    chosen = hook(*this, x, y);
  } else {
    // A menu without a visible item shows nothing, as the system's own menus do.
    bool any = false;
    for (int i = 0; i < Items()->Count() && !any; ++i)
      any = Items()->Items(i)->Visible();
    if (!any)
      return;
    QMenu menu;
    TMenuPictures pictures;
    pictures.Images = Images();
    BuildQMenu(menu, Items(), chosen, pictures);
    FitMenuWidth(menu, MenuWidthLimit(QPoint(x, y)));
    menu.exec(QPoint(x, y));
  }
  if (chosen)
    chosen->Click();
}

TPopupMenuHook SetPopupMenuHook(TPopupMenuHook hook) { return std::exchange(PopupHook(), std::move(hook)); }
