#pragma once
// The driver's script: one command a line, '#' starts a comment. Parsing checks every line before anything
// runs, so a typo fails at once with the line that holds it.

#include <optional>
#include <string>
#include <vector>

namespace drive {

struct Command {
  int line = 0;
  std::string verb;               ///< "wait", "tap", "expect", ...
  std::vector<std::string> args;  ///< The words after the verb (an expect's value keeps its spaces).
  std::string text;               ///< The whole line, for messages.
};

struct ParseResult {
  std::vector<Command> commands;
  std::string error;  ///< "line 3: ..." when the script is bad.
};

/// Splits and checks a script. Quoted words ("Play Button") keep their spaces.
ParseResult ParseScript(const std::string& text);

/// Splits a line into words, honouring double quotes.
std::vector<std::string> SplitWords(const std::string& line);

}  // namespace drive
