#pragma once
// The fifteen panel pictures the user chooses the main window's look from: made by the program
// itself (papers, metal strips, a rainbow, wood, denim, flame, beige), the same bytes every run.
class TBitmap;

constexpr int PanelPictureCount = 15;

// Paints panel picture 1 to 14 into the bitmap (24 bits per pixel, its size unchanged unless it
// is empty: then 256 x 96). Number 0 and numbers outside leave it untouched.
void PaintPanelPicture(int Number, TBitmap& Bitmap);
