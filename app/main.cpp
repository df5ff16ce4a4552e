#include "app/GlobeApp.h"

// The one application object, constructed before start-up runs.
CGlobeApp theApp;

int main() {
  return AfxWinMain();
}
