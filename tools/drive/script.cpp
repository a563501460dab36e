/*
 * Turns script text into a list of checked commands. ParseScript splits a line into words, looks
 * its verb up in the table, checks the number of arguments and then their form through CheckArgs.
 * The first problem ends the parse with a message, which lets the driver index and convert
 * arguments without checking them again. A new verb needs an entry in the table as well as a
 * branch in the driver.
 */
#include "tools/drive/script.h"

#include <map>
#include <sstream>

namespace drive {

namespace {
// Both limits are inclusive; `usage` is the text shown when the count falls outside them.
struct Shape {
  size_t minArgs, maxArgs;
  const char* usage;
};

const std::map<std::string, Shape>& Verbs() {
  static const std::map<std::string, Shape> verbs = {
      {"wait", {1, 1, "wait SECONDS"}},
      {"until", {1, 2, "until NAME [TIMEOUT]"}},
      {"walk-to", {1, 2, "walk-to NAME [TIMEOUT]"}},
      {"key", {2, 2, "key down|up|press KEY"}},
      {"tap", {1, 2, "tap NAME | tap X Y"}},
      {"hold", {2, 2, "hold NAME SECONDS"}},
      {"drag", {4, 4, "drag X1 Y1 X2 Y2"}},
      {"stick", {2, 2, "stick X Y"}},
      {"pause", {0, 0, "pause"}},
      {"resume", {0, 0, "resume"}},
      {"quit", {0, 0, "quit"}},
      {"clock", {1, 1, "clock +SECONDS|-SECONDS"}},
      {"give", {2, 2, "give Coin|Gem|Cup AMOUNT"}},
      {"get", {2, 2, "get NAME Component.field"}},
      {"wallet", {1, 1, "wallet Coin|Gem|Cup"}},
      {"data", {1, 1, "data Game.DataPet"}},
      {"scene", {0, 0, "scene"}},
      {"texts", {0, 0, "texts"}},
      {"tree", {0, 1, "tree [NAME]"}},
      {"exists", {1, 1, "exists NAME"}},
      {"stats", {0, 1, "stats [FIELD]"}},
      {"expect", {3, 99, "expect QUERY ==|<|>|~ VALUE"}},
      {"shot", {1, 1, "shot FILE.png"}},
  };
  return verbs;
}

// The whole word must be consumed: "1.5" and "1e3" pass, "1.5s" and an empty word do not.
bool IsNumber(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size();
}

// Returns an empty string when the arguments are acceptable, otherwise the message. It indexes
// required arguments directly, so the count must have been checked before.
std::string CheckArgs(const Command& c) {
  const std::string& v = c.verb;
  const auto& a = c.args;
  auto needNumber = [&](size_t i, const char* what) -> std::string {
    // A missing argument passes, which is how an optional TIMEOUT may be left out.
    return i < a.size() && !IsNumber(a[i]) ? std::string(what) + " must be a number, not \"" + a[i] + "\"" : "";
  };
  if (v == "wait") return needNumber(0, "SECONDS");
  if (v == "until" || v == "walk-to") return needNumber(1, "TIMEOUT");
  if (v == "key" && a[0] != "down" && a[0] != "up" && a[0] != "press") return "key takes down, up or press";
  if (v == "tap" && a.size() == 2) {
    if (auto e = needNumber(0, "X"); !e.empty()) return e;
    return needNumber(1, "Y");
  }
  if (v == "hold") return needNumber(1, "SECONDS");
  if (v == "drag" || v == "stick")
    for (size_t i = 0; i < a.size(); ++i)
      if (auto e = needNumber(i, "a coordinate"); !e.empty()) return e;
  // The sign is compulsory, so "+60" and "-60" pass and a bare "60" is refused.
  if (v == "clock" && (a[0].empty() || (a[0][0] != '+' && a[0][0] != '-') || !IsNumber(a[0].substr(1))))
    return "clock takes +SECONDS or -SECONDS";
  if ((v == "give" || v == "wallet") && a[0] != "Coin" && a[0] != "Gem" && a[0] != "Cup")
    return "the currency is Coin, Gem or Cup";
  if (v == "give") return needNumber(1, "AMOUNT");
  if (v == "get" && a[1].find('.') == std::string::npos) return "the field is written Component.field";
  if (v == "expect") {
    // expect <query words...> <op> <value words...>
    size_t op = 0;
    // Starts at 1 so that a query word comes first; 0 can then mean that no operator was found.
    // The first operator wins, and later ones belong to the value.
    for (size_t i = 1; i < a.size(); ++i)
      if (a[i] == "==" || a[i] == "<" || a[i] == ">" || a[i] == "~") {
        op = i;
        break;
      }
    // `expect wallet Coin == 5` has its operator at 2 of 4 words and passes; without the 5 there
    // are 3 words, and 2 + 1 reaches the end.
    if (op == 0 || op + 1 >= a.size()) return "expect needs a query, an operator (==, <, >, ~) and a value";
    static const char* queries[] = {"get", "wallet", "data", "scene", "texts", "tree", "stats", "exists"};
    bool known = false;
    for (const char* q : queries) known = known || a[0] == q;
    if (!known) return "expect's query is one of get, wallet, data, scene, texts, tree, stats, exists";
  }
  return "";
}
}  // namespace

// Splits at spaces and tabs outside double quotes: `tap "Play Button"` gives two words. The quotes
// are removed, there is no escape for one, and an unclosed quote runs to the end of the line.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::string current;
  // `have` records that a word has begun even if it holds no characters, so "" yields an empty
  // word while repeated spaces yield none.
  bool quoted = false, have = false;
  for (char ch : line) {
    if (ch == '"') {
      quoted = !quoted;
      have = true;
    } else if (!quoted && (ch == ' ' || ch == '\t')) {
      if (have) words.push_back(current);
      current.clear();
      have = false;
    } else {
      current += ch;
      have = true;
    }
  }
  if (have) words.push_back(current);
  return words;
}

ParseResult ParseScript(const std::string& text) {
  ParseResult result;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    std::string line = raw;
    // getline leaves the carriage return of a Windows line ending, which would otherwise stick to
    // the last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto words = SplitWords(line);
    // A # starts a comment only at the beginning of the first word; later in a line it is part of
    // an argument.
    if (words.empty() || words[0][0] == '#') continue;
    Command c;
    c.line = number;
    c.text = line;
    c.verb = words[0];
    c.args.assign(words.begin() + 1, words.end());
    auto it = Verbs().find(c.verb);
    if (it == Verbs().end()) {
      result.error = "line " + std::to_string(number) + ": unknown command \"" + c.verb + "\"";
      return result;
    }
    // This must come before CheckArgs, which reads arguments that a short command would not have.
    if (c.args.size() < it->second.minArgs || c.args.size() > it->second.maxArgs) {
      result.error = "line " + std::to_string(number) + ": usage: " + it->second.usage;
      return result;
    }
    if (auto e = CheckArgs(c); !e.empty()) {
      // Commands parsed before the error stay in the result, so a caller must look at `error`
      // before running any.
      result.error = "line " + std::to_string(number) + ": " + e;
      return result;
    }
    result.commands.push_back(std::move(c));
  }
  return result;
}

}  // namespace drive
