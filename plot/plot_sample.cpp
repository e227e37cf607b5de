// Draws a chart read from standard input, for the SVG checks and for looking at charts
// by eye. Each input line is tab-separated:
//
//   title <TAB> text        xlabel <TAB> text        ylabel <TAB> text
//   point <TAB> series label <TAB> x <TAB> y          (y "nan" for a faulted result)
//   dashed <TAB> series label                         logx        logy
//
// Usage: plot_sample svg FILE | plot_sample braille COLUMNS ROWS [colour]
// Exits 1 with the reason on standard error when the chart cannot be drawn.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "plot/braille_chart.h"
#include "plot/svg_chart.h"

namespace {

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == '\t')
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

Chart ReadChart(std::istream& in) {
  Chart chart;
  std::string line;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = Fields(line);
    if (f[0] == "title" && f.size() == 2) chart.title = f[1];
    if (f[0] == "xlabel" && f.size() == 2) chart.xLabel = f[1];
    if (f[0] == "ylabel" && f.size() == 2) chart.yLabel = f[1];
    if (f[0] == "dashed" && f.size() == 2) chart.series[chart.SeriesIndex(f[1])].dashed = true;
    if (f[0] == "logx" && f.size() == 1) chart.logX = true;
    if (f[0] == "logy" && f.size() == 1) chart.logY = true;
    if (f[0] == "point" && f.size() == 4)
      chart.AddPoint(f[1], std::strtod(f[2].c_str(), nullptr), std::strtod(f[3].c_str(), nullptr));
  }
  return chart;
}

int Usage() {
  std::cerr << "usage: plot_sample svg FILE | plot_sample braille COLUMNS ROWS [colour]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  const Chart chart = ReadChart(std::cin);
  std::string out, problem;
  if (args[0] == "svg" && args.size() == 2) {
    problem = WriteSvg(chart, out);
  } else if (args[0] == "braille" && (args.size() == 3 || args.size() == 4)) {
    const BrailleOptions options{args.size() == 4 && args[3] == "colour"};
    problem =
        DrawBraille(chart, std::atoi(args[1].c_str()), std::atoi(args[2].c_str()), out, options);
  } else {
    return Usage();
  }
  if (!problem.empty()) {
    std::cerr << "plot_sample: " << problem << "\n";
    return 1;
  }
  if (args[0] == "braille") {
    std::cout << out;
    return 0;
  }
  FILE* file = std::fopen(args[1].c_str(), "w");
  if (!file || std::fwrite(out.data(), 1, out.size(), file) != out.size() || std::fclose(file)) {
    std::perror(args[1].c_str());
    return 1;
  }
  return 0;
}
