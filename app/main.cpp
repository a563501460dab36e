// vanter: the game.

#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/application.h"
#include "app/command_line.h"
#include "engine/core/log.h"
#include "engine/math/random.h"

int main(int argc, char** argv) {
  app::Options options;
  CLI::App cli{"Vanter Heights: climb the tower, jump off, earn coins."};
  app::AddCommonOptions(cli, options);
  cli.set_version_flag("--version", app::kVersion);
  CLI11_PARSE(cli, argc, argv);
  // Every launch draws its own hatches and climbers; only the driver replays a fixed seed.
  uint64_t seed = 0;
  if (engine::Random::CryptoBytes(reinterpret_cast<uint8_t*>(&seed), sizeof(seed)) && seed != 0) options.seed = seed;

  app::Application application(options);
  std::string error;
  if (!application.Start(error)) {
    std::fprintf(stderr, "vanter: %s\n", error.c_str());
    return 1;
  }
  return application.Run();
}
