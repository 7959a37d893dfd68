// The player's entry, where the window libraries are joined: each reaches the others only through
// the seams. Until the main window exists it reports what is built so far.
#include <cstdio>

int main()
{
  std::printf("Orva: the platform and data layers are built; the main window is not yet.\n");
  return 0;
}
