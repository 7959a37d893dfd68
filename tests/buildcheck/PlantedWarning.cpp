// Compiled only by the build check beside the tests: an unused variable, which the project's
// flags must turn into an error.
int PlantedWarning()
{
  int unused = 0;
  return 1;
}
