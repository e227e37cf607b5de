#include "commands/soil_form.h"

#include <span>
#include <string_view>

namespace {

bool Names(std::string_view written, const InputOption& option) {
  return !written.empty() && std::string_view(option.name).starts_with(written);
}

// The first input of `form` that `written` names and no input of `other` does.
const InputOption* OwnOption(std::string_view written, std::span<const InputOption> form,
                             std::span<const InputOption> other) {
  for (const InputOption& option : other)
    if (Names(written, option)) return nullptr;
  for (const InputOption& option : form)
    if (Names(written, option)) return &option;
  return nullptr;
}

}  // namespace

SoilForm SoilFormOf(const CalculatorCommand& command, int argc, char** argv, std::string* problem) {
  const CalculatorCommand& layered = *command.layered;
  const InputOption* uniform = nullptr;
  const InputOption* layers = nullptr;
  // As getopt_long reads them: every option but --help takes a value, the next argument
  // when it is not written after '='; the first argument that is no option ends them.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--" || !argument.starts_with("--")) break;
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(2, equals - 2);
    if (equals == std::string_view::npos && !std::string_view("help").starts_with(name)) ++i;
    if (uniform == nullptr) uniform = OwnOption(name, command.inputs, layered.inputs);
    if (layers == nullptr) layers = OwnOption(name, layered.inputs, command.inputs);
  }
  if (layers == nullptr) return SoilForm::kUniform;
  if (uniform == nullptr) return SoilForm::kLayered;
  *problem = std::string("--") + uniform->name + " and --" + layers->name +
             " cannot be given together: give the soil as one resistivity or as two layers "
             "(--upper-resistivity, --lower-resistivity and --layer-depth)";
  return SoilForm::kBoth;
}
