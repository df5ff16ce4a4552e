#include "saver/SaverApp.h"

// The one application object, constructed before start-up runs; the
// framework's WinMain (platform::entry) takes it from there.
CSaverApp theApp;
