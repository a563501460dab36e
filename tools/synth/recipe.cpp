/*
 * Turns YAML text into a Recipe, checking keys, types and ranges as it reads. ParseRecipe loads
 * the tree, reads the top-level values, then layers, instruments and tracks; instruments must come
 * before tracks, because a track's instrument name is looked up among those already stored. Reader
 * holds the file name and turns a failed check on a node into a RecipeError with its line, while
 * ReadVoice serves both layers and instruments. ParseSteps converts a track's text through
 * NoteFrequency. Checks that span several tracks or sections run once the tracks are in, and the
 * renderer relies on them.
 */
#include "tools/synth/recipe.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace synth {

namespace {

class Reader {
 public:
  explicit Reader(std::string file) : file(std::move(file)) {}

  // yaml-cpp counts lines from 0, so a mark of 11 is reported as 12. A node without a position has
  // a negative line and is reported as 0.
  [[noreturn]] void Fail(const YAML::Node& node, const std::string& key, const std::string& message) const {
    const int line = node.Mark().line >= 0 ? node.Mark().line + 1 : 0;
    throw RecipeError(file + ":" + std::to_string(line) + ": " + key + ": " + message);
  }
  // Call this before reading values from a map: it also proves the node is a map, so the lookups
  // that follow cannot hit a scalar. An empty document is a null node and fails here too.
  void OnlyKeys(const YAML::Node& map, const std::set<std::string>& allowed, const std::string& where) const {
    if (!map.IsMap()) Fail(map, where, "expected a map");
    for (const auto& entry : map) {
      const std::string key = entry.first.as<std::string>();
      if (!allowed.contains(key)) Fail(entry.first, key, "unknown key in " + where);
    }
  }
  float Number(const YAML::Node& map, const char* key, float fallback, float low, float high) const {
    const YAML::Node node = map[key];
    // Only an absent key gets the fallback, and the fallback itself is not range-checked.
    if (!node) return fallback;
    float value;
    try {
      value = node.as<float>();
    } catch (const YAML::Exception&) {
      Fail(node, key, "expected a number");
    }
    // Written as a negated "inside" test so that NaN, which fails every comparison, is rejected as
    // well.
    if (!(value >= low && value <= high)) Fail(node, key, "must lie in [" + Format(low) + ", " + Format(high) + "]");
    return value;
  }
  std::string Text(const YAML::Node& map, const char* key, const std::string& fallback) const {
    const YAML::Node node = map[key];
    if (!node) return fallback;
    if (!node.IsScalar()) Fail(node, key, "expected text");
    return node.as<std::string>();
  }

  // Does not check the node's own keys, since layers and instruments allow different extras; the
  // caller runs OnlyKeys first. `where` only labels errors inside fm.
  Voice ReadVoice(const YAML::Node& node, const std::string& where) const {
    Voice voice;
    const std::string wave = Text(node, "wave", "sine");
    static const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},
                                                       {"square", Wave::Square},
                                                       {"saw", Wave::Saw},
                                                       {"triangle", Wave::Triangle},
                                                       {"noise", Wave::Noise}};
    auto it = kWaves.find(wave);
    // An absent wave reads as sine, which is in the table, so node["wave"] exists whenever this
    // fails.
    if (it == kWaves.end()) Fail(node["wave"], "wave", "one of sine, square, saw, triangle, noise");
    voice.wave = it->second;
    voice.volume = Number(node, "volume", 1, 0, 4);
    voice.duty = Number(node, "duty", 0.5f, 0.05f, 0.95f);
    voice.sweepRatio = Number(node, "sweep_ratio", 1, 0.01f, 100);
    voice.sweepTime = Number(node, "sweep_time", -1, -1, 10);
    voice.lowpass = Number(node, "lowpass", 0, 0, 20000);
    voice.highpass = Number(node, "highpass", 0, 0, 20000);
    voice.vibratoRate = Number(node, "vibrato_rate", 0, 0, 50);
    voice.vibratoDepth = Number(node, "vibrato_depth", 0, 0, 0.5f);
    // Without fm the Voice keeps its own defaults. An fm map that is present but empty sets both
    // ratio and index to 1.
    if (const YAML::Node fm = node["fm"]) {
      OnlyKeys(fm, {"ratio", "index"}, where + ".fm");
      voice.fmRatio = Number(fm, "ratio", 1, 0, 32);
      voice.fmIndex = Number(fm, "index", 1, 0, 50);
    }
    if (const YAML::Node env = node["envelope"]) {
      if (!env.IsSequence() || env.size() != 4) Fail(env, "envelope", "expected [attack, decay, sustain, release]");
      Envelope& e = voice.envelope;
      // Same order as the YAML list, so index i addresses both the list entry and its field.
      float* parts[] = {&e.attack, &e.decay, &e.sustain, &e.release};
      for (size_t i = 0; i < 4; ++i) {
        try {
          *parts[i] = env[i].as<float>();
        } catch (const YAML::Exception&) {
          Fail(env[i], "envelope", "expected a number");
        }
        // Index 2 is sustain, which is capped at 1 as well as barred from being negative: a third
        // entry of 1.2 fails, while a release of 1.2 passes.
        if (*parts[i] < 0 || (i == 2 && *parts[i] > 1)) Fail(env[i], "envelope", "out of range");
      }
    }
    return voice;
  }

  // Stream output keeps limits short in messages: 0.05, where std::to_string would give 0.050000.
  static std::string Format(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
  }

  std::string file;
};

// Must list each key ReadVoice reads from the voice node; one missing here is refused as unknown
// before ReadVoice sees it.
const std::set<std::string> kVoiceKeys = {"wave",          "volume",  "duty",     "sweep_ratio",
                                          "sweep_time",    "lowpass", "highpass", "vibrato_rate",
                                          "vibrato_depth", "fm",      "envelope"};

// Takes the set by value, so the shared kVoiceKeys stays unchanged.
std::set<std::string> With(std::set<std::string> keys, std::initializer_list<const char*> more) {
  for (const char* k : more) keys.insert(k);
  return keys;
}

// `count` is the track's length in time slots and equals the sum of the step lengths, not the
// number of steps. "C4 - E4 . |" gives three steps of lengths 2, 1 and 1, and a count of 4.
std::vector<Step> ParseSteps(const Reader& reader, const YAML::Node& node, int& count) {
  std::vector<Step> steps;
  std::istringstream words(node.as<std::string>());
  std::string word;
  count = 0;
  while (words >> word) {
    if (word == "|") continue;  // bar line, for the reader
    ++count;
    if (word == "-") {
      // A hold lengthens the last step, be it note, chord or rest; with no step yet, back() would
      // be undefined.
      if (steps.empty()) reader.Fail(node, "steps", "a track cannot start with a hold");
      ++steps.back().length;
      continue;
    }
    Step step;
    // 0 can stand for a hit because NoteFrequency never returns it; RenderTracks swaps in the
    // instrument's frequency.
    if (word == "x") {
      step.frequencies.push_back(0);  // the instrument's own frequency
    } else if (word != ".") {
      // "C4+E4+G4" yields three frequencies in one step. An empty name, as in "C4++E4", is refused
      // by NoteFrequency.
      std::istringstream notes(word);
      std::string note;
      while (std::getline(notes, note, '+')) {
        try {
          step.frequencies.push_back(NoteFrequency(note));
        } catch (const RecipeError& e) {
          // NoteFrequency knows only the note's text, so its error is raised again with the file
          // and line.
          reader.Fail(node, "steps", e.what());
        }
      }
    }
    steps.push_back(std::move(step));
  }
  // Text holding nothing but bar lines ends up here. A count of at least 1 is also what lets
  // ParseRecipe and RenderTracks divide by it.
  if (count == 0) reader.Fail(node, "steps", "no steps");
  return steps;
}

}  // namespace

float NoteFrequency(const std::string& note) {
  // Semitones above C, because octave numbers change at C and not at A.
  static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') throw RecipeError("bad note '" + note + "'");
  int semitone = kSemitones[note[0] - 'A'];
  size_t at = 1;
  // An accidental may cross the octave: Cb4 has semitone -1 and becomes 59, the same as B3.
  if (note[at] == '#') {
    ++semitone;
    ++at;
  } else if (note[at] == 'b') {
    --semitone;
    ++at;
  }
  // Exactly one character, the octave digit, must remain. The length test comes first, so "A#" is
  // refused before a digit is looked for.
  if (at + 1 != note.size() || note[at] < '0' || note[at] > '8') throw RecipeError("bad note '" + note + "'");
  // A4 is (4 + 1) * 12 + 9 = 69, which gives 440 Hz; C4 is 60, about 261.6 Hz.
  const int midi = (note[at] - '0' + 1) * 12 + semitone;
  return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

Recipe ParseRecipe(const std::string& text, const std::string& file) {
  Reader reader(file);
  YAML::Node root;
  try {
    root = YAML::Load(text);
  } catch (const YAML::Exception& e) {
    // Syntax errors get the same file and line form as the failed checks.
    throw RecipeError(file + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
  }
  reader.OnlyKeys(root,
                  {"rate", "channels", "peak", "length", "loop", "tempo", "steps_per_beat", "layers", "instruments",
                   "tracks", "echo", "reverb"},
                  "recipe");
  Recipe recipe;
  // The casts drop fractions after the range check, so channels: 1.5 becomes 1.
  recipe.rate = static_cast<int>(reader.Number(root, "rate", 44100, 8000, 96000));
  recipe.channels = static_cast<int>(reader.Number(root, "channels", 1, 1, 2));
  recipe.peak = reader.Number(root, "peak", 0.5f, 0.05f, 0.9f);
  recipe.length = reader.Number(root, "length", 0, 0, 60);
  recipe.loop = root["loop"] && root["loop"].as<bool>();
  recipe.tempo = reader.Number(root, "tempo", 120, 20, 300);
  recipe.stepsPerBeat = static_cast<int>(reader.Number(root, "steps_per_beat", 2, 1, 8));

  if (const YAML::Node layers = root["layers"]) {
    if (!layers.IsSequence()) reader.Fail(layers, "layers", "expected a list");
    for (const YAML::Node& node : layers) {
      reader.OnlyKeys(node,
                      With(kVoiceKeys, {"freq", "note", "start", "duration", "pan", "repeat", "every", "repeat_pitch"}),
                      "layer");
      Layer layer;
      layer.voice = reader.ReadVoice(node, "layer");
      layer.frequency = reader.Number(node, "freq", 440, 1, 20000);
      // A note wins over freq when a layer has both.
      if (node["note"]) {
        try {
          layer.frequency = NoteFrequency(node["note"].as<std::string>());
        } catch (const RecipeError& e) {
          reader.Fail(node["note"], "note", e.what());
        }
      }
      layer.start = reader.Number(node, "start", 0, 0, 60);
      layer.duration = reader.Number(node, "duration", 0.1f, 0.001f, 60);
      layer.pan = reader.Number(node, "pan", 0, -1, 1);
      // The limit of 64 matters to RenderLayers, which numbers noise seeds as layer * 64 + copy;
      // more copies would share seeds with the next layer.
      layer.repeat = static_cast<int>(reader.Number(node, "repeat", 1, 1, 64));
      layer.every = reader.Number(node, "every", 0, 0, 10);
      layer.repeatPitch = reader.Number(node, "repeat_pitch", 1, 0.25f, 4);
      recipe.layers.push_back(layer);
    }
  }
  if (const YAML::Node instruments = root["instruments"]) {
    if (!instruments.IsMap()) reader.Fail(instruments, "instruments", "expected a map of names");
    for (const auto& entry : instruments) {
      const std::string name = entry.first.as<std::string>();
      reader.OnlyKeys(entry.second, With(kVoiceKeys, {"freq", "gate"}), "instrument " + name);
      Instrument instrument;
      instrument.voice = reader.ReadVoice(entry.second, "instrument " + name);
      instrument.frequency = reader.Number(entry.second, "freq", 440, 1, 20000);
      instrument.gate = reader.Number(entry.second, "gate", 0.85f, 0.05f, 1);
      recipe.instruments[name] = instrument;
    }
  }
  if (const YAML::Node tracks = root["tracks"]) {
    if (!tracks.IsSequence()) reader.Fail(tracks, "tracks", "expected a list");
    for (const YAML::Node& node : tracks) {
      reader.OnlyKeys(node, {"instrument", "steps", "volume", "pan"}, "track");
      Track track;
      track.instrument = reader.Text(node, "instrument", "");
      // Lets RenderTracks look the instrument up with at() without a miss. The error points at the
      // name if there is one, otherwise at the track.
      if (!recipe.instruments.contains(track.instrument))
        reader.Fail(node["instrument"] ? node["instrument"] : node, "instrument",
                    "no instrument named '" + track.instrument + "'");
      if (!node["steps"]) reader.Fail(node, "steps", "missing");
      track.steps = ParseSteps(reader, node["steps"], track.stepCount);
      track.volume = reader.Number(node, "volume", 1, 0, 4);
      track.pan = reader.Number(node, "pan", 0, -1, 1);
      recipe.tracks.push_back(std::move(track));
    }
  }
  int loopSteps = 0;
  for (const Track& track : recipe.tracks) loopSteps = std::max(loopSteps, track.stepCount);
  // Shorter tracks repeat a whole number of times to fill the longest. In a loop of 16 steps,
  // tracks of 4 or 8 fit, but 6 leaves a remainder of 4.
  for (size_t i = 0; i < recipe.tracks.size(); ++i)
    if (loopSteps % recipe.tracks[i].stepCount != 0)
      reader.Fail(
          root["tracks"][i], "steps",
          std::to_string(recipe.tracks[i].stepCount) + " steps do not divide the loop of " + std::to_string(loopSteps));
  if (recipe.layers.empty() && recipe.tracks.empty()) reader.Fail(root, "layers", "a recipe needs layers or tracks");
  // A tune takes its loop length from its step count, while layers alone give no musical length to
  // wrap at.
  if (recipe.loop && recipe.tracks.empty() && recipe.length <= 0)
    reader.Fail(root, "length", "a looping effect needs its length");
  // Without this section the mix stays 0 and Render skips the effect. A section that is present
  // but empty switches it on with the defaults here; reverb below works the same way.
  if (const YAML::Node echo = root["echo"]) {
    reader.OnlyKeys(echo, {"delay", "feedback", "mix"}, "echo");
    recipe.echoDelay = reader.Number(echo, "delay", 0.1f, 0.005f, 2);
    recipe.echoFeedback = reader.Number(echo, "feedback", 0.3f, 0, 0.9f);
    recipe.echoMix = reader.Number(echo, "mix", 0.3f, 0, 1);
  }
  if (const YAML::Node reverb = root["reverb"]) {
    reader.OnlyKeys(reverb, {"size", "decay", "mix"}, "reverb");
    recipe.reverbSize = reader.Number(reverb, "size", 1, 0.1f, 4);
    recipe.reverbDecay = reader.Number(reverb, "decay", 0.7f, 0, 0.95f);
    recipe.reverbMix = reader.Number(reverb, "mix", 0.25f, 0, 1);
  }
  return recipe;
}

}  // namespace synth
