// vanter-drive: plays a script against the game with no display, on a fixed time step, through real input.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/application.h"
#include "app/command_line.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "tools/drive/driver.h"
#include "tools/drive/script.h"

// Reads the command line, prepares the script and the start time, then starts the application and
// lets a Driver play it. Everything that can be checked without the game is checked first, so a
// bad option, an unreadable file or a script error ends the program before the start. Status 2
// means bad input found here, and 1 a failed start or a failed run.
int main(int argc, char** argv) {
  app::Options options;
  options.headless = true;
  options.silent = true;
  std::string script, clock;
  CLI::App cli{"Plays a script against Vanter Heights with no display."};
  app::AddCommonOptions(cli, options);
  cli.add_option("--seed", options.seed, "Random seed");
  cli.add_option("--clock", clock, "UTC start time, e.g. 2027-01-01T09:00:00Z");
  cli.add_option("--fps", options.fps, "Frames per simulated second")->check(CLI::Range(10, 240));
  cli.add_option("SCRIPT", script, "Script file, or - for standard input")->required();
  // On a parse error, or for --help, this macro returns from main with CLI11's own status.
  CLI11_PARSE(cli, argc, argv);

  if (!clock.empty()) {
    int64_t ms = 0;
    if (!engine::Clock::ParseIso(clock, ms)) {
      std::fprintf(stderr, "vanter-drive: --clock expects a time like 2027-01-01T09:00:00Z, not \"%s\"\n",
                   clock.c_str());
      return 2;
    }
    options.clockUnixMs = ms;
  } else {
    // Without --clock the game begins at the machine's present time, so scripts that depend on the
    // date need the option.
    options.clockUnixMs = engine::SystemClock().NowUnixMs();
  }
  const bool interactive = script == "-";
  std::stringstream text;
  if (!interactive) {
    std::ifstream in(script);
    if (!in) {
      std::fprintf(stderr, "vanter-drive: cannot read %s\n", script.c_str());
      return 2;
    }
    text << in.rdbuf();
  }
  // In interactive mode the text is empty and parses to no commands; the lines are then read from
  // standard input as they arrive.
  drive::ParseResult parsed = drive::ParseScript(text.str());
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "vanter-drive: %s: %s\n", script.c_str(), parsed.error.c_str());
    return 2;
  }
  engine::Log::SetVerbose(false);
  app::Application application(options);
  std::string error;
  if (!application.Start(error)) {
    std::fprintf(stderr, "vanter-drive: %s\n", error.c_str());
    return 1;
  }
  drive::Driver driver(application);
  return interactive ? driver.RunInteractive(std::cin) : driver.Run(parsed.commands);
}
