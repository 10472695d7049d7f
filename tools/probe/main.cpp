/*
 * Passes the arguments after the program name to RunProbe; its result is the exit status.
 */
#include <iostream>

#include "tools/probe/probe.h"

int main(int argc, char** argv) {
  return probe::RunProbe(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
