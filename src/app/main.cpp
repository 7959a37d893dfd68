// The player's entry. Until the main window exists it reports what is built so far.
#include <cstdio>

int main()
{
  std::printf("Orva: the platform and data layers are built; the main window is not yet.\n");
  return 0;
}
