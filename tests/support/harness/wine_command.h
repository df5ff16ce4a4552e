// How the harness starts a Windows program under Wine.
#pragma once

#include <string>
#include <vector>

namespace e2e {

// `wine` and `args`, in an address space laid out without randomisation
// (setarch -R, util-linux). Each Wine process reserves fixed addresses as it
// starts; with the layout randomised, about one start in 8,000 here found
// one of them taken ("wine: failed to map the shared user data: c0000018")
// and failed, Wine's explorer among them, and with it every window of the
// test. Laid out the same way on every start, it never did (32,000 starts).
// tests/support/with-wine.sh starts Wine the same way.
inline std::vector<std::string> WineCommand(const std::vector<std::string>& args) {
  std::vector<std::string> command{"setarch", "--addr-no-randomize", "wine"};
  command.insert(command.end(), args.begin(), args.end());
  return command;
}

}  // namespace e2e
