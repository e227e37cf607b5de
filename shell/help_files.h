// The completion script and the manual page, each a hand-written template with the facts
// of the command tables written into it, so that neither can miss or invent an option.
#pragma once

#include <string>
#include <string_view>

// The template with each @NAME@ in it replaced: @COMMANDS@ (each command and its options),
// @INPUTS@ (those --x and --solve may name), @RESULTS@ (the columns --y may draw),
// @OPTION_WORDS@ (a command's options of words and the words), @FLAGS@ and @FILE_OPTIONS@.
// False with the message in *problem when the template names anything else.
bool WriteCompletion(std::string_view source, std::string* script, std::string* problem);

// The template with each line "@SYNOPSIS NAME@" replaced by the command's usage in roff,
// and each "@OPTIONS_IN QUANTITY...@" (metres, millimetres, wire-millimetres, ohm-metres,
// ohms, count, names) by the calculators' options of those quantities, as a .TP tag.
bool WriteManual(std::string_view source, std::string* page, std::string* problem);
