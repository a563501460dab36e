// vanter-synth: builds the game's sounds from their recipes.
//   vanter-synth OUT_DIR RECIPE.yaml...   writes OUT_DIR/NAME.wav for each content/sounds/NAME.yaml
// Exits non-zero, naming the file and line, on the first recipe it cannot read.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/synth/render.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: vanter-synth OUT_DIR RECIPE.yaml...\n";
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  std::filesystem::create_directories(outDir);
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path recipePath = argv[i];
    std::ifstream in(recipePath);
    if (!in) {
      std::cerr << recipePath.string() << ": cannot be read\n";
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
      synth::Recipe recipe = synth::ParseRecipe(text.str(), recipePath.string());
      recipe.name = recipePath.stem().string();
      const std::vector<uint8_t> wav = synth::EncodeWav(synth::Render(recipe));
      const std::filesystem::path target = outDir / (recipe.name + ".wav");
      const std::filesystem::path temporary = target.string() + ".part";
      std::ofstream(temporary, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());
      std::filesystem::rename(temporary, target);  // a failed build never leaves half a file behind
    } catch (const std::exception& e) {
      std::cerr << e.what() << "\n";
      return 1;
    }
  }
  return 0;
}
