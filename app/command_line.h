#pragma once
// The command line shared by the game and the driver: --data-dir, --size WxH, --fullscreen, --scene, --debug,
// --probe-url.

#include <CLI/CLI.hpp>

#include "app/application.h"

namespace app {

inline constexpr const char* kVersion = VANTER_VERSION;

/// Parses "1280x720"; false for anything else (both sides 1 to 16384).
bool ParseSize(const std::string& text, int& width, int& height);

inline void AddCommonOptions(CLI::App& cli, Options& options) {
  cli.add_option("--data-dir", options.dataDir, "Folder for saves and settings (default $XDG_DATA_HOME/vanter)");
  cli.add_option_function<std::string>(
         "--size",
         [&options](const std::string& text) {
           if (!ParseSize(text, options.width, options.height))
             throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, for example 1280x720, not \"" + text + "\"");
         },
         "Window size in pixels, WIDTHxHEIGHT")
      ->type_name("WxH");
  cli.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
  cli.add_option("--scene", options.scene, "Start in this scene instead of the splash");
  cli.add_flag("--debug", options.debug, "Enable the debug console");
  cli.add_option("--probe-url", options.probeUrl,
                 "http(s) address whose answer tells that the internet is reachable (default: none, always online)");
}

}  // namespace app
