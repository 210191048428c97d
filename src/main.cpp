#include "console/terminal_console.hpp"
#include "dialogue/dialogue.hpp"

int main() {
  korvan::TerminalConsole console;
  const int status = korvan::run_dialogue(console);
  console.flush();
  // Output that could not be written is no success.
  return console.output_failed() ? 1 : status;
}
