// The program's entry: the window kit builds the application around theApp and runs it.
#include "platform/app.h"

int main(int argc, char* argv[]) {
  return RunApplication(argc, argv);
}
