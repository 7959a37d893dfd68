// A box without a caption of its own is moved by a drag of its body, with the real mouse under the
// window manager: a quick click on its body (press and release at once) leaves it where it is even
// when the pointer goes on moving, and a press, move and release still carries it along.
#include "ProgramOnDesktop.h"

#include "foundation/messages/myMessages.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

class BodyDrag : public ProgramOnDesktop {};

namespace {

void Linger(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string PlaceText(const std::vector<int>& place)
{
  std::ostringstream s;
  if (place.size() >= 2)
    s << place[0] << "," << place[1];
  return s.str();
}

// A point of the box's body away from its text and buttons: near its client area's lower left
// corner, in the margin left of the centred buttons.
TPoint BoxBodyPoint(TCustomForm* box)
{
  TPoint p;
  OnProgram([&] {
    const TPoint origin = box->ClientOrigin();
    p = TPoint(origin.x + 4, origin.y + box->ClientHeight() - 4);
  });
  return p;
}

}  // namespace

TEST_F(BodyDrag, AQuickClickOnABoxsBodyLeavesItWhereItIsAndADragMovesIt)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    LaterOnProgram(
        [] { MyBigMessageDlg("Click OK to start.", mtCustom, TMsgDlgButtons() << mbOK << mbCancel, -1, -1, 18); });
    Seen box = WaitActive(user, "TMyBigMessageForm");
    ASSERT_TRUE(box.form) << Desk(user);
    const std::vector<int> before = user.PlaceOf(box.window);
    ASSERT_EQ(4u, before.size());
    TPoint p = BoxBodyPoint(box.form);

    // Press and release with no pause between, then the pointer wanders off with no button held.
    user.MoveTo(p.x, p.y);
    Linger(100);
    user.Press();
    user.Release();
    for (int i = 1; i <= 12; ++i) {
      user.MoveTo(p.x + 8 * i, p.y + 6 * i);
      Linger(30);
    }
    std::vector<int> place = before;
    const bool moved = XUser::WaitFor(
        [&] {
          place = user.PlaceOf(box.window);
          return place.size() == 4 && (place[0] != before[0] || place[1] != before[1]);
        },
        2000);
    EXPECT_FALSE(moved) << "the box followed the pointer after a click on its body, from " << PlaceText(before)
                        << " to " << PlaceText(place);
    if (moved) {
      // The window manager's move ends at the next click, as the user would end it.
      user.Press();
      user.Release();
      Linger(300);
    }

    // A drag of the body: pressed, moved with the button held until the window manager carries the
    // box, then moved on and released.
    const std::vector<int> start = user.PlaceOf(box.window);
    ASSERT_EQ(4u, start.size());
    p = BoxBodyPoint(box.form);
    user.MoveTo(p.x, p.y);
    Linger(100);
    user.Press();
    int dx = 0, dy = 0;
    const bool carried = XUser::WaitFor([&] {
      if (dx < 60) {
        dx += 4;
        dy += 3;
      }
      user.MoveTo(p.x + dx, p.y + dy);
      Linger(30);
      place = user.PlaceOf(box.window);
      return place.size() == 4 && place[0] != start[0] && place[1] != start[1];
    });
    // Once carried, the box keeps to the pointer: moved on by 40,30 it goes 40,30 further.
    std::vector<int> carriedAt = place;
    XUser::WaitFor([&] {
      Linger(200);
      place = user.PlaceOf(box.window);
      const bool still = place == carriedAt;
      carriedAt = place;
      return still;
    });
    for (int i = 1; i <= 10; ++i) {
      user.MoveTo(p.x + dx + 4 * i, p.y + dy + 3 * i);
      Linger(30);
    }
    const bool followed = XUser::WaitFor([&] {
      place = user.PlaceOf(box.window);
      return place.size() == 4 && carriedAt.size() == 4 && std::abs(place[0] - (carriedAt[0] + 40)) <= 2 &&
             std::abs(place[1] - (carriedAt[1] + 30)) <= 2;
    });
    user.Release();
    EXPECT_TRUE(carried) << "a drag of the box's body did not move it from " << PlaceText(start);
    EXPECT_TRUE(followed) << "the dragged box is at " << PlaceText(place) << ", not 40,30 from "
                          << PlaceText(carriedAt);

    // After the release the box stays put: the pointer moving on leaves it there.
    const std::vector<int> dropped = user.PlaceOf(box.window);
    user.MoveTo(p.x + 20, p.y + 20);
    const bool movedAgain = XUser::WaitFor(
        [&] {
          place = user.PlaceOf(box.window);
          return place.size() == 4 && dropped.size() == 4 && (place[0] != dropped[0] || place[1] != dropped[1]);
        },
        1000);
    EXPECT_FALSE(movedAgain) << "the box followed the pointer after the drag's release, to " << PlaceText(place);

    ClickOn(user, [] { return ButtonOf(ShownForm("TMyBigMessageForm"), mrYes); });
    EXPECT_TRUE(XUser::WaitFor([] { return !Look("TMyBigMessageForm").form; })) << Desk(user);
  });
}
