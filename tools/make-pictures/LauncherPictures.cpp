/*
 * Draws the launcher's bitmaps from code and writes them as BMP files into the "resource" folder
 * below the program folder. Pictures builds one table of names, sizes and paint functions;
 * WritePicture runs an entry's function over every pixel, and LauncherPictureNames reads the same
 * table, so names and files cannot drift apart. A paint function tests its shapes from front to
 * back and returns at the first hit; in the sprites, a pixel that no shape claims gets kKey.
 */
#include "LauncherPictures.h"

#include "platform/fs/FileSys.h"
#include "platform/fs/FilePaths.h"
#include "platform/gfx/Bitmap.h"

#include <cmath>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace {

struct TRgb {
  int r, g, b;
};

// The key colour of pictures drawn with a transparent background: the picture loader takes the
// bottom-left pixel's colour as transparent, and every sprite keeps that corner empty.
const TRgb kKey{255, 0, 255};

// t is limited here because many gradients run past their ends: Button passes (20 - y) / 40, which
// is negative below y = 20 and so leaves the plain face colour.
TRgb Mix(TRgb a, TRgb b, double t)
{
  t = std::fmax(0.0, std::fmin(1.0, t));
  return {static_cast<int>(a.r + (b.r - a.r) * t), static_cast<int>(a.g + (b.g - a.g) * t),
          static_cast<int>(a.b + (b.b - a.b) * t)};
}

double Dist(double x, double y, double cx, double cy)
{
  return std::hypot(x - cx, y - cy);
}

// Inside an ellipse of radii rx, ry turned by angle a around (cx, cy).
bool InEllipse(double x, double y, double cx, double cy, double rx, double ry, double a)
{
  const double dx = x - cx, dy = y - cy;
  // Turns the point back by a, so that the ellipse can be tested as an upright one. As y grows
  // downwards, a positive angle turns the shape clockwise on the screen.
  const double u = dx * std::cos(a) + dy * std::sin(a);
  const double v = -dx * std::sin(a) + dy * std::cos(a);
  return (u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1.0;
}

double FromSegment(double x, double y, double x0, double y0, double x1, double y1)
{
  const double dx = x1 - x0, dy = y1 - y0;
  // Held to 0..1 so that the stroke ends at its end points. The ends must differ, or this divides
  // by zero.
  const double t =
      std::fmax(0.0, std::fmin(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)));
  return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

using TPaint = std::function<TRgb(int x, int y)>;

// One picture to write. Name is a bare pointer: its text must outlive the entry, which holds for
// literals and for the static strings in Pictures.
struct TPictureDef {
  const char* Name;
  int Width, Height;
  TPaint Paint;
};

// The stem and two leaves every bud and flower grows from, in a box of 114 x 82.
bool Stem(int x, int y, TRgb& c)
{
  // Sets c only when it returns true. The stroke starts at y = 40, behind the flower heads, which
  // their painters test before calling this.
  if (FromSegment(x, y, 57, 40, 57, 81) < 2.2) {
    c = {62, 128, 52};
    return true;
  }
  // Opposite angles make both leaves rise away from the stem; the left one's inner end lies near
  // (56, 71).
  if (InEllipse(x, y, 46, 66, 11, 4.5, 0.5) || InEllipse(x, y, 68, 60, 11, 4.5, -0.5)) {
    c = {92, 160, 70};
    return true;
  }
  return false;
}

// The returned function holds copies of its arguments, as it is called long after this one has
// returned.
TPaint Bud(TRgb colour, bool open)
{
  return [colour, open](int x, int y) -> TRgb {
    TRgb c = kKey;
    // Open, k = -1, 0, 1 puts petals at x = 48, 57 and 66, the outer two leaning outwards and the
    // middle one 4 pixels higher. All get paler towards the top.
    if (open) {
      // Three petals parting at the top of the bud.
      for (int k = -1; k <= 1; ++k)
        if (InEllipse(x, y, 57 + k * 9, 28 - (k == 0 ? 4 : 0), 8, 17, k * 0.45))
          return Mix(colour, {255, 255, 255}, (40 - y) / 60.0);
    } else if (InEllipse(x, y, 57, 30, 10, 17, 0)) {
      // A closed bud darkens downwards, from its plain colour at y = 14.
      return Mix(colour, {40, 40, 40}, (y - 14) / 60.0);
    }
    if (InEllipse(x, y, 57, 44, 11, 6, 0))
      return {70, 140, 60};  // the sepals
    if (Stem(x, y, c))
      return c;
    return kKey;
  };
}

// Petals are spread evenly round (57, 32). Each is centred at 0.6 of length with a radius of the
// same size, so it runs from the middle out to 1.2 times length: a length of 20 reaches 24 pixels.
// Where petals overlap, the lower k wins, and the heart covers them all.
TPaint Flower(TRgb petal, TRgb heart, int petals, double length, double width)
{
  return [=](int x, int y) -> TRgb {
    TRgb c = kKey;
    const double cx = 57, cy = 32;
    if (Dist(x, y, cx, cy) < width * 0.9)
      return heart;
    for (int k = 0; k < petals; ++k) {
      const double a = k * 2 * M_PI / petals;
      if (InEllipse(x, y, cx + std::cos(a) * length * 0.6, cy + std::sin(a) * length * 0.6,
                    length * 0.6, width * 0.55, a))
        return Mix(petal, {255, 255, 255}, Dist(x, y, cx, cy) / (length * 3));
    }
    if (Stem(x, y, c))
      return c;
    return kKey;
  };
}

// A rounded button face with a play mark.
TPaint Button(TRgb face, TRgb mark)
{
  // (10.5, 15.5) is the exact middle of a 22 x 32 picture, whose pixels run from 0 to 21 and 0 to
  // 31. The mark's half height shrinks from 7.2 at x = 7 to nothing at x = 15, which makes the
  // triangle.
  return [face, mark](int x, int y) -> TRgb {
    if (!InEllipse(x, y, 10.5, 15.5, 10, 15, 0))
      return kKey;
    // A play triangle pointing right.
    if (x >= 7 && x <= 15 && std::abs(y - 15.5) <= (15 - x) * 0.9)
      return mark;
    return Mix(face, {255, 255, 255}, (20 - y) / 40.0);
  };
}

TRgb Tile(int x, int y, TRgb base, int step)
{
  // Light diagonal lines every step pixels, and darker specks in a pattern of 11. With step 8, (8,
  // 0) is on a line and no speck, so 181 becomes 191. Both steps in use divide the picture's 64
  // pixels, so the lines carry on when copies are laid side by side.
  const int shade = ((x + y) % step == 0 ? 10 : 0) + ((x * 7 + y * 3) % 11 == 0 ? -6 : 0);
  return {base.r + shade, base.g + shade, base.b + shade};
}

std::vector<TPictureDef> Pictures()
{
  const TRgb green{135, 179, 86}, blue{136, 98, 188}, red{183, 86, 120}, yellow{208, 178, 64};
  std::vector<TPictureDef> list = {
      {"BACKMAIN", 64, 64, [](int x, int y) { return Tile(x, y, {181, 176, 141}, 8); }},
      {"BACKLIST", 64, 64, [](int x, int y) { return Tile(x, y, {222, 218, 196}, 16); }},
      {"USERNAME", 256, 37,
       [](int x, int y) {
         (void)y;
         return Mix({240, 236, 210}, {196, 188, 150}, x / 256.0);
       }},
      {"ORVA", 96, 96,
       [](int x, int y) -> TRgb {
         const double d = Dist(x, y, 48, 48);
         // From the rim inwards: a dark border from 40 to 46, white, a pale ring between 16 and
         // 28, and white again in the middle.
         if (d > 46)
           return kKey;
         if (d > 40)
           return {44, 47, 152};
         if (std::fabs(d - 22) < 6)
           return {216, 217, 246};
         return {255, 255, 255};
       }},
      {"BTNYEL", 22, 32, Button({240, 200, 40}, {120, 60, 0})},
      {"BTNGRY", 22, 32, Button({170, 170, 170}, {90, 90, 90})},
      {"BTNX", 22, 32,
       [](int x, int y) -> TRgb {
         if (!InEllipse(x, y, 10.5, 15.5, 10, 15, 0))
           return kKey;
         // Two strokes mirrored about the centre line, leaning 0.6 pixels sideways per row to suit
         // the tall button.
         if (std::abs((x - 10.5) - (y - 15.5) * 0.6) < 2 ||
             std::abs((x - 10.5) + (y - 15.5) * 0.6) < 2)
           return {200, 30, 30};
         return {236, 236, 236};
       }},
      {"BTDOWN", 25, 25,
       [](int x, int y) -> TRgb {
         if (Dist(x, y, 12, 12) > 11.5)
           return kKey;
         // The half width falls from 9 at y = 8 to 0 at y = 17, so the triangle points down.
         if (y >= 8 && y <= 17 && std::abs(x - 12) <= (17 - y))
           return {255, 255, 255};
         return {44, 47, 152};
       }},
      {"BOOKOPEN", 16, 16,
       [](int x, int y) -> TRgb {
         // Leaving column 0 empty gives both pages 7 columns, 1 to 7 and 9 to 15, around the spine
         // at 8.
         if (y < 3 || y > 13 || x == 0)
           return kKey;
         if (x == 8)
           return {120, 80, 40};
         return y == 13 ? TRgb{120, 80, 40} : TRgb{255, 250, 230};
       }},
      {"BOOKCLOSE", 16, 16,
       [](int x, int y) -> TRgb {
         if (y < 2 || y > 14 || x < 3 || x > 13)
           return kKey;
         if (x == 4)
           return {240, 230, 200};
         return {150, 60, 40};
       }},
  };
  const TRgb colours[4] = {green, blue, red, yellow};
  const char* names[4] = {"GREEN", "BLUE", "RED", "YELLOW"};
  // Static because the table keeps pointers into these strings after the return. The next call
  // clears them, so a table from an earlier call must not be used after that.
  static std::vector<std::string> made;
  made.clear();
  // All names are made before the loop below takes a pointer to one: a growing vector may move its
  // strings and leave such pointers dangling. Each colour has three in a row, so for k = 1 they
  // are CLOSEBLUE at 3, OPENBLUE at 4 and EXERCISE2 at 5.
  for (int k = 0; k < 4; ++k) {
    made.push_back(std::string("CLOSE") + names[k]);
    made.push_back(std::string("OPEN") + names[k]);
    made.push_back("EXERCISE" + std::to_string(k + 1));
  }
  for (int k = 0; k < 4; ++k) {
    list.push_back({made[static_cast<std::size_t>(k * 3)].c_str(), 114, 82, Bud(colours[k], false)});
    list.push_back({made[static_cast<std::size_t>(k * 3 + 1)].c_str(), 114, 82, Bud(colours[k], true)});
    // A copy for the paint function to capture, since the colours array is gone by the time it
    // runs.
    const TRgb colour = colours[k];
    // The k + 1 dots are 18 pixels apart and centred on x = 60: for k = 3 they stand at 33, 51, 69
    // and 87.
    list.push_back({made[static_cast<std::size_t>(k * 3 + 2)].c_str(), 120, 100,
                    [colour, k](int x, int y) -> TRgb {
                      const double d = Dist(x, y, 60, 52);
                      if (d > 46)
                        return kKey;
                      if (d > 42)
                        return Mix(colour, {0, 0, 0}, 0.35);
                      // One to four dots: the column's number.
                      for (int i = 0; i <= k; ++i)
                        if (Dist(x, y, 60 - k * 9 + i * 18, 52) < 6)
                          return {255, 255, 255};
                      return Mix(colour, {255, 255, 255}, (y - 10) / 120.0);
                    }});
  }
  // The poster handles' centre marks for an image with a sound and with a video (20 x 20).
  list.push_back({"SPEAKER1", 20, 20, [](int x, int y) -> TRgb {
                    if (x >= 3 && x <= 6 && y >= 7 && y <= 12)
                      return {60, 60, 60};  // the magnet
                    // The cone widens from a half height of 2.5 at x = 6 to 8 at x = 11.
                    if (x >= 6 && x <= 11 && std::abs(y - 9.5) <= 2.5 + (x - 6) * 1.1)
                      return {40, 40, 40};  // the cone
                    // Two arcs of radius 4 and 7 around the cone's mouth, drawn only to its right.
                    for (double r : {4.0, 7.0})
                      if (x > 11 && std::fabs(Dist(x, y, 11, 9.5) - r) < 0.8)
                        return {20, 90, 200};  // the sound
                    return kKey;
                  }});
  list.push_back({"VIDEO1", 20, 20, [](int x, int y) -> TRgb {
                    if (y < 3 || y > 16 || x < 1 || x > 18)
                      return kKey;
                    // The strip's two upper and two lower rows have a white hole in every third
                    // column.
                    if (y <= 4 || y >= 15)
                      return (x % 3 == 0) ? TRgb{255, 255, 255} : TRgb{30, 30, 30};  // the film's holes
                    if (x >= 7 && x <= 12 && std::abs(y - 9.5) <= (12 - x) * 0.9)
                      return {255, 255, 255};  // play
                    return {200, 60, 40};
                  }});
  // The numbers are petal count, length and width. The longest petals reach up to y = 8, so the
  // heads fit the box that Stem is drawn for.
  list.push_back({"SUNFLOWER", 114, 82, Flower({250, 200, 20}, {110, 70, 20}, 14, 20, 9)});
  list.push_back({"ROSE", 114, 82, Flower({210, 40, 70}, {150, 20, 50}, 7, 17, 12)});
  list.push_back({"CHERRY", 114, 82, Flower({250, 190, 205}, {220, 110, 140}, 5, 18, 13)});
  list.push_back({"MORNINGGLORY", 114, 82, Flower({80, 90, 220}, {250, 250, 255}, 5, 20, 16)});
  return list;
}

bool WritePicture(const TPictureDef& def, const AnsiString& folder)
{
  try {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(def.Width, def.Height);
    for (int y = 0; y < def.Height; ++y) {
      auto* row = static_cast<TRGBTriple*>(bitmap.ScanLine(y));
      for (int x = 0; x < def.Width; ++x) {
        TRgb c = def.Paint(x, y);
        // Paint functions return plain ints, and Tile adds its shade without a limit; narrowing
        // alone would wrap a value past 255 round to a dark one.
        auto clamp = [](int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
        row[x] = {clamp(c.b), clamp(c.g), clamp(c.r)};
      }
    }
    bitmap.SaveToFile(folder + def.Name + ".BMP");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

std::vector<AnsiString> LauncherPictureNames()
{
  std::vector<AnsiString> names;
  for (const TPictureDef& def : Pictures())
    names.push_back(def.Name);
  return names;
}

bool MakeLauncherPictures(const AnsiString& programFolder, AnsiString* error)
{
  // WritePicture puts the name straight after the folder, so the trailing backslash is required.
  const AnsiString folder = IncludeTrailingBackslash(programFolder) + "resource\\";
  if (!ForceDirectories(folder)) {
    if (error)
      *error = "cannot make " + folder;
    return false;
  }
  // Stops at the first picture that fails; those already written stay in the folder.
  for (const TPictureDef& def : Pictures())
    if (!WritePicture(def, folder)) {
      if (error)
        *error = AnsiString("cannot write ") + def.Name;
      return false;
    }
  return true;
}
