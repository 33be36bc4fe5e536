#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kalvora {

// The program's own options are --help (-h), --version, and --batch with --output. They are
// answered before the windowing toolkit starts, so they need no display and open no window.
// Every other option must be one of Qt's (-platform, -style, ...), which Qt takes out of argv
// when it starts.

// "Usage: kalvora [OPTION]..." and the options, one per line; ends with a newline.
std::string UsageText();

// "Kalvora 1.0" and a newline.
std::string VersionText();

// When argv holds --help, -h or --version (the first of them counts), writes the usage or the
// version to `out` and returns the exit code 0, or 1 after a line on `err` when `out` failed to
// take it; otherwise writes nothing and returns nothing.
std::optional<int> AnswerInformationRequest(int argc, const char* const* argv, std::ostream& out,
                                            std::ostream& err);

// What --batch asks for: each a file name, or "-" for standard input or output.
struct BatchRequest {
    std::string Input;
    std::string Output = "-";

    bool operator==(const BatchRequest&) const = default;
};

// When argv holds --batch or --output (each as "--batch FILE" or "--batch=FILE", in either
// order), runs the batch and returns its exit status: `run` is given the request. Arguments that
// make no request (a missing or empty value, an option given twice, --output without --batch,
// any other argument) are refused as RefuseLeftoverArguments does, without running anything.
// Otherwise returns nothing.
std::optional<int> AnswerBatchRequest(int argc, const char* const* argv, std::ostream& err,
                                      const std::function<int(const BatchRequest&)>& run);

// The program's arguments as UTF-8. Windows gives main its arguments in the ANSI code page, which
// cannot hold every file name: there they are read again from the wide command line, when that
// has as many. Elsewhere they are argv as given.
class Utf8Arguments {
  public:
    Utf8Arguments(int argc, const char* const* argv);
    int argc() const { return static_cast<int>(pointers_.size()) - 1; }
    const char* const* argv() const { return pointers_.data(); }

  private:
    std::vector<std::string> arguments_;
    std::vector<const char*> pointers_;  // null-terminated, as argv is
};

// To be called before Qt starts, so that a mistyped option is answered even where Qt cannot
// start (no display): the first argument that is neither ours nor one of Qt's options in a form
// Qt takes (a valued one with its value next, or after "=" where Qt reads that) is refused as
// RefuseLeftoverArguments does, and 2 is returned.
std::optional<int> RefuseArgumentsQtDoesNotTake(int argc, const char* const* argv,
                                                std::ostream& err);

// To be called after Qt has taken its own options out of argv: any argument still there besides
// the program name (an X11 option under another platform, say) is refused with one line of error
// followed by the usage on `err`, and the exit code 2 is returned. Returns nothing when no
// argument is left.
std::optional<int> RefuseLeftoverArguments(int argc, const char* const* argv, std::ostream& err);

}  // namespace kalvora
