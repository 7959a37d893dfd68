#pragma once
// TPhrasingBar: a strip that marks where the current item starts and ends inside its media, with a
// red mark at the player's position. It draws only when it has been handed an item list and a
// player; the main window makes it on its phrase-bar image and hands it neither.
#include "platform/classes/Object.h"

class TImage;
class TShape;
class TPlayCardList;
class TOrvaMediaPlayer;

class TPhrasingBar : public TObject {
public:
  // Makes the two markers and the position mark on the image's parent.
  explicit TPhrasingBar(TImage* Image);
  ~TPhrasingBar() override;
  TPhrasingBar(const TPhrasingBar&) = delete;
  TPhrasingBar& operator=(const TPhrasingBar&) = delete;

  TPlayCardList* PhrCards = nullptr;
  TImage* PhrImage = nullptr;
  TOrvaMediaPlayer* PhrPlayer = nullptr;
  int Margin = 4;

  // Shows item Index (and remembers it for Redraw); nothing without a list and a player.
  void ShowItem(int Index);
  // Draws the item shown last again; false when nothing could be drawn.
  bool Redraw();
  int ShownItem() const { return shownItem_; }

  TImage* StartMarker() const { return startMarker_; }
  TImage* EndMarker() const { return endMarker_; }
  TShape* PositionMark() const { return positionMark_; }

private:
  TImage* startMarker_ = nullptr;
  TImage* endMarker_ = nullptr;
  TShape* positionMark_ = nullptr;
  int shownItem_ = -1;
};
