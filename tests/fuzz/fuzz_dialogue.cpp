// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Fuzzing the whole dialogue on a scripted console: keystrokes and standard
// input from the fuzz bytes.
//
// Input layout:
//   byte 0   a separator byte
//   then     the keystrokes, one byte each, up to the first separator
//   rest     standard input (the echo of each line read goes into the
//            transcript, as a terminal shows it)
//
// Checked: the dialogue ends with status 0; it never reads more keys than it
// was given plus the few -1 reads it takes to end, and never writes more than
// a bound that grows linearly with the input (both checked while it runs, so
// a runaway loop is caught at once); and the transcript is made of nothing but
// the program's own texts, the echoed input lines in their order, and result
// lines whose numbers have the result format.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "dialogue/dialogue.hpp"
#include "support/scripted_console.hpp"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "fuzz_dialogue: %s\n", what);
  std::abort();
}

void require(bool condition, const char* what) {
  if (!condition) fail(what);
}

// ---------------------------------------------------------------------------
// Everything the program can show. A text with "%.4e" is a result line whose
// number is checked separately. Texts that are always shown together (a menu
// and its lines) are listed as one block. A new family adds its list here and
// to all_texts below.

const std::vector<std::string_view> dialogue_texts = {
    "KORVAN fuer TI und PC\n"
    "\n i Info KORVAN\n"
    "F1 b Berechnung I und W\n"
    "F8 q Programm beenden\n",
    "weiter mit bel.Taste..\n",
    "Welches Profil ?\n"
    "F1 r Kreis/Rohr\n"
    "F2 k Rechteck/Kastenprofil\n"
    "F3 d Dreieck/Trapez\n"
    "F4 c Sonderprofile/Biegung\n"
    "F5 s Sonderprofile/Torsion\n"
    "F8 q Beenden\n",
    "Weiter mit bel. Taste...\n",
    "Parametereingabe\n",
};

const std::vector<std::string_view> circle_tube_texts = {
    "F1 k  Kreis\n"
    "F2 r  Rohr\n"
    "   z  Zurueck\n"
    "F8 q  Beenden\n",
    "Durchmesser d [mm]: ",
    "Durchmesser D   [mm]: ",
    "\nDurchmesser d [mm]: ",
    "\nIBy = %.4e[mm^4]\n",
    "WBy = %.4e[mm^3]\ngleiches fuer z\n",
    "\nIt = %.4e[mm^4]\n",
    "Wt = %.4e[mm^3]\n",
};

const std::vector<std::string_view> rectangle_box_texts = {
    "F1 r  Rechteck\n"
    "F2 k  Kastenprofil\n"
    "   z  Zurueck\n"
    "F8 q  Beenden\n",
    "Breite b      [mm]: ",
    "\nHoehe h       [mm]: ",
    "Breite   b[mm]: ",
    "\n",
    "Hoehe   h[mm]: ",
    "Profildicke [mm]: ",
    "\nIBy = %.4e[mm^4]\n",
    "IBz = %.4e[mm^4]\n",
    "WBy = %.4e[mm^3]\n",
    "WBz = %.4e[mm^3]\n",
    "\nIt = %.4e[mm^4]\n",
    "Wt = %.4e[mm^3]\n",
    "\nIy = %.4e[mm^4]\n",
    "Iz = %.4e[mm^4]\n",
    "W um y = %.4e[mm^3]\n",
    "W um z = %.4e[mm^3]\n",
    "It = %.4e[mm^4]\n",
};

const std::vector<std::string_view> triangle_trapezoid_texts = {
    "F1 d  Dreieck\n"
    "F2 t  Trapez\n"
    "   z  Zurueck\n"
    "F8 q  Beenden\n",
    "Breite b        [mm]: ",
    "\n",
    "Hoehe h         [mm]: ",
    "Breite b1 [mm]: ",
    "Breite b2 [mm]: ",
    "Hoehe h   [mm]: ",
    "Abstand e [mm]: ",
    "\nIy = %.4e[mm^4]\n",
    "Iz = %.4e[mm^4]\n",
    "W um y = %.4e[mm^3]\n",
    "W um z = %.4e\n",
    "It = %.4e[mm^4]\n",
    "Wt = %.4e[mm^3]\n",
};

// "\xF6" is the Latin-1 "ö" of the height prompts.
const std::vector<std::string_view> bending_texts = {
    "F1 l  L-Profil\n"
    "F2 u  U-Profil\n"
    "F3 t  T-Profil\n"
    "F4 i  I-Profil\n"
    "F5 k  Kreuz-Profil\n"
    "   z  Zurueck\n"
    "F8 q  Beenden\n",
    // L profile
    "Breite Steg B [mm]: ",
    "\nBreite b [mm]: ",
    "\nGesamth\xF6" "he H [mm]: ",
    "\nH\xF6" "he Quersteg h [mm]: ",
    // U profile
    "Breite Steg B1 [mm]: ",
    "\nBreite Steg B2 [mm]: ",
    // T profile
    "Breite Steg B [mm]:",
    "\nBreite b1 [mm]: ",
    "\nBreite b2 [mm]: ",
    "\nGesamth\xF6" "he H [mm]:   ",
    "\nH\xF6" "he Quersteg h [mm]:    ",
    // I profile
    "\nHoehe Steg h2 [mm]: ",
    "\nDicke Steg t2 [mm]: ",
    "\nBreite Gurt h1;3 [mm]: ",
    "\nDicke Gurte t1;3 [mm]: ",
    // cross profile
    "\nHoehe  Steg H [mm]: ",
    "\nDicke Steg B [mm]: ",
    "\nHoehe Steg h1 [mm]: ",
    "\nBreite Steg b1 [mm]: ",
    // results
    "\nIBy = %.4e[mm^4]\n",
    "WB1y = %.4e[mm^3]\n",
    "WB2y = %.4e[mm^3]\n",
    "IBz = %.4e[mm^4]\n",
    "WBy = %.4e[mm^3]\n",
    "WBz = %.4e[mm^3]\n",
};

const std::vector<std::string_view> torsion_texts = {
    "F1 l  L-Profil\n"
    "F2 u  U-Profil\n"
    "F3 t  T-Profil\n"
    "F4 i  I-Profil\n"
    "F5 p  IPB-Profil\n"
    "F6 k  Kreuz-Profil\n"
    "z    Zurueck\n"
    "F8 q Beenden\n",
    "Parameter h1 [mm]: ",
    "\nParameter t1 [mm]: ",
    "\nParameter h2 [mm]: ",
    "\nParameter t2 [mm]: ",
    "\nParameter h3 [mm]: ",
    "\nParameter t3 [mm]: ",
    "\nIt =  %.4e[mm^4]\n",
    "tmax = %.4e[mm]\n",
    "Wt =  %.4e[mm^3]\n",
};

// A fixed text, or a result line split around its number.
struct Text {
  std::string before;
  std::string after;
  bool result = false;
};

struct Texts {
  std::vector<Text> all;
  std::vector<std::vector<std::size_t>> by_first_byte = std::vector<std::vector<std::size_t>>(256);
  std::size_t total_length = 0;
  std::size_t longest = 0;
};

const Texts& all_texts() {
  static const Texts texts = [] {
    Texts t;
    std::unordered_set<std::string> seen;
    auto add = [&](std::string_view text) {
      if (!seen.insert(std::string(text)).second) return;
      Text entry;
      const std::size_t at = text.find("%.4e");
      if (at == std::string_view::npos) {
        entry.before = std::string(text);
      } else {
        require(text.find("%.4e", at + 1) == std::string_view::npos, "a result text with two numbers");
        entry.before = std::string(text.substr(0, at));
        entry.after = std::string(text.substr(at + 4));
        entry.result = true;
      }
      require(!entry.before.empty(), "a text that starts with its number");
      t.by_first_byte[static_cast<unsigned char>(entry.before[0])].push_back(t.all.size());
      t.all.push_back(std::move(entry));
      t.total_length += text.size() + 16;  // room for the longest number
      if (text.size() + 16 > t.longest) t.longest = text.size() + 16;
    };
    add(korvan::info_text);
    for (const auto* list : {&dialogue_texts, &circle_tube_texts, &rectangle_box_texts, &triangle_trapezoid_texts,
                             &bending_texts, &torsion_texts}) {
      for (const std::string_view text : *list) add(text);
    }
    return t;
  }();
  return texts;
}

// ---------------------------------------------------------------------------
// The transcript check

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The ends of the result numbers that start at pos:
// -?[0-9]\.[0-9]{4}e[+-][0-9]{2,3} | -?inf | -?nan
std::vector<std::size_t> number_ends(std::string_view s, std::size_t pos) {
  std::vector<std::size_t> ends;
  std::size_t p = pos;
  if (p < s.size() && s[p] == '-') ++p;
  const std::string_view rest = s.substr(p);
  if (rest.starts_with("inf") || rest.starts_with("nan")) {
    ends.push_back(p + 3);
    return ends;
  }
  if (rest.size() < 10) return ends;
  if (!is_digit(rest[0]) || rest[1] != '.') return ends;
  for (std::size_t i = 2; i < 6; ++i) {
    if (!is_digit(rest[i])) return ends;
  }
  if (rest[6] != 'e' || (rest[7] != '+' && rest[7] != '-') || !is_digit(rest[8]) || !is_digit(rest[9])) return ends;
  ends.push_back(p + 10);
  if (rest.size() > 10 && is_digit(rest[10])) ends.push_back(p + 11);
  return ends;
}

// How much standard input one read of the scripted input hands over (and
// echoes): the rest of the line, at most what the stream asks for at a time.
constexpr std::size_t input_chunk = 4096;

bool transcript_is_well_formed(std::string_view transcript, std::string_view input) {
  const Texts& texts = all_texts();
  struct State {
    std::size_t pos;
    std::size_t echoed;
  };
  std::vector<State> stack{{0, 0}};
  std::unordered_set<std::uint64_t> visited;
  std::size_t furthest = 0;
  auto push = [&](std::size_t pos, std::size_t echoed) {
    if (pos > furthest) furthest = pos;
    const std::uint64_t key = static_cast<std::uint64_t>(pos) * (input.size() + 1) + echoed;
    if (visited.insert(key).second) stack.push_back({pos, echoed});
  };
  while (!stack.empty()) {
    const State s = stack.back();
    stack.pop_back();
    if (s.pos == transcript.size()) return true;
    const std::string_view rest = transcript.substr(s.pos);

    // The next piece of input, echoed.
    if (s.echoed < input.size()) {
      const std::size_t nl = input.find('\n', s.echoed);
      std::size_t n = (nl == std::string_view::npos ? input.size() : nl + 1) - s.echoed;
      if (n > input_chunk) n = input_chunk;
      if (rest.starts_with(input.substr(s.echoed, n))) push(s.pos + n, s.echoed + n);
    }
    // One of the program's texts.
    for (const std::size_t i : texts.by_first_byte[static_cast<unsigned char>(rest[0])]) {
      const Text& t = texts.all[i];
      if (!rest.starts_with(t.before)) continue;
      if (!t.result) {
        push(s.pos + t.before.size(), s.echoed);
        continue;
      }
      for (const std::size_t end : number_ends(transcript, s.pos + t.before.size())) {
        if (transcript.substr(end).starts_with(t.after)) push(end + t.after.size(), s.echoed);
      }
    }
  }
  // For the report: where no reading of the transcript got any further.
  const std::size_t from = furthest < 40 ? 0 : furthest - 40;
  std::fprintf(stderr, "fuzz_dialogue: transcript not understood at byte %zu of %zu, after \"%s\"\n", furthest,
               transcript.size(), std::string(transcript.substr(from, furthest - from)).c_str());
  std::fprintf(stderr, "fuzz_dialogue: it goes on with \"%s\"\n", std::string(transcript.substr(furthest, 60)).c_str());
  return false;
}

// ---------------------------------------------------------------------------
// A scripted console that stops a runaway dialogue as soon as it exceeds
// its bounds.

class BoundedConsole : public korvan::testing::ScriptedConsole {
 public:
  BoundedConsole(std::vector<int> keys, std::string input, std::size_t max_key_reads, std::size_t max_output)
      : ScriptedConsole(std::move(keys), std::move(input), true),
        max_key_reads_(max_key_reads),
        max_output_(max_output) {}

  void show_text(std::string_view text) override {
    ScriptedConsole::show_text(text);
    require(transcript().size() <= max_output_, "the dialogue wrote more than its input can explain");
  }

  int read_key() override {
    const int key = ScriptedConsole::read_key();
    require(key_reads() <= max_key_reads_, "the dialogue read more keys than it was given");
    return key;
  }

 private:
  std::size_t max_key_reads_;
  std::size_t max_output_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t separator = data[0];
  std::vector<int> keys;
  std::size_t i = 1;
  for (; i < size && data[i] != separator; ++i) keys.push_back(data[i]);
  std::string input;
  if (i < size) input.assign(reinterpret_cast<const char*>(data + i + 1), size - i - 1);

  // Once the keys run out every read gives -1, which ends the dialogue within
  // three more reads (a submenu, the continue prompt, the profile selection).
  const std::size_t max_key_reads = keys.size() + 3;
  // Each key shows at most every text once; each number prompt is shown once
  // more for each line of input it throws away; the echo is the input itself.
  const Texts& texts = all_texts();
  const std::size_t max_output =
      (max_key_reads + 1) * texts.total_length + (input.size() + 1) * texts.longest + input.size();

  BoundedConsole console(keys, input, max_key_reads, max_output);
  const int status = korvan::run_dialogue(console);
  require(status == 0, "the dialogue ended with a status other than 0");

  const std::string& transcript = console.transcript();
  require(transcript.starts_with(dialogue_texts[0]), "the transcript does not begin with the title menu");
  require(transcript_is_well_formed(transcript, input),
          "the transcript holds something that is neither a text of the program, nor echoed input, nor a result");
  return 0;
}
