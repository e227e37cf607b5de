#include "commands/engine/soil_form.h"

#include <span>
#include <string>
#include <string_view>

#include "commands/engine/calculator_options.h"

namespace {

bool HasOption(std::span<const InputOption> options, std::string_view name) {
  const char* selected = SelectedOption(name, options);
  return selected != nullptr && selected == name;
}

// "--upper-resistivity, --lower-resistivity and --layer-depth".
std::string OptionsInWords(std::span<const InputOption> options) {
  std::string words;
  for (std::size_t i = 0; i < options.size(); ++i)
    words += std::string(i == 0                    ? ""
                         : i + 1 == options.size() ? " and "
                                                   : ", ") +
             Dashed(options[i].name);
  return words;
}

}  // namespace

std::span<const InputOption> SoilLayersOf(const CalculatorCommand& command) {
  if (command.layered == nullptr) return {};
  const std::span<const InputOption> layered = command.layered->inputs;
  std::size_t count = 0;
  while (count < layered.size() && std::string_view(layered[count].name) != command.inputs[1].name)
    ++count;
  return layered.first(count);
}

SoilForm SoilFormOf(const CalculatorCommand& command, int argc, char** argv, std::string* problem) {
  const CalculatorOptions uniformOptions(command), layeredOptions(*command.layered);
  const std::span<const InputOption> uniform = uniformOptions.all();
  const std::span<const InputOption> layered = layeredOptions.all();
  const char* uniformOnly = nullptr;  // the first option only the one soil has
  const char* layeredOnly = nullptr;  // the first option only the two layers have
  // As getopt_long reads them: every option but --help takes a value, the next argument
  // when it is not written after '='. The first argument that is no option ends them, and
  // so do --help and an option that neither form takes, where the reading stops.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--" || !argument.starts_with("--")) break;
    const std::size_t equals = argument.find('=');
    const std::string_view written = argument.substr(2, equals - 2);
    const char* asUniform = SelectedOption(written, uniform);
    const char* asLayered = SelectedOption(written, layered);
    const char* selected = asUniform != nullptr ? asUniform : asLayered;
    if (selected == nullptr || std::string_view(selected) == "help") break;
    if (equals == std::string_view::npos) ++i;
    if (uniformOnly == nullptr && asUniform != nullptr && !HasOption(layered, asUniform))
      uniformOnly = asUniform;
    if (layeredOnly == nullptr && asLayered != nullptr && !HasOption(uniform, asLayered))
      layeredOnly = asLayered;
  }
  if (layeredOnly == nullptr) return SoilForm::kUniform;
  if (uniformOnly == nullptr) return SoilForm::kLayered;
  *problem = Dashed(uniformOnly) + " and " + Dashed(layeredOnly) +
             " cannot be given together: give the soil as one resistivity or as two layers (" +
             OptionsInWords(SoilLayersOf(command)) + ")";
  return SoilForm::kBoth;
}
