/*
 * Turns a Fault into the English the command line prints. FaultReason says why, and FaultText puts
 * the file and the line in front of it. File faults read "cannot read X: why" or "cannot write X:
 * why". The input's text faults read "X: line N: why", leaving out the name and the line while
 * they are unknown. A standard stream's "-" is shown by its name.
 */
#include "batch/BatchFault.h"

#include <cstring>

namespace kalvora::batch {

namespace {

// Plural(1, "comma", "commas") gives "1 comma"; Plural(0, ...) and Plural(3, ...) take the plural
// word.
std::string Plural(long count, const char* one, const char* many) {
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

// The C library's text for the errno value stored in the fault.
std::string SystemReason(int error) {
    return std::strerror(error);
}

}  // namespace

// Only the output kinds are listed; every other kind counts as the input's.
bool IsInputFault(FaultKind kind) {
    switch (kind) {
        case FaultKind::OutputIsInput:
        case FaultKind::OutputIsFolder:
        case FaultKind::OutputIsReadOnly:
        case FaultKind::OutputNotOpen:
        case FaultKind::CannotWriteBeside:
        case FaultKind::CannotWriteOutput:
            return false;
        default:
            return true;
    }
}

std::string InputDisplayName(const std::string& name) {
    return name == "-" ? "standard input" : name;
}

std::string OutputDisplayName(const std::string& name) {
    return name == "-" ? "standard output" : name;
}

std::string FaultReason(const Fault& fault) {
    switch (fault.Kind) {
        case FaultKind::CannotReadInput:
        case FaultKind::CannotWriteBeside:
        case FaultKind::CannotWriteOutput:
            // Each of these carries the errno taken where the failing call returned.
            return SystemReason(fault.SystemError);
        case FaultKind::InputIsFolder:
        case FaultKind::OutputIsFolder:
            return "it is a folder, not a file";
        case FaultKind::InputNotOpen:
        case FaultKind::OutputNotOpen:
            return "it is not open";
        case FaultKind::EmptyFile:
            return "the file is empty; its first line must name the columns";
        case FaultKind::BlankHeader:
            return "the first line is blank; it must name the columns";
        case FaultKind::UnclearDelimiter:
            // Counts holds commas, semicolons and tabs: {2, 2, 0} gives "the header line has 2
            // commas, 2 semicolons and 0 tabs between the column names, ...".
            return "the header line has " + Plural(fault.Counts[0], "comma", "commas") + ", " +
                   Plural(fault.Counts[1], "semicolon", "semicolons") + " and " +
                   Plural(fault.Counts[2], "tab", "tabs") +
                   " between the column names, so the delimiter is not clear";
        case FaultKind::MissingColumn:
            return "the header line has no column named " + fault.Column;
        case FaultKind::DuplicateColumn:
            return "columns " + std::to_string(fault.Counts[0]) + " and " +
                   std::to_string(fault.Counts[1]) + " are both named " + fault.Column +
                   ", so which one to read is not clear";
        case FaultKind::NotUtf8:
            return "the text is not UTF-8; save the file as \"CSV UTF-8\" and try again";
        case FaultKind::QuoteNeverClosed:
            return "a quoted cell is never closed";
        case FaultKind::TextAfterClosingQuote:
            return "a quoted cell has text after its closing quote";
        case FaultKind::RowTooLong:
            return "the row is longer than 1 MiB";
        case FaultKind::OutputIsInput:
            return "it is the input file; choose another output file";
        case FaultKind::OutputIsReadOnly:
            return "the file is read-only";
    }
    // Reached only for a value outside the enumeration, which gets an empty reason.
    return {};
}

std::string FaultText(const Fault& fault) {
    switch (fault.Kind) {
        case FaultKind::CannotReadInput:
        case FaultKind::InputIsFolder:
        case FaultKind::InputNotOpen:
            return "cannot read " + InputDisplayName(fault.File) + ": " + FaultReason(fault);
        case FaultKind::CannotWriteBeside:
            return "cannot write beside " + OutputDisplayName(fault.File) + ": " +
                   FaultReason(fault);
        case FaultKind::OutputIsInput:
        case FaultKind::OutputIsFolder:
        case FaultKind::OutputIsReadOnly:
        case FaultKind::OutputNotOpen:
        case FaultKind::CannotWriteOutput:
            return "cannot write " + OutputDisplayName(fault.File) + ": " + FaultReason(fault);
        // The remaining kinds are about the input's text and go on to the where-then-why form.
        default:
            break;
    }
    // The input's text: where, then why.
    std::string text;
    if (!fault.File.empty()) {
        text += InputDisplayName(fault.File) + ": ";
    }
    if (fault.Line > 0) {
        text += "line " + std::to_string(fault.Line) + ": ";
    }
    return text + FaultReason(fault);
}

}  // namespace kalvora::batch
