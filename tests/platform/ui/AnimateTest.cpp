// The animation control runs its clip on the clock while active and holds it when stopped.
#include "platform/ui/Animate.h"
#include "platform/ui/Forms.h"
#include "support/VirtualClock.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

TEST(Animate, TheLitDotRunsWhileActive)
{
  TVirtualClock clock(0);
  TOwnedPtr<TForm> form(NewForm<TForm>(nullptr));
  auto* a = new TAnimate(form.get());
  a->SetParent(form.get());
  a->SetBounds(0, 0, 80, 10);
  a->SetResName("Playing");
  clock.Advance(1000);
  EXPECT_EQ(0, a->Frame()) << "an inactive clip stands still";

  a->Play();
  clock.Advance(3 * 120);
  EXPECT_EQ(3, a->Frame());
  const QImage lit = a->Widget()->grab().toImage();
  EXPECT_EQ(QColor(0, 0, 160), lit.pixelColor(3 * 10 + 5, 5));
  EXPECT_NE(QColor(0, 0, 160), lit.pixelColor(5, 5));
  clock.Advance(5 * 120);
  EXPECT_EQ(0, a->Frame()) << "the clip goes round";

  a->Stop();
  clock.Advance(1000);
  EXPECT_EQ(0, a->Frame());
  EXPECT_FALSE(a->Active());
  a->Play();
  clock.Advance(120);
  EXPECT_EQ(1, a->Frame());
}
