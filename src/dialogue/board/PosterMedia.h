#pragma once
// The poster board's media and camera arithmetic: the caption's play-position bar, the places of
// the media panel and of a captured picture, and the camera button's blink.
#include "platform/gfx/Types.h"
#include "platform/text/AnsiString.h"

#include <cstdint>

// The media panel as laid out before any play: the display above a strip of four buttons and
// the grip, inside a border.
constexpr int MediaPanelDesignWidth = 300;
constexpr int MediaPanelDesignHeight = 190;
constexpr int MediaStripHeight = 38;
constexpr int MediaPanelBorder = 4;

// Steps of the caption's play-position bar.
constexpr int PlayPosBarSteps = 30;

// The caption while media plays: the mode's caption, two blanks, then one ">" for each thirtieth
// of the range played and "-" for the rest. A range without length shows the bar empty; a
// position outside the range shows it empty or full. Without play the mode's caption alone.
AnsiString PlayPosBarCaption(const AnsiString& ModeCaption, bool Playing, int Position, int Start,
                             int End);

// The media panel placed again for a size: it keeps its bottom edge, and its left and top stay
// inside the window's client area (the top-left corner first when the panel is the larger).
TRect PlaceMediaPanel(const TRect& Panel, int Width, int Height, int ClientWidth, int ClientHeight);

// The media panel's size around a video's own size: the display's frame on both sides, and the
// control strip below.
TSize MediaPanelSizeForVideo(int VideoWidth, int VideoHeight, int FrameWidth, int PanelHeight,
                             int DisplayHeight);

// The top-left corner of a captured picture on the poster: centred across the poster and down
// the screen, never left of or above the poster's corner.
TPoint CapturedImageTopLeft(int PosterWidth, int ScreenHeight, int Width, int Height);

// The camera button's picture margin at a moment of its blink: each cycle lasts a second, and the
// picture jumps twice near its end. Returns the margin; CycleStart moves on when a cycle is over.
int CameraBlinkMargin(std::uint32_t Now, std::uint32_t& CycleStart);
