/*
 * Turns two inputs of a sweep from crossing into advancing together. TieInputPair compares the two
 * list lengths, then edits the parsed command line in place: the pair is put side by side in the
 * order and its second input marked as tied. PairsNote serves the opposite case and only reads the
 * parse. The help texts are built from the option names alone. Only PairsNote checks Declared();
 * the other functions index with the pair at once, so they need a declared one.
 */
#include "commands/engine/input_pairs.h"

#include <algorithm>
#include <cstdint>

namespace {

// "spacing", "pin depth": an input's name in words.
std::string Noun(const InputOption& input) {
  std::string noun = input.name;
  for (char& ch : noun)
    if (ch == '-') ch = ' ';
  return noun;
}

// Every input's name takes a plain s.
std::string Plural(const InputOption& input) {
  return Noun(input) + "s";
}

// "1 spacing", "5 resistances".
std::string Counted(std::uint64_t count, const InputOption& input) {
  std::string text = std::to_string(count);
  text += " ";
  text += count == 1 ? Noun(input) : Plural(input);
  return text;
}

const InputOption& First(std::span<const InputOption> inputs, InputPair pair) {
  return inputs[static_cast<std::size_t>(pair.first)];
}

const InputOption& Second(std::span<const InputOption> inputs, InputPair pair) {
  return inputs[static_cast<std::size_t>(pair.second)];
}

// The pair side by side in the sweep's order, the first leading, where either of them
// came first.
void PlaceTogether(InputPair pair, ParsedCommandLine* parsed) {
  // Built in a scratch array, since the pair may stand apart or reversed. With the pair 0, 1 and
  // the order 1, 2, 0, entry 1 places both, 2 is copied and 0 is skipped, giving 0, 1, 2.
  int order[kMostInputs];
  int count = 0;
  bool placed = false;
  for (int k = 0; k < parsed->orderCount; ++k) {
    const int input = parsed->order[k];
    if (input != pair.first && input != pair.second) {
      order[count++] = input;
    } else if (!placed) {
      order[count++] = pair.first;
      order[count++] = pair.second;
      placed = true;
    }
  }
  // orderCount stays as it is: with each of the pair in the order once, two entries are dropped
  // and two put in.
  std::copy(order, order + count, parsed->order);
}

}  // namespace

bool TieInputPair(std::span<const InputOption> inputs, InputPair pair, ParsedCommandLine* parsed,
                  std::string* problem) {
  const std::uint64_t firsts = parsed->values[pair.first].Size();
  const std::uint64_t seconds = parsed->values[pair.second].Size();
  // Compared before anything is changed, so a refusal leaves *parsed as it was.
  if (firsts != seconds) {
    *problem = std::string("--pairs needs as many ") + Plural(Second(inputs, pair)) + " as " +
               Plural(First(inputs, pair)) + ": " + Counted(firsts, First(inputs, pair)) + " and " +
               Counted(seconds, Second(inputs, pair));
    return false;
  }
  PlaceTogether(pair, parsed);
  // Indexed by input, not by place in the order. A tied input turns with the one before it, so
  // this holds only once PlaceTogether has put the first directly ahead.
  parsed->tied[pair.second] = true;
  return true;
}

std::string PairsNote(std::span<const InputOption> inputs, InputPair pair,
                      const ParsedCommandLine& parsed) {
  if (!pair.Declared() || parsed.pairs) return "";
  const std::uint64_t firsts = parsed.values[pair.first].Size();
  const std::uint64_t seconds = parsed.values[pair.second].Size();
  // Unequal lists could not be paired, and one value each gives a single row either way.
  if (firsts != seconds || firsts < 2) return "";
  std::string note = "note: ";
  note += Counted(firsts, First(inputs, pair));
  note += " and ";
  note += Counted(seconds, Second(inputs, pair));
  note += " give all ";
  // Counts the pair alone: 5 spacings and 5 resistances give 25, whatever the other inputs
  // multiply that by.
  note += std::to_string(firsts * seconds);
  note += " combinations; --pairs takes them in pairs";
  return note;
}

std::string PairsOptionHelp(std::span<const InputOption> inputs, InputPair pair) {
  return Plural(First(inputs, pair)) + " and " + Plural(Second(inputs, pair)) +
         " in pairs, not every combination";
}

std::string PairsParagraph(std::span<const InputOption> inputs, InputPair pair) {
  const std::string first = Noun(First(inputs, pair)), second = Noun(Second(inputs, pair));
  return std::string("With --pairs the first ") + first + " is taken with the first " + second +
         ", the second with the second, and so on: one row for each pair, in the order "
         "given. The two lists must be equally long: a single value beside a longer list "
         "is refused, not repeated. Other lists still give every combination with the "
         "pairs, which nest where the first of the two was written. Without --pairs two "
         "lists of one length give every combination, and a note on standard error says so.";
}
