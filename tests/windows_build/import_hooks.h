// Test seams for the Windows build: a function this binary imports from a
// system DLL is replaced for as long as a hook lives. Every call the binary
// makes to it goes through its slot in the import address table,
// __imp_<name>; the hook points that slot at the replacement and puts the
// system's function back when it goes away. Only tests use this.
#pragma once

#include <windows.h>

class ImportHook {
 public:
  ImportHook(void** slot, void* replacement);
  ~ImportHook();
  ImportHook(const ImportHook&) = delete;
  ImportHook& operator=(const ImportHook&) = delete;

 private:
  void** slot_;
  void* original_;
};

// The import slot of `name`, declared where it is used:
//   GLOBE_IMPORT_SLOT(QueryPerformanceCounter);
//   ImportHook hook(&__imp_QueryPerformanceCounter, ...);
#define GLOBE_IMPORT_SLOT(name) extern "C" void* __imp_##name
